#include "ribbon/RibbonGrid.h"

#include "look/Hanken.h"
#include "look/Symbols.h"
#include "look/Veskaran.h"
#include "model/Store.h"
#include "places/Weekday.h"
#include "ribbon/RibbonTexts.h"

#include <QLinearGradient>
#include <QMouseEvent>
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
    layout.rows.append(Scene::Text{time, timeFont, row.isHome ? palette.homeTime : palette.text,
        QPointF(Metrics::pad, headerTop + baseline), timeWidth});

    const qreal stackX = Metrics::pad + timeWidth + 12;
    const qreal stackTop = headerTop + baseline - nameBaseline;
    const qreal room = std::max<qreal>(0, headerRight - stackX);

    // The name is laid out first; the badge gets what is left of the line.
    const QString name = Scene::elided(row.label, f.name, room);
    const qreal nameWidth = Scene::textWidth(name, f.name);
    layout.rows.append(Scene::Text{name, f.name, palette.text, QPointF(stackX, stackTop + nameBaseline), nameWidth});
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

    const QString detail = RibbonTexts::detailLine(row.abbr(date), store.date(date, row), store.diff(row, date));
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
    const qreal labelWidth = Scene::textWidth(row.label, f.hiddenLabel);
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
        = Scene::textCentred(row.label, f.hiddenLabel, palette.mist, QRectF(x, top, labelWidth, capsule.height()));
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

const std::array<qreal, 7>& glowProfile()
{
    // A 2-point line under a Gaussian blur (sigma 2): its opacity 0 … 6 points from the line's middle.
    static const std::array<qreal, 7> profile{0.383, 0.341, 0.242, 0.136, 0.061, 0.021, 0.006};
    return profile;
}

constexpr qreal glowReach = 7;

void paintNowLine(QPainter& painter, const QRectF& line, const QColor& colour)
{
    const qreal x = line.center().x();
    const qreal top = line.top() + line.width() / 2, bottom = line.bottom() - line.width() / 2;
    auto shade = [&](qreal strength) { return withOpacity(colour, 0.7 * strength); };

    QLinearGradient across(x - glowReach, 0, x + glowReach, 0);
    QRadialGradient round(QPointF(), glowReach);
    for (size_t d = 0; d < glowProfile().size(); ++d) {
        const qreal at = qreal(d) / glowReach;
        across.setColorAt(0.5 + at / 2, shade(glowProfile()[d]));
        across.setColorAt(0.5 - at / 2, shade(glowProfile()[d]));
        round.setColorAt(at, shade(glowProfile()[d]));
    }
    across.setColorAt(0, Qt::transparent);
    across.setColorAt(1, Qt::transparent);
    round.setColorAt(1, Qt::transparent);

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(QRectF(x - glowReach, top, 2 * glowReach, bottom - top), across);
    // Round the ends the glow spreads out from the caps' middles.
    for (const auto& [end, from] : {std::pair{top, 0.0}, std::pair{bottom, 180.0}}) {
        QPainterPath cap;
        cap.moveTo(x, end);
        cap.arcTo(QRectF(x - glowReach, end - glowReach, 2 * glowReach, 2 * glowReach), from, 180);
        cap.closeSubpath();
        QRadialGradient at = round;
        at.setCenter(x, end);
        at.setFocalPoint(x, end);
        painter.fillPath(cap, at);
    }
    painter.fillPath(continuousCapsule(line), colour);
    painter.restore();
}

} // namespace

RibbonGrid::RibbonGrid(Store& store, bool solid, QWidget* parent)
    : PlainControls(parent)
    , m_store(store)
    , m_solid(solid)
{
    setMouseTracking(true);
    connect(&m_store, &Store::changed, this, &RibbonGrid::refresh);
    refresh();
}

RibbonGrid::Layout RibbonGrid::build(Store& store, const Palette& palette, bool solid, std::optional<int> hoveredRow)
{
    const Fonts& f = fonts();
    Layout layout;
    const QList<Row> rows = store.rows();
    QList<bool> hidden;
    hidden.reserve(rows.size());
    for (const Row& row : rows)
        hidden.append(store.isHidden(row));
    layout.rowsHeight = Metrics::rowsHeight(hidden);
    layout.gridHeight = RibbonLayout::gridHeight(hidden);
    layout.size = QSizeF(Metrics::panelWidth, layout.gridHeight + RibbonLayout::overhang);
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
        addStrip(layout, store, row, top, dayStart, scroll, palette);
        if (!solid && hoveredRow == row.id)
            addHideButton(layout, store, row, top, palette);
    }

    if (solid) {
        layout.marks.append(Scene::textAt(
            store.date(store.shownDay(), store.homeRow()), f.day, palette.text, QPointF(Metrics::pad, 12)));
    } else {
        addDaySwitcher(layout, store, palette);
    }

    const std::optional<QDateTime>& proposal = store.proposal();
    const int fair = store.fairestCol();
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

void RibbonGrid::refresh()
{
    m_layout = build(m_store, Palette::of(colourScheme(this)), m_solid, m_hoveredRow);
    setControls(m_layout.controls);
    const QSize size(qCeil(m_layout.size.width()), qCeil(m_layout.size.height()));
    if (size != this->size() || size != minimumSize())
        setFixedSize(size);
    update();
}

QSize RibbonGrid::sizeHint() const
{
    return QSize(qCeil(m_layout.size.width()), qCeil(m_layout.size.height()));
}

void RibbonGrid::paintStrip(QPainter& painter, const Strip& strip, qreal scale)
{
    // The fade makes the strip itself transparent at its ends; drawn on a layer of its own, so that what
    // lies under the strip (the panel's backdrop) stays as it is.
    const QSize pixels(qCeil(strip.frame.width() * scale), qCeil(strip.frame.height() * scale));
    if (m_layer.size() != pixels || m_layer.devicePixelRatio() != scale) {
        m_layer = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        m_layer.setDevicePixelRatio(scale);
    }
    m_layer.fill(Qt::transparent);
    {
        QPainter layer(&m_layer);
        layer.setRenderHint(QPainter::TextAntialiasing);
        layer.translate(-strip.frame.topLeft());
        for (const Cell& cell : strip.cells) {
            if (!cell.rect.intersects(strip.frame))
                continue;
            layer.fillRect(cell.rect, cell.fill);
            for (const Scene::Text& label : cell.labels)
                Scene::paint(layer, label);
        }
        QLinearGradient fade(strip.frame.left(), 0, strip.frame.right(), 0);
        for (const auto& [at, opacity] : RibbonLayout::fadeStops())
            fade.setColorAt(at / RibbonLayout::stripWidth, QColor(0, 0, 0, qRound(255 * opacity)));
        layer.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        layer.fillRect(strip.frame, fade);
    }
    painter.drawImage(strip.frame.topLeft(), m_layer);
}

void RibbonGrid::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QString down = pressed();
    Scene::paint(painter, m_layout.rows, down);
    // Pixels per point of what is painted on: 2 in a picture at scale 2, the screen's ratio on screen.
    const QTransform device = painter.deviceTransform();
    const qreal scale = std::max<qreal>(1, std::hypot(device.m11(), device.m12()));
    for (const Strip& strip : m_layout.strips)
        paintStrip(painter, strip, scale);
    Scene::paint(painter, m_layout.marks, down);
    if (m_layout.nowLine)
        paintNowLine(painter, *m_layout.nowLine, m_layout.nowColour);
    Scene::paint(painter, m_layout.blockPieces, down);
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

void RibbonGrid::changeEvent(QEvent* event)
{
    PlainControls::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        refresh();
}
