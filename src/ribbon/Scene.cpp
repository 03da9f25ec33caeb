/*
 * Turns texts, symbols and shapes into lists of positioned pieces, then paints, compares and
 * searches those lists. Text is shaped and measured once in a shared cache, and the helpers for
 * lines and stacks use such measurements to work out final positions before any painting. Painting
 * walks the list in order, so later pieces cover earlier ones. For partial repaints, changed
 * compares two lists through same and bounds, and the paint overload with an area skips pieces
 * whose bounds miss it; bounds must therefore never be smaller than what paint colours.
 */
#include "ribbon/Scene.h"

#include "look/ContinuousRect.h"
#include "look/Symbols.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QStaticText>
#include <QStringList>
#include <QTextOption>
#include <QtMath>

namespace {
constexpr qreal pressedOpacity = 0.55;

// Laying a text out (shaping it) costs more than drawing its glyphs, and the ribbon shows the same few
// hundred texts again and again: each is laid out and measured once and kept while it is in use.
struct LaidOut {
    QStaticText glyphs;
    qreal width = 0;
    qreal ascent = 0;
    qreal height = 0;
};

// Returns a reference into the cache, which a later call may invalidate by inserting or clearing.
// Copy what is needed before asking for another text, as the callers below do.
const LaidOut& laidOut(const QString& text, const QFont& font)
{
    static QHash<std::pair<QString, QFont>, LaidOut> cache;
    static constexpr qsizetype limit = 4096;
    const auto key = std::make_pair(text, font);
    auto found = cache.constFind(key);
    if (found != cache.constEnd())
        return *found;
    // A full cache is emptied as a whole rather than entry by entry; texts still in use are simply
    // laid out again when next asked for.
    if (cache.size() >= limit)
        cache.clear();
    QStaticText glyphs(text);
    glyphs.setTextFormat(Qt::PlainText);
    // Our texts read left to right whatever outside text they hold; that text is isolated in them.
    QTextOption option = glyphs.textOption();
    option.setTextDirection(Qt::LeftToRight);
    glyphs.setTextOption(option);
    glyphs.setPerformanceHint(QStaticText::AggressiveCaching);
    glyphs.prepare(QTransform(), font);
    const QFontMetricsF metrics(font);
    return *cache.insert(key, {glyphs, metrics.horizontalAdvance(text), metrics.ascent(), metrics.height()});
}

// Symbols are built from many curves, which Qt fills slowly on a dense device; each is drawn once into a
// picture at the device's scale and copied from then on, onto whole device pixels.
void drawSymbol(QPainter& painter, const Scene::Symbol& symbol)
{
    const QTransform device = painter.deviceTransform();
    // Stays 0 when the painter is rotated, sheared or scaled differently in x and y, because a
    // stored picture could not be copied pixel for pixel then. Such symbols, and mirrored ones
    // with a negative scale, are painted directly below.
    const qreal scale
        = device.type() <= QTransform::TxScale && qFuzzyCompare(device.m11(), device.m22()) ? device.m11() : 0;
    const QSizeF size = Symbols::size(symbol.name, symbol.pixelSize);
    if (scale <= 0 || size.isEmpty()) {
        Symbols::paint(painter, symbol.name, symbol.box, symbol.pixelSize, symbol.colour, symbol.weight);
        return;
    }
    static QHash<QString, QImage> pictures;
    // Holds what changes the picture's pixels: name, size, colour, weight and scale. The position
    // is left out, so the same symbol in several places shares one picture.
    const QString key = QStringLiteral("%1/%2/%3/%4/%5")
                            .arg(symbol.name)
                            .arg(symbol.pixelSize)
                            .arg(symbol.colour.rgba64(), 0, 16)
                            .arg(int(symbol.weight))
                            .arg(scale);
    auto found = pictures.constFind(key);
    if (found == pictures.constEnd()) {
        if (pictures.size() >= 256)
            pictures.clear();
        // Rounded up so that no edge is cut off: 15 by 12.4 at scale 1.25 is 18.75 by 15.5, which
        // gives 19 by 16 pixels.
        QImage picture(
            QSize(qCeil(size.width() * scale), qCeil(size.height() * scale)), QImage::Format_ARGB32_Premultiplied);
        // Lets the symbol be painted in logical units while filling device pixels. The ratio goes
        // back to 1 afterwards, since the copy below is placed in device pixels.
        picture.setDevicePixelRatio(scale);
        picture.fill(Qt::transparent);
        QPainter p(&picture);
        Symbols::paint(p, symbol.name, QRectF(QPointF(), QSizeF(picture.size()) / scale), symbol.pixelSize,
            symbol.colour, symbol.weight);
        p.end();
        picture.setDevicePixelRatio(1);
        found = pictures.insert(key, picture);
    }
    // Centres in device pixels and then rounds, so the copy is not blurred by a fractional
    // position. A centre at x 50.3 with a picture 19 wide gives 40.8, drawn at 41.
    const QPointF corner = device.map(symbol.box.center()) - QPointF(found->width() / 2.0, found->height() / 2.0);
    drawOnDevice(painter, QPoint(qRound(corner.x()), qRound(corner.y())), *found);
}

// Joins several lambdas into one object whose call operators overload each other, so std::visit
// picks the one for the piece's type. A new type in Piece without a matching lambda fails to
// compile.
template <class... F> struct Visit : F... {
    using F::operator()...;
};
// clang 14 does not deduce an aggregate's arguments by itself.
template <class... F> Visit(F...) -> Visit<F...>;
} // namespace

