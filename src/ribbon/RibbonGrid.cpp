#include "ribbon/RibbonGrid.h"

#include "look/Hanken.h"
#include "look/Symbols.h"
#include "look/Veskaran.h"
#include "model/Store.h"
#include "places/OutsideText.h"
#include "places/Weekday.h"
#include "ribbon/NowLine.h"
#include "ribbon/RibbonTexts.h"

#include <QHash>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRadialGradient>
#include <array>
#include <cmath>

namespace {

struct Fonts {
    QFont time = hanken(27, QFont::Light);
    QFont time12 = hanken(22, QFont::Light);
    QFont name = hanken(15, QFont::DemiBold);
    QFont badge = hanken(11, QFont::DemiBold);
    QFont detail = hanken(12);
    QFont hiddenLabel = hanken(12, QFont::DemiBold);
    QFont hiddenNote = hanken(12);
    QFont day = hanken(13, QFont::DemiBold);
    QFont today = hanken(12, QFont::DemiBold);
    QFont fairest = hanken(11, QFont::Bold);
    QFont hour = hanken(13, QFont::Medium);
    QFont hour12 = hanken(11, QFont::Medium);
    QFont midnight = hanken(10, QFont::Bold);
    QFont range = hanken(11, QFont::Bold);
};

const Fonts& fonts()
{
    static const Fonts all;
    return all;
}

constexpr qreal headerRight = Metrics::pad + Metrics::header;
constexpr qreal hideButtonSize = 24;

QPainterPath rectPath(const QRectF& rect)
{
    QPainterPath path;
    path.addRect(rect);
    return path;
}

QPainterPath ellipsePath(const QRectF& rect)
{
    QPainterPath path;
    path.addEllipse(rect);
    return path;
}

QColor phaseFill(Phase phase, const Palette& palette)
{
    switch (phase) {
    case Phase::work:
        return palette.work;
    case Phase::awake:
        return palette.awake;
    case Phase::off:
        return palette.off;
    case Phase::asleep:
        break;
    }
    return palette.asleep;
}

QColor phaseText(Phase phase, const Palette& palette)
{
    switch (phase) {
    case Phase::work:
        return palette.workText;
    case Phase::awake:
        return palette.awakeText;
    case Phase::off:
        return palette.offText;
    case Phase::asleep:
        break;
    }
    return palette.asleepText;
}

// Clock, name with its day-off badge, and detail line, on the first text baseline, centred in the row.
void addHeader(
    RibbonGrid::Layout& layout, Store& store, const Row& row, qreal top, const QDateTime& date, const Palette& palette)
{
    const Fonts& f = fonts();
    const QFont& timeFont = store.format().twelve() ? f.time12 : f.time;
    const QFontMetricsF timeMetrics(timeFont), nameMetrics(f.name);
    const qreal nameHeight = nameMetrics.height();
    const qreal badgeHeight = Scene::lineHeight(f.badge) + 2;
    const qreal nameRow = std::max(nameHeight, badgeHeight);
    const qreal nameBaseline = (nameRow - nameHeight) / 2 + nameMetrics.ascent();
    const qreal stackHeight = nameRow + 1 + Scene::lineHeight(f.detail);

    const qreal baseline = std::max(timeMetrics.ascent(), nameBaseline);
    const qreal height
        = std::max(baseline - timeMetrics.ascent() + timeMetrics.height(), baseline - nameBaseline + stackHeight);
    const qreal headerTop = top + (Metrics::rowHeight - height) / 2;

    const QString time = store.time(date, row);
    const qreal timeWidth = Scene::textWidth(time, timeFont);
    layout.rows.append(Scene::text(
        time, timeFont, row.isHome ? palette.homeTime : palette.text, QPointF(Metrics::pad, headerTop + baseline)));

    const qreal stackX = Metrics::pad + timeWidth + 12;
    const qreal stackTop = headerTop + baseline - nameBaseline;
    const qreal room = std::max<qreal>(0, headerRight - stackX);

    // The name is laid out first; the badge gets what is left of the line.
    const QString name = Scene::elided(embedded(row.label), f.name, room);
    const qreal nameWidth = Scene::textWidth(name, f.name);
    layout.rows.append(Scene::text(name, f.name, palette.text, QPointF(stackX, stackTop + nameBaseline)));
    if (const std::optional<DayOff> reason = store.dayOff(row, date)) {
        const RibbonTexts::Badge badge = RibbonTexts::badge(*reason, row, palette);
        const qreal left = stackX + nameWidth + 6;
        const QString text = Scene::elided(badge.text, f.badge, headerRight - left - 12);
        if (!text.isEmpty()) {
            const QRectF capsule(
                left, stackTop + (nameRow - badgeHeight) / 2, Scene::textWidth(text, f.badge) + 12, badgeHeight);
            layout.rows.append(Scene::Shape{capsule, {}, true, badge.fill});
            layout.rows.append(Scene::textCentred(text, f.badge, badge.textColour, capsule));
            layout.controls.append({QStringLiteral("badge:%1").arg(row.id), rectPath(capsule), badge.tooltip});
        }
    }

    const QString detail
        = RibbonTexts::detailLine(embedded(row.abbr(date)), store.date(date, row), store.diff(row, date));
    layout.rows.append(Scene::textAt(
        Scene::elided(detail, f.detail, room), f.detail, palette.mist, QPointF(stackX, stackTop + nameRow + 1)));
}

void addStrip(RibbonGrid::Layout& layout, Store& store, const Row& row, qreal top, const QDateTime& dayStart,
    double scroll, const Palette& palette)
{
    const Fonts& f = fonts();
    const bool twelve = store.format().twelve();
    const QFont& hourFont = twelve ? f.hour12 : f.hour;
    const qreal midnightHeight = Scene::lineHeight(f.midnight);

    RibbonGrid::Strip strip;
    strip.rowId = row.id;
    strip.frame = RibbonLayout::stripFrame(top);
    strip.minute = RibbonLayout::stripMinute(dayStart, row.tz);
    strip.cells.reserve(RibbonLayout::lastHour - RibbonLayout::firstHour + 1);
    for (int h = RibbonLayout::firstHour; h <= RibbonLayout::lastHour; ++h) {
        // Each cell starts on a whole hour of the place's own clock.
        const QDateTime start = dayStart.addSecs(qint64(h) * 3600 - qint64(strip.minute) * 60);
        const QDateTime local = start.toTimeZone(row.tz);
        RibbonGrid::Cell cell;
        cell.rect = RibbonLayout::cell(h, strip.minute, scroll, top);
        cell.phase = store.phase(row, start, true);
        cell.fill = phaseFill(cell.phase, palette);
        const int hour = local.time().isValid() ? local.time().hour() : 0;
        if (hour == 0) {
            const QDate day = local.date();
            const QString weekdayText = weekdayShortName(day.isValid() ? weekday(day) : 1);
            const QString dayText = QString::number(day.isValid() ? day.day() : 1);
            const QPointF middle = cell.rect.center();
            const QRectF upper(cell.rect.left(), middle.y() - midnightHeight, cell.rect.width(), midnightHeight);
            cell.labels.append(Scene::textCentred(weekdayText, f.midnight, palette.text, upper));
            cell.labels.append(
                Scene::textCentred(dayText, f.midnight, palette.text, upper.translated(0, midnightHeight)));
        } else {
            cell.labels.append(
                Scene::textCentred(store.hourLabel(hour), hourFont, phaseText(cell.phase, palette), cell.rect));
        }
        strip.cells.append(cell);
    }
    layout.strips.append(strip);
}

// A folded row: one capsule that shows the row again.
void addHiddenRow(RibbonGrid::Layout& layout, Store& store, const Row& row, qreal top, const Palette& palette)
{
    const Fonts& f = fonts();
    const QSizeF symbol = Symbols::size(QStringLiteral("eye.slash"), 12);
    const QString note = RibbonTexts::hiddenNote();
    const QString labelText = embedded(row.label);
    const qreal labelWidth = Scene::textWidth(labelText, f.hiddenLabel);
    const qreal noteWidth = Scene::textWidth(note, f.hiddenNote);
    const QRectF capsule(
        Metrics::pad, top, 12 + symbol.width() + 8 + labelWidth + 8 + noteWidth + 12, Metrics::hiddenHeight);
    const QString control = QStringLiteral("show:%1").arg(row.id);
    const qreal middle = capsule.center().y();
    qreal x = capsule.left() + 12;
    layout.rows.append(Scene::Shape{capsule, {}, true, palette.chip, {}, 0, control});
    layout.rows.append(Scene::Symbol{QStringLiteral("eye.slash"),
        QRectF(x, middle - symbol.height() / 2, symbol.width(), symbol.height()), 12, palette.mist, QFont::Normal,
        control});
    x += symbol.width() + 8;
    Scene::Text label
        = Scene::textCentred(labelText, f.hiddenLabel, palette.mist, QRectF(x, top, labelWidth, capsule.height()));
    label.control = control;
    layout.rows.append(label);
    x += labelWidth + 8;
    Scene::Text text
        = Scene::textCentred(note, f.hiddenNote, palette.mist, QRectF(x, top, noteWidth, capsule.height()));
    text.control = control;
    layout.rows.append(text);
    Store* s = &store;
    QPainterPath shape;
    shape.addRoundedRect(capsule, capsule.height() / 2, capsule.height() / 2);
    layout.controls.append({control, shape, {}, [s, row] { s->toggleHidden(row); }});
}

void addHideButton(RibbonGrid::Layout& layout, Store& store, const Row& row, qreal top, const Palette& palette)
{
    const QRectF circle(
        headerRight - hideButtonSize, top + (Metrics::rowHeight - hideButtonSize) / 2, hideButtonSize, hideButtonSize);
    const QString control = QStringLiteral("hide:%1").arg(row.id);
    layout.rows.append(Scene::Shape{circle, {}, true, palette.chip, {}, 0, control});
    layout.rows.append(Scene::Symbol{QStringLiteral("eye.slash"), circle, 12, palette.mist, QFont::Normal, control});
    Store* s = &store;
    layout.controls.append(
        {control, ellipsePath(circle), RibbonTexts::hideTooltip(row.label), [s, row] { s->toggleHidden(row); }});
}

// Chevrons round the shown day, and "Today" when another day shows; all in one line at (28, 8).
void addDaySwitcher(RibbonGrid::Layout& layout, Store& store, const Palette& palette)
{
    const Fonts& f = fonts();
    constexpr qreal top = 8, box = 20, spacing = 6;
    const int offset = store.dayOffset();
    const QString day = RibbonTexts::shownDay(offset, store.date(store.shownDay(), store.homeRow()));
    const qreal dayWidth = std::max<qreal>(112, Scene::textWidth(day, f.day));
    const qreal middle = top + box / 2;
    Store* s = &store;

    qreal x = Metrics::pad;
    const QRectF previous(x, top, box, box);
    layout.marks.append(Scene::Symbol{
        QStringLiteral("chevron.left"), previous, 11, palette.mist, QFont::DemiBold, QStringLiteral("previousDay")});
    layout.controls.append({QStringLiteral("previousDay"), rectPath(previous), RibbonTexts::previousDayTooltip(),
        [s] { s->changeDay(-1); }});
    x += box + spacing;
    layout.marks.append(Scene::textCentred(
        day, f.day, offset == 0 ? palette.mist : palette.text, QRectF(x, middle - box / 2, dayWidth, box)));
    x += dayWidth + spacing;
    const QRectF next(x, top, box, box);
    layout.marks.append(Scene::Symbol{
        QStringLiteral("chevron.right"), next, 11, palette.mist, QFont::DemiBold, QStringLiteral("nextDay")});
    layout.controls.append(
        {QStringLiteral("nextDay"), rectPath(next), RibbonTexts::nextDayTooltip(), [s] { s->changeDay(1); }});
    x += box + spacing;
    if (offset != 0) {
        const QString text = RibbonTexts::todayButton();
        const QRectF button(
            x, middle - Scene::lineHeight(f.today) / 2, Scene::textWidth(text, f.today), Scene::lineHeight(f.today));
        Scene::Text label = Scene::textCentred(text, f.today, palette.fair, button);
        label.control = QStringLiteral("today");
        layout.marks.append(label);
        layout.controls.append({QStringLiteral("today"), rectPath(button), {}, [s] { s->changeDay(-s->dayOffset()); }});
    }
}

} // namespace

