/*
 * Draws the black cap and the ears' contents, and passes clicks and menu choices on to NotchUI.
 * Changes in the store or NotchUI only schedule a repaint or set the two fractions; paintEvent
 * then works everything out afresh. layout turns the fractions into geometry, earItems measures
 * and places the contents with that same geometry, and paintItem draws each one. layout counts x
 * from the notch window's frame and earItems from the widget, so the offset between them must be
 * applied exactly once.
 */
#include "shell/NotchView.h"

#include "look/Hanken.h"
#include "look/NotchUI.h"
#include "look/Symbols.h"
#include "look/Veskaran.h"
#include "model/Store.h"
#include "places/OutsideText.h"

#include <QContextMenuEvent>
#include <QFontMetricsF>
#include <QGraphicsBlurEffect>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QMenu>
#include <QPainter>
#include <QtMath>

namespace {
constexpr qreal expandedRadius = 14;
constexpr qreal restingRadius = 10;
constexpr qreal earPadding = 14; // between a shoulder and its ear's contents
constexpr qreal itemSpacing = 6;
constexpr qreal markSize = 7;
// Scale and blur of the ears' contents at reveal 0; at reveal 1 they have reached 1 and 0.
constexpr qreal hiddenScale = 0.55;
constexpr qreal hiddenBlur = 3;

const QString updateSymbol = QStringLiteral("arrow.down.circle.fill");
const QString moonSymbol = QStringLiteral("moon.fill");
constexpr qreal updateSymbolSize = 10;
constexpr qreal moonSymbolSize = 9;

QFont codeFont()
{
    return hanken(12);
}

QFont timeFont()
{
    return hanken(13, QFont::DemiBold);
}

QSizeF textSize(const QFont& font, const QString& text)
{
    const QFontMetricsF metrics(font);
    return {metrics.horizontalAdvance(text), metrics.height()};
}
} // namespace

// The straight sides stand one shoulder inside the rectangle, and only the flares reach its top
// corners. With a shoulder of 0 the flares shrink to points and the sides meet the top squarely.
// The radius is held to half the height, so 14 becomes 12 in a cap 24 high.
QPainterPath NotchShape::path(const QRectF& rect) const
{
    const qreal s = shoulder;
    const qreal r = std::min(radius, rect.height() / 2);
    const qreal minX = rect.left(), maxX = rect.right(), minY = rect.top(), maxY = rect.bottom();
    QPainterPath p;
    p.moveTo(minX, minY);
    p.quadTo(minX + s, minY, minX + s, minY + s);
    p.lineTo(minX + s, maxY - r);
    p.quadTo(minX + s, maxY, minX + s + r, maxY);
    p.lineTo(maxX - s - r, maxY);
    p.quadTo(maxX - s, maxY, maxX - s, maxY - r);
    p.lineTo(maxX - s, minY + s);
    p.quadTo(maxX - s, minY, maxX, minY);
    p.closeSubpath();
    return p;
}

// Both fractions start from the flags as they are now, since the signals below report only later
// changes.
NotchView::NotchView(Store& store, NotchUI& ui, QWidget* parent)
    : QWidget(parent)
    , m_store(store)
    , m_ui(ui)
    , m_expansion(ui.expanded() ? 1 : 0)
    , m_reveal(ui.showTimes() ? 1 : 0)
{
    connect(&store, &Store::changed, this, qOverload<>(&QWidget::update));
    connect(&ui, &NotchUI::expandedChanged, this, [this](bool on) { setExpansion(on ? 1 : 0); });
    connect(&ui, &NotchUI::showTimesChanged, this, [this](bool on) { setReveal(on ? 1 : 0); });
    connect(&ui, &NotchUI::updateReadyChanged, this, qOverload<>(&QWidget::update));
}

NotchView::Layout NotchView::layout(qreal expansion, qreal reveal, qreal notchWidth, qreal height)
{
    // The frame is as wide as the fully expanded cap whatever the expansion, so the cap grows
    // evenly from the middle: at 0 it is just the notch's width, at 1 it fills the frame.
    const qreal frameWidth = notchWidth + 2 * NotchUI::ear + 2 * NotchUI::shoulder;
    const qreal s = NotchUI::shoulder * expansion;
    const qreal w = notchWidth + 2 * NotchUI::ear * expansion;
    const qreal capWidth = w + 2 * s;
    Layout out;
    out.cap = QRectF((frameWidth - capWidth) / 2, 0, capWidth, height);
    out.shape = NotchShape{s, restingRadius + (expandedRadius - restingRadius) * expansion};
    out.earInset = s + earPadding;
    out.opacity = reveal;
    // Halfway through, at reveal 0.5, the scale is 0.55 + 0.45 * 0.5 = 0.775 and the blur 3 * 0.5
    // = 1.5.
    out.scale = hiddenScale + (1 - hiddenScale) * reveal;
    out.blur = hiddenBlur * (1 - reveal);
    return out;
}

