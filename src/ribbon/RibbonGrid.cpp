#include "ribbon/RibbonGrid.h"

#include "model/Store.h"
#include "ribbon/NowLine.h"

#include <QHash>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <cmath>

RibbonGrid::RibbonGrid(Store& store, bool solid, QWidget* parent)
    : PlainControls(parent)
    , m_store(store)
    , m_solid(solid)
{
    setMouseTracking(true);
    connect(&m_store, &Store::changed, this, &RibbonGrid::storeChanged);
    refresh();
}

void RibbonGrid::storeChanged()
{
    if (!m_shownOnce || isVisible()) {
        refresh();
        return;
    }
    // The closed panel sees the clock's every tick; nobody looks at it then. Its size alone is kept true, for
    // the panel is measured before it shows.
    m_stale = true;
    const QSizeF size = GridLayout::measure(m_store);
    if (size != m_layout.size) {
        m_layout.size = size;
        setFixedSize(qCeil(size.width()), qCeil(size.height()));
    }
}

void RibbonGrid::refresh()
{
    m_stale = false;
    // A move of the pointer changes the hover outline and the texts of the focus; the strips under them
    // and the fairest hour stay, and only what looks different is painted again.
    const bool hover = m_store.announcingHoverOnly() && !m_layout.size.isEmpty();
    GridLayout layout = GridLayout::build(
        m_store, Palette::of(colourScheme(this)), m_solid, m_hoveredRow, hover ? &m_layout : nullptr);
    const QRegion dirty
        = hover && layout.size == m_layout.size ? GridLayout::changed(m_layout, layout) : QRegion(rect());
    m_layout = std::move(layout);
    setControls(m_layout.controls);
    const QSize size(qCeil(m_layout.size.width()), qCeil(m_layout.size.height()));
    if (size != this->size() || size != minimumSize()) {
        setFixedSize(size);
        update();
    } else if (!dirty.isEmpty()) {
        update(dirty);
    }
}

QSize RibbonGrid::sizeHint() const
{
    return QSize(qCeil(m_layout.size.width()), qCeil(m_layout.size.height()));
}

namespace {

void paintCells(QPainter& painter, const GridLayout::Strip& strip, const QRectF& area)
{
    for (const GridLayout::Cell& cell : strip.cells) {
        if (!cell.rect.intersects(area))
            continue;
        painter.fillRect(cell.rect, cell.fill);
        for (const Scene::Text& label : cell.labels)
            Scene::paint(painter, label);
    }
}

// The opacity of one end of a strip, as a picture that a layer is multiplied by.
const QImage& fadeMask(bool left, qreal scale)
{
    static QHash<QPair<bool, qreal>, QImage> masks;
    QImage& mask = masks[qMakePair(left, scale)];
    if (mask.isNull()) {
        const QRectF end(0, 0, Metrics::bleed, Metrics::cellHeight);
        mask = QImage((end.size() * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
        mask.setDevicePixelRatio(scale);
        mask.fill(Qt::transparent);
        const qreal from = left ? 0 : RibbonLayout::stripWidth - Metrics::bleed;
        QLinearGradient fade(0, 0, Metrics::bleed, 0);
        for (const auto& [at, opacity] : RibbonLayout::fadeStops()) {
            if (at >= from && at <= from + Metrics::bleed)
                fade.setColorAt((at - from) / Metrics::bleed, QColor(0, 0, 0, qRound(255 * opacity)));
        }
        QPainter painter(&mask);
        painter.fillRect(end, fade);
    }
    return mask;
}

} // namespace

void RibbonGrid::paintStrip(QPainter& painter, int index, const GridLayout::Strip& strip, qreal scale)
{
    // The strip is drawn on a layer of its own: the fade thins the strip alone, and what lies under it (the
    // panel's backdrop) stays as it is. The layer is kept while the strip stays the same, as it mostly does
    // from one paint to the next (a move of the pointer changes only the marks over it).
    if (m_pictures.size() <= index)
        m_pictures.resize(index + 1);
    StripPicture& picture = m_pictures[index];
    if (picture.scale != scale || !GridLayout::sameStrip(picture.strip, strip)) {
        const QRectF& frame = strip.frame;
        picture.strip = strip;
        picture.scale = scale;
        picture.image = QImage((frame.size() * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
        picture.image.setDevicePixelRatio(scale);
        picture.image.fill(Qt::transparent);
        QPainter layer(&picture.image);
        layer.setRenderHint(QPainter::TextAntialiasing);
        layer.translate(-frame.topLeft());
        paintCells(layer, strip, frame);
        layer.resetTransform();
        layer.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        layer.drawImage(QPointF(), fadeMask(true, scale));
        layer.drawImage(QPointF(RibbonLayout::stripWidth - Metrics::bleed, 0), fadeMask(false, scale));
    }
    painter.drawImage(strip.frame.topLeft(), picture.image);
}

void RibbonGrid::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // What lies outside the exposed area is left alone, so a small change paints little.
    const QRegion& area = event->region();
    const QString down = pressed();
    Scene::paint(painter, m_layout.rows, down, area);
    // Pixels per point of what is painted on: 2 in a picture at scale 2, the screen's ratio on screen.
    const QTransform device = painter.deviceTransform();
    const qreal scale = std::max<qreal>(1, std::hypot(device.m11(), device.m12()));
    for (qsizetype i = 0; i < m_layout.strips.size(); ++i) {
        if (area.intersects(m_layout.strips[i].frame.toAlignedRect()))
            paintStrip(painter, int(i), m_layout.strips[i], scale);
    }
    m_pictures.resize(m_layout.strips.size());
    Scene::paint(painter, m_layout.marks, down, area);
    if (m_layout.nowLine && area.intersects(NowLine::bounds(*m_layout.nowLine).toAlignedRect()))
        NowLine::paint(painter, *m_layout.nowLine, m_layout.nowColour, scale);
    Scene::paint(painter, m_layout.blockPieces, down, area);
}

void RibbonGrid::track(QPointF point)
{
    std::optional<int> row;
    // Only shown rows track the pointer; each shown row has one strip.
    for (const GridLayout::Strip& strip : m_layout.strips) {
        const QRectF shownRow(Metrics::pad, strip.frame.top() - (Metrics::rowHeight - Metrics::cellHeight) / 2,
            Metrics::header + Metrics::headerGap + RibbonLayout::stripWidth, Metrics::rowHeight);
        if (shownRow.contains(point))
            row = strip.rowId;
    }
    m_hoveredRow = row;
    // Written on every move, also with the same value; the store's change brings the new layout.
    m_store.setHoverCol(RibbonLayout::hoverColumn(m_store, point, m_layout.gridHeight));
}

void RibbonGrid::mouseMoveEvent(QMouseEvent* event)
{
    PlainControls::mouseMoveEvent(event);
    track(event->position());
}

void RibbonGrid::leaveEvent(QEvent* event)
{
    PlainControls::leaveEvent(event);
    m_hoveredRow.reset();
    m_store.setHoverCol(std::nullopt);
}

void RibbonGrid::showEvent(QShowEvent* event)
{
    PlainControls::showEvent(event);
    m_shownOnce = true;
    if (m_stale)
        refresh();
}

void RibbonGrid::hideEvent(QHideEvent* event)
{
    PlainControls::hideEvent(event);
    // The strips' layers are painted again at the next showing, which is seldom soon.
    if (!isVisible())
        m_pictures = {};
}

void RibbonGrid::changeEvent(QEvent* event)
{
    PlainControls::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        refresh();
}