namespace {
bool sameStrip(const RibbonGrid::Strip& a, const RibbonGrid::Strip& b);
} // namespace

RibbonGrid::RibbonGrid(Store& store, bool solid, QWidget* parent)
    : PlainControls(parent)
    , m_store(store)
    , m_solid(solid)
{
    setMouseTracking(true);
    connect(&m_store, &Store::changed, this, &RibbonGrid::storeChanged);
    refresh();
}

namespace {
QList<bool> hiddenFlags(Store& store, const QList<Row>& rows)
{
    QList<bool> hidden;
    hidden.reserve(rows.size());
    for (const Row& row : rows)
        hidden.append(store.isHidden(row));
    return hidden;
}

QSizeF gridSize(const QList<bool>& hidden)
{
    return QSizeF(Metrics::panelWidth, RibbonLayout::gridHeight(hidden) + RibbonLayout::overhang);
}
} // namespace

RibbonGrid::Layout RibbonGrid::build(
    Store& store, const Palette& palette, bool solid, std::optional<int> hoveredRow, const Layout* sameAxis)
{
    const Fonts& f = fonts();
    Layout layout;
    const QList<Row> rows = store.rows();
    const QList<bool> hidden = hiddenFlags(store, rows);
    layout.rowsHeight = Metrics::rowsHeight(hidden);
    layout.gridHeight = RibbonLayout::gridHeight(hidden);
    layout.size = gridSize(hidden);
    layout.rowTops = RibbonLayout::rowTops(hidden);

    const QDateTime date = store.focus();
    const QDateTime dayStart = store.dayStart();
    const double scroll = store.scroll();
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        const qreal top = layout.rowTops[i];
        layout.rowIds.append(row.id);
        if (hidden[i]) {
            addHiddenRow(layout, store, row, top, palette);
            continue;
        }
        addHeader(layout, store, row, top, date, palette);
        if (!sameAxis)
            addStrip(layout, store, row, top, dayStart, scroll, palette);
        if (!solid && hoveredRow == row.id)
            addHideButton(layout, store, row, top, palette);
    }
    if (sameAxis)
        layout.strips = sameAxis->strips;

    if (solid) {
        layout.marks.append(Scene::textAt(
            store.date(store.shownDay(), store.homeRow()), f.day, palette.text, QPointF(Metrics::pad, 12)));
    } else {
        addDaySwitcher(layout, store, palette);
    }

    const std::optional<QDateTime>& proposal = store.proposal();
    const int fair = sameAxis ? sameAxis->fair : store.fairestCol();
    layout.fair = fair;
    const bool fairShown = store.columns().contains(fair);
    if (!proposal && fairShown) {
        const QRectF frame = RibbonLayout::fairestLabel(fair, scroll, Scene::lineHeight(f.fairest));
        layout.marks.append(Scene::textCentred(QStringLiteral("FAIREST"), f.fairest, palette.fair, frame));
    }
    // The outline keeps its place when the fairest hour lies beyond the strip; it is only not seen.
    layout.fairestOutline = RibbonLayout::fairestOutline(fair, scroll, layout.rowsHeight);
    layout.fairestOpacity = !fairShown ? 0 : proposal ? 0.45 : 1;
    if (layout.fairestOpacity > 0) {
        layout.marks.append(Scene::Shape{*layout.fairestOutline, CornerRadii::all(8), false, Qt::transparent,
            withOpacity(palette.fair, layout.fairestOpacity), 2});
    }
    if (!proposal && store.hoverCol()) {
        layout.hoverOutline = RibbonLayout::hoverOutline(*store.hoverCol(), scroll, layout.rowsHeight);
        layout.marks.append(Scene::Shape{
            *layout.hoverOutline, CornerRadii::all(7), false, Qt::transparent, withOpacity(palette.text, 0.5), 1.5});
    }

    if (store.dayOffset() == 0)
        layout.nowLine
            = RibbonLayout::nowLine(RibbonLayout::hourValue(dayStart, store.now()), scroll, layout.rowsHeight);
    layout.nowColour = palette.now;

    if (proposal) {
        layout.block = RibbonLayout::block(
            RibbonLayout::hourValue(dayStart, *proposal), store.duration(), scroll, layout.rowsHeight);
        layout.blockPieces.append(Scene::Shape{
            layout.block->box, CornerRadii::all(8), false, withOpacity(palette.selected, 0.3), palette.selected, 2});
        const QString range = store.range(*proposal, store.homeRow());
        const QSizeF label(Scene::textWidth(range, f.range) + 16, Scene::lineHeight(f.range) + 4);
        const QRectF capsule(
            layout.block->labelCentre - label.width() / 2, layout.block->labelTop, label.width(), label.height());
        layout.blockPieces.append(Scene::Shape{capsule, {}, true, palette.selected});
        layout.blockPieces.append(Scene::textCentred(range, f.range, Qt::white, capsule));
    }
    return layout;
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
    const QSizeF size = gridSize(hiddenFlags(m_store, m_store.rows()));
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
    Layout layout = build(m_store, Palette::of(colourScheme(this)), m_solid, m_hoveredRow, hover ? &m_layout : nullptr);
    const QRegion dirty = hover && layout.size == m_layout.size ? changed(m_layout, layout) : QRegion(rect());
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