QString NotchView::earTime(QString time)
{
    return time.replace(QStringLiteral(" AM"), QStringLiteral("a")).replace(QStringLiteral(" PM"), QStringLiteral("p"));
}

QList<NotchView::EarItem> NotchView::earItems() const
{
    const QList<Row> rows = m_store.notchRows();
    // The code below indexes both rows, so any other count gives no ears at all.
    if (rows.size() != 2)
        return {};

    const qreal h = m_ui.height();
    // Items are centred vertically here but keep x at 0 until place sets it, as that depends on
    // the widths of the others.
    const auto item = [&](EarItem::Kind kind, QSizeF size, QString text = {}, Phase phase = Phase::work) {
        return EarItem{kind, QRectF(QPointF(0, (h - size.height()) / 2), size), std::move(text), phase};
    };
    // The moon brings its own size, so a place falling asleep can change the ear's width.
    const auto mark = [&](const Row& row) {
        const Phase phase = m_store.phase(row, m_store.now(), false);
        const QSizeF size
            = phase == Phase::asleep ? Symbols::size(moonSymbol, moonSymbolSize) : QSizeF(markSize, markSize);
        return item(EarItem::Kind::mark, size, {}, phase);
    };
    // The string measured is the one stored in the item, so the box fits what paintItem draws.
    const auto code = [&](const Row& row) {
        const QString text = embedded(row.shortCode);
        return item(EarItem::Kind::code, textSize(codeFont(), text), text);
    };
    const auto time = [&](const Row& row) {
        const QString text = earTime(m_store.time(m_store.now(), row));
        return item(EarItem::Kind::time, textSize(timeFont(), text), text);
    };

    QList<EarItem> left;
    if (m_ui.updateReady())
        left.append(item(EarItem::Kind::update, Symbols::size(updateSymbol, updateSymbolSize)));
    left << mark(rows[0]) << code(rows[0]) << time(rows[0]);
    // The right ear mirrors the left: times next to the notch, marks on the outside.
    QList<EarItem> right{time(rows[1]), code(rows[1]), mark(rows[1])};

    // Gaps lie only between items: widths of 7, 20 and 30 give 57 + 2 * 6 = 69.
    const auto span = [](const QList<EarItem>& items) {
        qreal sum = 0;
        for (const EarItem& i : items)
            sum += i.box.width();
        return sum + itemSpacing * qreal(items.size() - 1);
    };
    const auto place = [](QList<EarItem>& items, qreal x) {
        for (EarItem& i : items) {
            i.box.moveLeft(x);
            x += i.box.width() + itemSpacing;
        }
    };

    // The ears sit against the cap's sides with the notch between them; ears too wide for that push out
    // past both sides alike rather than shrink.
    const Layout at = layout(m_expansion, m_reveal, m_ui.notchWidth(), h);
    // When the widget is wider than the notch window, the frame is centred in it, and this moves
    // layout's x values into the widget's coordinates.
    const qreal offset = (width() - m_ui.windowWidth()) / 2;
    const qreal leftWidth = span(left), rightWidth = span(right);
    const qreal needed = leftWidth + m_ui.notchWidth() + rightWidth;
    qreal start = at.cap.left() + at.earInset + offset;
    qreal end = at.cap.right() - at.earInset + offset;
    // With start 20, end 280 and 300 needed, the centre is 150 and the ears run from 0 to 300.
    if (needed > end - start) {
        const qreal centre = (start + end) / 2;
        start = centre - needed / 2;
        end = centre + needed / 2;
    }
    place(left, start);
    // place works from left to right, so the right ear starts its own width before the end to
    // finish flush with it.
    place(right, end - rightWidth);
    return left + right;
}

void NotchView::setExpansion(qreal value)
{
    m_expansion = value;
    update();
}

void NotchView::setReveal(qreal value)
{
    m_reveal = value;
    update();
}

QMenu* NotchView::menu()
{
    // m_menu is null before the first use and again after hideEvent lets the menu go, so both
    // cases build it here.
    if (!m_menu) {
        m_menu = new QMenu(this);
        // A lone & in a menu would mark the next letter as the item's key and vanish from the text.
        connect(m_menu->addAction(QStringLiteral("Places && appearance…")), &QAction::triggered, this,
            [this] { m_ui.onSettings(); });
        connect(m_menu->addAction(QStringLiteral("Check for Updates…")), &QAction::triggered, this,
            [this] { m_ui.onUpdates(); });
        m_menu->addSeparator();
        connect(
            m_menu->addAction(QStringLiteral("Quit Tavimore")), &QAction::triggered, this, [this] { m_ui.onQuit(); });
    }
    return m_menu;
}

QSize NotchView::sizeHint() const
{
    // Rounded up, so a fractional width or height is not cut off.
    return {qCeil(m_ui.windowWidth()), qCeil(m_ui.height())};
}

