/*
 * Frames a content widget with a backdrop, a stripe and a rounded border, painted in two layers.
 * The panel itself paints the backdrop and stripe as plain rectangles, the content paints over
 * them, and a child widget on top then cuts the corners and draws the border. That child must stay
 * the topmost one and match the panel's size, which setContent() and resizeEvent() see to. Both
 * layers read the colour scheme from their own palette at each paint.
 */
#include "look/PanelChrome.h"

#include "look/Frost.h"
#include "look/Palette.h"
#include "look/Veskaran.h"
#include "places/SnapshotMode.h"

#include <QPainter>
#include <QVBoxLayout>

// Lies over the content: wipes whatever was painted outside the shape, then draws the border on top.
class PanelChrome::Edge final : public QWidget {
public:
    explicit Edge(PanelChrome* chrome)
        : QWidget(chrome)
        , m_chrome(chrome)
    {
        // This widget covers the whole panel, so without the attribute it would take the clicks
        // meant for the content.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const QRectF bounds = rect();
        const CornerRadii radii = m_chrome->radii();
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);

        // Corners are cleared before the border is drawn; the other way round, clearing would thin
        // the border's soft outer pixels.
        clearContinuousCorners(painter, bounds, radii);

        strokeInside(painter, bounds, radii, Palette::of(colourScheme(this)).border, 1);
    }

private:
    PanelChrome* m_chrome;
};

PanelChrome::PanelChrome(bool solid, QWidget* parent)
    : QWidget(parent)
    , m_solid(solid)
    , m_edge(new Edge(this))
{
    auto* layout = new QVBoxLayout(this);
    // The bottom margin keeps the content off the stripe, which this widget paints itself.
    layout->setContentsMargins(0, 0, 0, int(stripeHeight));
    layout->setSpacing(0);
    // Holds the panel at its layout's size hint, so it follows the content when that grows or
    // shrinks.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void PanelChrome::setContent(QWidget* content)
{
    // Without this check, setting the present content again would delete the very widget being
    // set.
    if (content == m_content)
        return;
    // Deleting the old widget also takes it out of the layout and the child list; null content
    // leaves the panel empty.
    delete m_content;
    m_content = content;
    if (content)
        layout()->addWidget(content);
    // A newly added child is stacked above its siblings and would hide the border and escape the
    // corner clearing.
    m_edge->raise();
}

CornerRadii PanelChrome::radii() const
{
    const qreal top = m_solid ? solidTopRadius : 0;
    return {top, top, bottomRadius, bottomRadius};
}

bool PanelChrome::opaque() const
{
    return m_solid || snapshotMode() || !window()->testAttribute(Qt::WA_TranslucentBackground);
}

void PanelChrome::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The edge is not in the layout, so nothing else gives it a size.
    m_edge->setGeometry(rect());
}

void PanelChrome::paintEvent(QPaintEvent*)
{
    const Palette& palette = Palette::of(colourScheme(this));
    const QRectF bounds = rect();
    QPainter painter(this);
    if (opaque())
        painter.fillRect(bounds, palette.tint);
    else
        Frost(palette.material).paint(painter, bounds, withOpacity(palette.tint, palette.tintOpacity));

    // Five equal shares of the full width; the edge rounds off the outer two.
    const qreal share = bounds.width() / qreal(Veskaran::ribbon.size());
    // For a QRectF, bottom() is top plus height, without the one-pixel shortfall of QRect, so the
    // stripe ends exactly at the panel's edge.
    const qreal stripeTop = bounds.bottom() - stripeHeight;
    for (size_t i = 0; i < Veskaran::ribbon.size(); ++i) {
        const QRectF band(bounds.left() + share * qreal(i), stripeTop, share, stripeHeight);
        painter.fillRect(band, Veskaran::ribbon[i]);
    }
}