QRegion RibbonGrid::changed(const Layout& before, const Layout& after)
{
    QRegion region = Scene::changed(before.rows, after.rows);
    region += Scene::changed(before.marks, after.marks);
    region += Scene::changed(before.blockPieces, after.blockPieces);
    if (before.nowLine != after.nowLine || before.nowColour != after.nowColour) {
        for (const auto& line : {before.nowLine, after.nowLine}) {
            if (line)
                region += NowLine::bounds(*line).toAlignedRect();
        }
    }
    const qsizetype strips = std::max(before.strips.size(), after.strips.size());
    for (qsizetype i = 0; i < strips; ++i) {
        const Strip* a = i < before.strips.size() ? &before.strips[i] : nullptr;
        const Strip* b = i < after.strips.size() ? &after.strips[i] : nullptr;
        if (a && b && sameStrip(*a, *b))
            continue;
        for (const Strip* strip : {a, b}) {
            if (strip)
                region += strip->frame.toAlignedRect();
        }
    }
    return region;
}

QSize RibbonGrid::sizeHint() const
{
    return QSize(qCeil(m_layout.size.width()), qCeil(m_layout.size.height()));
}

namespace {

void paintCells(QPainter& painter, const RibbonGrid::Strip& strip, const QRectF& area)
{
    for (const RibbonGrid::Cell& cell : strip.cells) {
        if (!cell.rect.intersects(area))
            continue;
        painter.fillRect(cell.rect, cell.fill);
        for (const Scene::Text& label : cell.labels)
            Scene::paint(painter, label);
    }
}

bool sameStrip(const RibbonGrid::Strip& a, const RibbonGrid::Strip& b)
{
    if (a.frame != b.frame || a.cells.size() != b.cells.size())
        return false;
    for (qsizetype i = 0; i < a.cells.size(); ++i) {
        const RibbonGrid::Cell& x = a.cells[i];
        const RibbonGrid::Cell& y = b.cells[i];
        if (x.rect != y.rect || x.fill != y.fill || x.labels.size() != y.labels.size())
            return false;
        for (qsizetype j = 0; j < x.labels.size(); ++j) {
            const Scene::Text& s = x.labels[j];
            const Scene::Text& t = y.labels[j];
            if (s.text != t.text || s.colour != t.colour || s.baseline != t.baseline || s.font != t.font)
                return false;
        }
    }
    return true;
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

void RibbonGrid::paintStrip(QPainter& painter, int index, const Strip& strip, qreal scale)
{
    // The strip is drawn on a layer of its own: the fade thins the strip alone, and what lies under it (the
    // panel's backdrop) stays as it is. The layer is kept while the strip stays the same, as it mostly does
    // from one paint to the next (a move of the pointer changes only the marks over it).
    if (m_pictures.size() <= index)
        m_pictures.resize(index + 1);
    StripPicture& picture = m_pictures[index];
    if (picture.scale != scale || !sameStrip(picture.strip, strip)) {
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
    for (const Strip& strip : m_layout.strips) {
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
