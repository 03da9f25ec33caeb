/*
 * Draws a button entirely from its Face and turns a left press and release inside its outline into
 * clicked. naturalSize measures the same items that paintEvent draws, in the same fonts and sizes,
 * so a change to one must be made in the other. shape() serves both the fill and the hit test,
 * which keeps the clickable area equal to the drawn one. The helpers at the end prepare faces for
 * common looks.
 */
#include "settings/controls/PlainButton.h"

#include "look/ContinuousRect.h"
#include "look/Hanken.h"
#include "look/Symbols.h"

#include <QMouseEvent>
#include <QPainter>
#include <utility>

PlainButton::PlainButton(QWidget* parent)
    : PlainButton(Face{}, parent)
{
}

PlainButton::PlainButton(Face face, QWidget* parent)
    : QWidget(parent)
    , m_face(std::move(face))
{
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void PlainButton::setFace(Face face)
{
    m_face = std::move(face);
    updateGeometry();
    update();
}

void PlainButton::setText(const QString& text)
{
    // An unchanged text costs neither a new layout nor a repaint.
    if (text == m_face.text)
        return;
    m_face.text = text;
    updateGeometry();
    update();
}

namespace {
QSize naturalSize(const PlainButton::Face& m_face)
{
    qreal w = 0;
    qreal h = 0;
    int items = 0;
    auto addSymbol = [&](const QString& name, qreal size) {
        if (name.isEmpty())
            return;
        const QSizeF s = Symbols::size(name, size);
        w += s.width();
        h = std::max(h, s.height());
        ++items;
    };
    addSymbol(m_face.symbol, m_face.symbolSize);
    if (!m_face.text.isEmpty()) {
        const QFontMetricsF metrics(m_face.font);
        w += metrics.horizontalAdvance(m_face.text);
        h = std::max(h, metrics.height());
        ++items;
    }
    addSymbol(m_face.trailingSymbol, m_face.trailingSize);
    // Spacing goes only between items that are present: a symbol 14 wide and a text 30 wide with
    // spacing 4 make 14 + 30 + 4 = 48, while a lone symbol adds none. The floor covers an empty
    // face.
    w += std::max(0, items - 1) * m_face.spacing;
    const QMarginsF& pad = m_face.padding;
    // toSize rounds to the nearest integer, so 48.4 would become 48 and be too narrow for its
    // text; the extra pixel makes it 49.
    return QSizeF(w + pad.left() + pad.right(), h + pad.top() + pad.bottom()).toSize() + QSize(1, 0);
}
} // namespace

QSize PlainButton::sizeHint() const
{
    // A fixed size replaces the measured one altogether, padding included.
    return m_face.fixed.isEmpty() ? naturalSize(m_face) : m_face.fixed.toSize();
}

// The capsule flag wins over a radius; with neither, the outline is the plain rectangle.
QPainterPath PlainButton::shape() const
{
    const QRectF r = rect();
    if (m_face.capsule)
        return continuousCapsule(r);
    if (m_face.radius > 0)
        return continuousRect(r, m_face.radius);
    QPainterPath path;
    path.addRect(r);
    return path;
}

void PlainButton::paintEvent(QPaintEvent*)
{
    const Palette& p = paletteOf(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(m_face.opacity * (isEnabled() ? 1 : 0.3));
    const QRectF r = rect();
    // Half the height matches the capsule outline from shape(), so border and fill follow the same
    // curve.
    const CornerRadii radii = CornerRadii::all(m_face.capsule ? r.height() / 2 : m_face.radius);
    if (m_face.fill)
        painter.fillPath(shape(), m_face.fill(p));
    if (m_face.border)
        strokeInside(painter, r, radii, m_face.border(p));

    const QColor colour = m_face.colour(p);
    const QColor symbolColour = m_face.symbolColour ? m_face.symbolColour(p) : colour;
    const QRectF inner = r.marginsRemoved(m_face.padding);
    // Laid out from the natural width, then centred in whatever box the layout gave.
    const QSize natural = naturalSize(m_face);
    // The natural width already includes the padding, so it is compared with the full width, not
    // the inner one. In a box of 100 with a natural width of 60 and left padding 12, drawing
    // starts at 12 + 20 = 32. A box that is too narrow starts at the padding instead of left of
    // it.
    qreal x = inner.left() + std::max<qreal>(0, (r.width() - natural.width()) / 2.0);
    if (!m_face.symbol.isEmpty()) {
        const QSizeF s = Symbols::size(m_face.symbol, m_face.symbolSize);
        Symbols::paint(painter, m_face.symbol, QRectF(QPointF(x, inner.center().y() - s.height() / 2), s),
            m_face.symbolSize, symbolColour, m_face.symbolWeight);
        x += s.width() + m_face.spacing;
    }
    if (!m_face.text.isEmpty()) {
        painter.setFont(m_face.font);
        painter.setPen(colour);
        const qreal w = QFontMetricsF(m_face.font).horizontalAdvance(m_face.text);
        painter.drawText(QRectF(x, inner.top(), w + 1, inner.height()), Qt::AlignLeft | Qt::AlignVCenter, m_face.text);
        x += w + m_face.spacing;
    }
    if (!m_face.trailingSymbol.isEmpty()) {
        const QSizeF s = Symbols::size(m_face.trailingSymbol, m_face.trailingSize);
        Symbols::paint(painter, m_face.trailingSymbol, QRectF(QPointF(x, inner.center().y() - s.height() / 2), s),
            m_face.trailingSize, colour, QFont::Bold);
    }
}

void PlainButton::mousePressEvent(QMouseEvent* event)
{
    // An ignored press goes on to the parent widget, so a corner outside the outline or an
    // unclickable button does not swallow it.
    if (!clickable() || event->button() != Qt::LeftButton || !shape().contains(event->position())) {
        event->ignore();
        return;
    }
    m_down = true;
}

void PlainButton::mouseReleaseEvent(QMouseEvent* event)
{
    // Releasing outside the outline cancels the click, as does a release without a press that was
    // accepted here.
    const bool click = m_down && event->button() == Qt::LeftButton && shape().contains(event->position());
    // Reset before the signal, since no member may be used after it.
    m_down = false;
    // The owner may rebuild the view and delete this button: nothing is touched after the signal.
    if (click && clickable())
        emit clicked();
}

PlainButton::Face iconFace(const QString& symbol, const Ink& tint)
{
    PlainButton::Face face;
    face.symbol = symbol;
    face.symbolSize = 14;
    face.symbolWeight = QFont::DemiBold;
    // An empty tint falls back to a real ink, because paintEvent calls colour without testing it.
    face.colour = tint ? tint : ink(&Palette::mist);
    face.fixed = QSizeF(24, 24);
    return face;
}

PlainButton::Face pillFace(const QString& title)
{
    PlainButton::Face face;
    face.text = title;
    face.font = hanken(12, QFont::DemiBold);
    face.colour = fixedInk(Qt::white);
    face.fill = ink(&Palette::button);
    face.radius = 8;
    face.padding = QMarginsF(12, 5, 12, 5);
    return face;
}
