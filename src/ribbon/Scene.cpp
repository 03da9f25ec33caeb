#include "ribbon/Scene.h"

#include "look/Symbols.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QStringList>

namespace {
constexpr qreal pressedOpacity = 0.55;

template <class... F> struct Visit : F... {
    using F::operator()...;
};
} // namespace

QRectF Scene::Text::rect() const
{
    const QFontMetricsF metrics(font);
    return {baseline.x(), baseline.y() - metrics.ascent(), width, metrics.height()};
}

qreal Scene::lineHeight(const QFont& font)
{
    return QFontMetricsF(font).height();
}

qreal Scene::textWidth(const QString& text, const QFont& font)
{
    return QFontMetricsF(font).horizontalAdvance(text);
}

Scene::Text Scene::textAt(const QString& text, const QFont& font, const QColor& colour, QPointF topLeft)
{
    const QFontMetricsF metrics(font);
    return {text, font, colour, topLeft + QPointF(0, metrics.ascent()), metrics.horizontalAdvance(text)};
}

Scene::Text Scene::textCentred(const QString& text, const QFont& font, const QColor& colour, const QRectF& box)
{
    const QFontMetricsF metrics(font);
    const qreal width = metrics.horizontalAdvance(text);
    const QPointF topLeft(box.center().x() - width / 2, box.center().y() - metrics.height() / 2);
    return {text, font, colour, topLeft + QPointF(0, metrics.ascent()), width};
}

QString Scene::elided(const QString& text, const QFont& font, qreal width)
{
    const QFontMetricsF metrics(font);
    if (metrics.horizontalAdvance(text) <= width)
        return text;
    const QString cut = metrics.elidedText(text, Qt::ElideRight, width);
    return cut == QStringLiteral("…") && metrics.horizontalAdvance(cut) > width ? QString() : cut;
}

Scene::Line Scene::line(const QList<Run>& runs, qreal maxWidth)
{
    Line result;
    for (const Run& run : runs) {
        const QFontMetricsF metrics(run.font);
        result.ascent = std::max(result.ascent, metrics.ascent());
        result.descent = std::max(result.descent, metrics.descent());
    }
    qreal x = 0;
    for (const Run& run : runs) {
        if (run.text.isEmpty())
            continue;
        const qreal room = maxWidth - x;
        const qreal width = textWidth(run.text, run.font);
        if (width <= room) {
            result.texts.append({run.text, run.font, run.colour, QPointF(x, result.ascent), width});
            x += width;
            continue;
        }
        const QString cut = elided(run.text, run.font, room);
        if (!cut.isEmpty()) {
            const qreal cutWidth = textWidth(cut, run.font);
            result.texts.append({cut, run.font, run.colour, QPointF(x, result.ascent), cutWidth});
            x += cutWidth;
        }
        break;
    }
    result.width = x;
    return result;
}

QList<Scene::Text> Scene::placed(const Line& line, QPointF topLeft)
{
    QList<Text> texts = line.texts;
    for (Text& text : texts)
        text.baseline += topLeft;
    return texts;
}

qreal Scene::itemsHeight(const QList<Item>& items)
{
    qreal height = 0;
    for (const Item& item : items)
        height = std::max(height, item.size.height());
    return height;
}

void Scene::hstack(const QList<Item>& items, QPointF topLeft, qreal width, qreal spacing)
{
    if (items.isEmpty())
        return;
    qreal taken = spacing * qreal(items.size() - 1);
    int flexibles = 0;
    for (const Item& item : items) {
        if (item.kind != Item::shrinks)
            taken += item.size.width();
        flexibles += item.kind == Item::flexible ? 1 : 0;
    }
    // Shrinking items, in order, get what the fixed ones leave; flexible ones share the rest.
    QList<qreal> widths;
    qreal left = std::max<qreal>(0, width - taken);
    for (const Item& item : items) {
        qreal w = item.size.width();
        if (item.kind == Item::shrinks) {
            w = std::min(w, left);
            left -= w;
        }
        widths.append(w);
    }
    const qreal height = itemsHeight(items);
    qreal x = topLeft.x();
    for (qsizetype i = 0; i < items.size(); ++i) {
        const Item& item = items[i];
        qreal w = widths[i];
        if (item.kind == Item::flexible)
            w += left / flexibles;
        const QRectF box(x, topLeft.y() + (height - item.size.height()) / 2, w, item.size.height());
        if (item.place)
            item.place(box);
        x += w + spacing;
    }
}

void Scene::paint(QPainter& painter, const Piece& piece, const QString& pressed)
{
    auto dimmed = [&](const QString& control) {
        painter.setOpacity(!control.isEmpty() && control == pressed ? pressedOpacity : 1.0);
    };
    std::visit(Visit{
                   [&](const Shape& shape) {
                       dimmed(shape.control);
                       const qreal radius = std::min(shape.rect.width(), shape.rect.height()) / 2;
                       const CornerRadii radii = shape.capsule ? CornerRadii::all(radius) : shape.radii;
                       if (shape.fill.alpha() > 0) {
                           painter.setRenderHint(QPainter::Antialiasing);
                           painter.fillPath(continuousRect(shape.rect, radii), shape.fill);
                       }
                       if (shape.borderWidth > 0 && shape.border.alpha() > 0)
                           strokeInside(painter, shape.rect, radii, shape.border, shape.borderWidth);
                   },
                   [&](const Symbol& symbol) {
                       dimmed(symbol.control);
                       Symbols::paint(painter, symbol.name, symbol.box, symbol.pixelSize, symbol.colour, symbol.weight);
                   },
                   [&](const Text& text) {
                       dimmed(text.control);
                       painter.setFont(text.font);
                       painter.setPen(text.colour);
                       painter.drawText(text.baseline, text.text);
                   },
               },
        piece);
    painter.setOpacity(1);
}

void Scene::paint(QPainter& painter, const QList<Piece>& pieces, const QString& pressed)
{
    for (const Piece& piece : pieces)
        paint(painter, piece, pressed);
}

QStringList Scene::texts(const QList<Piece>& pieces)
{
    QStringList all;
    for (const Piece& piece : pieces) {
        if (const auto* text = std::get_if<Text>(&piece))
            all.append(text->text);
    }
    return all;
}

const Scene::Text* Scene::findText(const QList<Piece>& pieces, const QString& text)
{
    for (const Piece& piece : pieces) {
        if (const auto* found = std::get_if<Text>(&piece); found && found->text == text)
            return found;
    }
    return nullptr;
}