QRectF Scene::Text::rect() const
{
    // The width was measured when the text was made, but the height comes from the font again, so
    // changing the font of a finished Text would leave the two out of step.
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

Scene::Text Scene::text(const QString& text, const QFont& font, const QColor& colour, QPointF baseline)
{
    const LaidOut& laid = laidOut(text, font);
    // The values follow the order of the fields in Text, with an empty control between width and
    // glyphs. Reordering those fields means changing the three functions that build a Text.
    return {text, font, colour, baseline, laid.width, {}, laid.glyphs, laid.ascent};
}

Scene::Text Scene::textAt(const QString& text, const QFont& font, const QColor& colour, QPointF topLeft)
{
    const LaidOut& laid = laidOut(text, font);
    // The baseline lies one ascent below the top: a top at 10 with an ascent of 12 puts it at 22.
    return {text, font, colour, topLeft + QPointF(0, laid.ascent), laid.width, {}, laid.glyphs, laid.ascent};
}

Scene::Text Scene::textCentred(const QString& text, const QFont& font, const QColor& colour, const QRectF& box)
{
    const LaidOut& laid = laidOut(text, font);
    // A line wider or taller than the box sticks out equally on both sides; nothing is cut here.
    const QPointF topLeft(box.center().x() - laid.width / 2, box.center().y() - laid.height / 2);
    return {text, font, colour, topLeft + QPointF(0, laid.ascent), laid.width, {}, laid.glyphs, laid.ascent};
}

QString Scene::elided(const QString& text, const QFont& font, qreal width)
{
    const QFontMetricsF metrics(font);
    if (metrics.horizontalAdvance(text) <= width)
        return text;
    const QString cut = metrics.elidedText(text, Qt::ElideRight, width);
    // The shortened text may be a lone ellipsis that is itself too wide, so it is measured again
    // and dropped if it does not fit.
    return cut == QStringLiteral("…") && metrics.horizontalAdvance(cut) > width ? QString() : cut;
}

Scene::Line Scene::line(const QList<Run>& runs, qreal maxWidth)
{
    Line result;
    // The shared baseline must be known before any run is placed, so all runs are measured first.
    // Runs that are empty or later cut off count too, which keeps the line's height the same
    // however much of it fits.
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
            result.texts.append(text(run.text, run.font, run.colour, QPointF(x, result.ascent)));
            x += width;
            continue;
        }
        // The first run that does not fit is shortened and ends the line, even if a later run
        // would be short enough. With 100 to fill and runs of 60 and 50, the second is cut to at
        // most 40.
        const QString cut = elided(run.text, run.font, room);
        if (!cut.isEmpty()) {
            result.texts.append(text(cut, run.font, run.colour, QPointF(x, result.ascent)));
            x += result.texts.last().width;
        }
        break;
    }
    result.width = x;
    return result;
}

QList<Scene::Text> Scene::placed(const Line& line, QPointF topLeft)
{
    // Works on a copy, so one line can be placed more than once. Its texts are relative to the
    // line's own top-left corner, with baselines at its ascent.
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
    // With width 200, spacing 10 and items fixed 50, shrinking 80 and flexible 30, taken is 100
    // and left is 100. The shrinking item takes its 80, and the flexible one grows by the
    // remaining 20 to 50. At width 140 only 40 is left, so the shrinking item gets 40 and the
    // flexible one stays at 30. When even the taken part is too wide, left is 0 and the line runs
    // over its width.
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
        // The division cannot be by zero, because this item is itself one of the flexibles counted
        // above.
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
        // The empty check matters: without it, pieces that belong to no control would match an
        // empty pressed name and be dimmed whenever nothing is held.
        const qreal opacity = !control.isEmpty() && control == pressed ? pressedOpacity : 1.0;
        if (painter.opacity() != opacity)
            painter.setOpacity(opacity);
    };
    std::visit(Visit{
                   [&](const Shape& shape) {
                       dimmed(shape.control);
                       // Half the shorter side makes the ends of a capsule full half circles; the
                       // shape's own radii are ignored then.
                       const qreal radius = std::min(shape.rect.width(), shape.rect.height()) / 2;
                       const CornerRadii radii = shape.capsule ? CornerRadii::all(radius) : shape.radii;
                       if (shape.fill.alpha() > 0)
                           fillContinuous(painter, shape.rect, radii, shape.fill);
                       if (shape.borderWidth > 0 && shape.border.alpha() > 0)
                           strokeInside(painter, shape.rect, radii, shape.border, shape.borderWidth);
                   },
                   [&](const Symbol& symbol) {
                       dimmed(symbol.control);
                       drawSymbol(painter, symbol);
                   },
                   [&](const Text& text) {
                       dimmed(text.control);
                       painter.setFont(text.font);
                       painter.setPen(text.colour);
                       // A static text is drawn from its top-left corner, not its baseline, so the
                       // ascent is taken off again.
                       painter.drawStaticText(text.baseline - QPointF(0, text.ascent), text.glyphs);
                   },
               },
        piece);
    // Ends at full opacity, so an opacity the caller had set on the painter does not survive this
    // call.
    if (painter.opacity() != 1)
        painter.setOpacity(1);
}