void NotchView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const Layout at = layout(m_expansion, m_reveal, m_ui.notchWidth(), m_ui.height());
    painter.translate((width() - m_ui.windowWidth()) / 2, 0);
    painter.fillPath(at.shape.path(at.cap), Qt::black);
    // The ears' boxes already contain the offset; keeping the translation would shift them twice.
    painter.resetTransform();
    if (at.opacity > 0)
        paintEars(painter, at);
}

void NotchView::paintEars(QPainter& painter, const Layout& at) const
{
    const QList<EarItem> items = earItems();
    if (items.isEmpty())
        return;
    // The cap's centre gets the same offset as the boxes, or scaling would also push the ears
    // sideways.
    const QPointF centre = at.cap.center() + QPointF((width() - m_ui.windowWidth()) / 2, 0);
    const auto draw = [&](QPainter& p) {
        p.setRenderHint(QPainter::Antialiasing);
        // Moving the centre to the origin, scaling, then moving it back keeps that point fixed
        // while the contents grow around it.
        p.translate(centre);
        p.scale(at.scale, at.scale);
        p.translate(-centre);
        for (const EarItem& item : items)
            paintItem(p, item);
    };

    painter.save();
    painter.setOpacity(at.opacity);
    if (at.blur <= 0) {
        draw(painter);
    } else {
        // Only on the way in or out: the ears are drawn once more, blurred.
        const qreal dpr = devicePixelRatioF();
        // The image has device pixels but is drawn on in logical coordinates, so the ears stay
        // sharp on a scaled display and draw works unchanged.
        QImage layer(size() * dpr, QImage::Format_ARGB32_Premultiplied);
        layer.setDevicePixelRatio(dpr);
        // A new QImage holds uninitialised pixels, so it must be cleared before the ears are drawn
        // on it.
        layer.fill(Qt::transparent);
        {
            // The inner block ends this painter before the image is turned into a pixmap.
            QPainter p(&layer);
            draw(p);
        }
        QGraphicsScene scene;
        QGraphicsPixmapItem* item = scene.addPixmap(QPixmap::fromImage(layer));
        auto* blur = new QGraphicsBlurEffect;
        blur->setBlurRadius(at.blur);
        // The item takes ownership of the effect and the scene owns the item, so both go when the
        // scene leaves scope.
        item->setGraphicsEffect(blur);
        // Equal source and target rectangles keep the image at its size and place; the default
        // source would be the scene's own bounds.
        scene.render(&painter, QRectF(rect()), QRectF(rect()));
    }
    painter.restore();
}

void NotchView::paintItem(QPainter& painter, const EarItem& item)
{
    switch (item.kind) {
    case EarItem::Kind::update:
        Symbols::paint(painter, updateSymbol, item.box, updateSymbolSize, Veskaran::mist);
        break;
    case EarItem::Kind::mark:
        switch (item.phase) {
        case Phase::work:
        case Phase::awake:
            // Without this the painter's pen would add an outline around the disc.
            painter.setPen(Qt::NoPen);
            painter.setBrush(item.phase == Phase::work ? Veskaran::teal : Veskaran::orange);
            painter.drawEllipse(item.box);
            break;
        case Phase::asleep:
            Symbols::paint(painter, moonSymbol, item.box, moonSymbolSize, Veskaran::mist);
            break;
        case Phase::off: {
            constexpr qreal line = 1.5;
            painter.setPen(QPen(Veskaran::teal, line));
            painter.setBrush(Qt::NoBrush);
            // A pen is centred on its path, so moving the ellipse in by 0.75 on each side keeps
            // the 1.5 wide ring inside the box and as large as the filled discs.
            painter.drawEllipse(item.box.adjusted(line / 2, line / 2, -line / 2, -line / 2));
            break;
        }
        }
        break;
    case EarItem::Kind::code:
        painter.setFont(codeFont());
        painter.setPen(Veskaran::mist);
        painter.drawText(item.box, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, item.text);
        break;
    case EarItem::Kind::time:
        painter.setFont(timeFont());
        painter.setPen(Qt::white);
        painter.drawText(item.box, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, item.text);
        break;
    }
}

void NotchView::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // The folded notch keeps nothing it drew: the menu's window and pixels come back with the next right click.
    // Later, for the menu's own action may be what folds it.
    if (m_menu && !m_menu->isVisible()) {
        QMenu* old = m_menu;
        // Cleared before the deferred deletion runs, so a call to menu() in between builds a new
        // one and does not return the old.
        m_menu = nullptr;
        old->deleteLater();
    }
}

void NotchView::mousePressEvent(QMouseEvent* event)
{
    // QWidget ignores a press by default and lets it pass to the parent; accepting it makes the
    // matching release come here.
    event->accept();
}

// The release decides: a press that is let go outside the window does nothing.
void NotchView::mouseReleaseEvent(QMouseEvent* event)
{
    // A click anywhere in the window counts, beside the black shape too.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        m_ui.onTap();
}

void NotchView::contextMenuEvent(QContextMenuEvent* event)
{
    // popup returns at once, and the choice arrives later through the actions' triggered signals.
    menu()->popup(event->globalPos());
}