void Scene::paint(QPainter& painter, const QList<Piece>& pieces, const QString& pressed)
{
    for (const Piece& piece : pieces)
        paint(painter, piece, pressed);
}

void Scene::paint(QPainter& painter, const QList<Piece>& pieces, const QString& pressed, const QRegion& area)
{
    for (const Piece& piece : pieces) {
        if (area.intersects(bounds(piece).toAlignedRect()))
            paint(painter, piece, pressed);
    }
}

QRectF Scene::bounds(const Piece& piece)
{
    return std::visit(Visit{
                          [](const Shape& shape) { return shape.rect.adjusted(-1, -1, 1, 1); },
                          [](const Symbol& symbol) {
                              // A symbol is sized like text and may reach beyond a small box.
                              const qreal reach = symbol.pixelSize;
                              // Covers a square of twice the pixel size around the middle: a 12
                              // pixel symbol in a 10 by 10 box is given 24 by 24, plus 1 on each
                              // side.
                              const QPointF middle = symbol.box.center();
                              return symbol.box
                                  .united(QRectF(middle.x() - reach, middle.y() - reach, 2 * reach, 2 * reach))
                                  .adjusted(-1, -1, 1, 1);
                          },
                          [](const Text& text) {
                              // A font sized in points reports a pixel size of -1, so it gets the
                              // fixed 4 instead. A 16 pixel font gets 4 as well, a quarter of its
                              // size.
                              const qreal overhang = text.font.pixelSize() > 0 ? text.font.pixelSize() / 4.0 : 4.0;
                              return text.rect().adjusted(-overhang, -2, overhang, 2);
                          },
                      },
        piece);
}

bool Scene::same(const Piece& a, const Piece& b)
{
    if (a.index() != b.index())
        return false;
    if (const auto* x = std::get_if<Shape>(&a)) {
        const Shape& y = std::get<Shape>(b);
        return x->rect == y.rect && x->radii == y.radii && x->capsule == y.capsule && x->fill == y.fill
            && x->border == y.border && x->borderWidth == y.borderWidth && x->control == y.control;
    }
    if (const auto* x = std::get_if<Symbol>(&a)) {
        const Symbol& y = std::get<Symbol>(b);
        return x->name == y.name && x->box == y.box && x->pixelSize == y.pixelSize && x->colour == y.colour
            && x->weight == y.weight && x->control == y.control;
    }
    // Glyphs and ascent are not compared, since they follow from the text and font. A new field
    // that alters how a piece looks has to be compared here, or changed will miss it.
    const Text& x = std::get<Text>(a);
    const Text& y = std::get<Text>(b);
    return x.text == y.text && x.font == y.font && x.colour == y.colour && x.baseline == y.baseline
        && x.width == y.width && x.control == y.control;
}

QRegion Scene::changed(const QList<Piece>& before, const QList<Piece>& after)
{
    QRegion region;
    const qsizetype common = std::min(before.size(), after.size());
    for (qsizetype i = 0; i < common; ++i) {
        if (!same(before[i], after[i])) {
            // Both bounds are needed: the old place has to be cleared and the new one drawn.
            // Pieces are paired by index, so inserting one near the front usually marks those
            // after it as changed too.
            region += bounds(before[i]).toAlignedRect();
            region += bounds(after[i]).toAlignedRect();
        }
    }
    for (qsizetype i = common; i < before.size(); ++i)
        region += bounds(before[i]).toAlignedRect();
    for (qsizetype i = common; i < after.size(); ++i)
        region += bounds(after[i]).toAlignedRect();
    return region;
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

// Finds the first exact match. The pointer leads into the given list and lasts only as long as
// that list is kept unmodified.
const Scene::Text* Scene::findText(const QList<Piece>& pieces, const QString& text)
{
    for (const Piece& piece : pieces) {
        if (const auto* found = std::get_if<Text>(&piece); found && found->text == text)
            return found;
    }
    return nullptr;
}
