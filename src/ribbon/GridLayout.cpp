/*
 * Turns the store's rows, shown day, scroll and proposal into lists of shapes, texts and controls
 * with their positions; nothing is painted here. The helpers append to the layout that build()
 * hands them: headers and folded rows go to rows, the day switcher and outlines to marks, the
 * proposed time to blockPieces, and the hour cells to strips. changed() later compares two such
 * layouts and returns the region that differs. The controls' actions keep a plain pointer to the
 * store, so the store must outlive every layout built from it.
 */
#include "ribbon/GridLayout.h"

#include "look/Hanken.h"
#include "look/Symbols.h"
#include "look/Veskaran.h"
#include "model/Store.h"
#include "places/OutsideText.h"
#include "places/Weekday.h"
#include "ribbon/NowLine.h"
#include "ribbon/RibbonTexts.h"

#include <QPainterPath>
#include <algorithm>

namespace {

// time12 and hour12 are the smaller sizes taken when the store's format is twelve().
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

// Built on the first call and shared from then on. The first call must come after the application
// object exists, since Qt needs it for fonts.
const Fonts& fonts()
{
    static const Fonts all;
    return all;
}

// Right edge of the header column: names, details and badges are cut to end here, and the hide
// button ends here too.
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

// Asleep leaves the switch and shares the last return, so a value outside the enum gets a colour
// as well. Without a default label, a compiler can warn when a new phase is not handled.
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

// Pairs with phaseFill: a cell's hour label takes its colour from the same phase as its fill, so a
// new phase needs an entry in both.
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
    GridLayout& layout, Store& store, const Row& row, qreal top, const QDateTime& date, const Palette& palette)
{
    const Fonts& f = fonts();
    const QFont& timeFont = store.format().twelve() ? f.time12 : f.time;
    const QFontMetricsF timeMetrics(timeFont), nameMetrics(f.name);
    const qreal nameHeight = nameMetrics.height();
    const qreal badgeHeight = Scene::lineHeight(f.badge) + 2;
    // The line is as tall as the taller of name and badge, and each is centred in it, so a badge
    // taller than the name does not run into the detail line.
    const qreal nameRow = std::max(nameHeight, badgeHeight);
    const qreal nameBaseline = (nameRow - nameHeight) / 2 + nameMetrics.ascent();
    const qreal stackHeight = nameRow + 1 + Scene::lineHeight(f.detail);

    // Clock and name stand on one baseline, set by whichever reaches higher above it. With a clock
    // ascent of 26 and height of 33, a name baseline of 15 and a stack of 36, the baseline is 26,
    // the clock spans 0 to 33, the stack 11 to 47, and the height to centre is 47.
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
    // A wide clock can use up the column; the room then stops at 0 instead of going negative.
    const qreal room = std::max<qreal>(0, headerRight - stackX);

    // The name is laid out first; the badge gets what is left of the line.
    const QString name = Scene::elided(embedded(row.label), f.name, room);
    const qreal nameWidth = Scene::textWidth(name, f.name);
    layout.rows.append(Scene::text(name, f.name, palette.text, QPointF(stackX, stackTop + nameBaseline)));
    if (const std::optional<DayOff> reason = store.dayOff(row, date)) {
        const RibbonTexts::Badge badge = RibbonTexts::badge(*reason, row, palette);
        const qreal left = stackX + nameWidth + 6;
        // The 12 is the capsule's padding, 6 on each side of the text. When nothing of the text
        // fits, capsule and control are both left out.
        const QString text = Scene::elided(badge.text, f.badge, headerRight - left - 12);
        if (!text.isEmpty()) {
            const QRectF capsule(
                left, stackTop + (nameRow - badgeHeight) / 2, Scene::textWidth(text, f.badge) + 12, badgeHeight);
            layout.rows.append(Scene::Shape{capsule, {}, true, badge.fill});
            layout.rows.append(Scene::textCentred(text, f.badge, badge.textColour, capsule));
            // A tooltip and no action. The row's id in the name keeps the badges of different rows
            // apart.
            layout.controls.append({QStringLiteral("badge:%1").arg(row.id), rectPath(capsule), badge.tooltip});
        }
    }

    const QString detail
        = RibbonTexts::detailLine(embedded(row.abbr(date)), store.date(date, row), store.diff(row, date));
    layout.rows.append(Scene::textAt(
        Scene::elided(detail, f.detail, room), f.detail, palette.mist, QPointF(stackX, stackTop + nameRow + 1)));
}

// Lays out one row's hour cells. All strips share the time axis that starts at dayStart, so h
// counts hours from there and not from the place's own midnight; the local hour is worked out for
// each cell.
void addStrip(GridLayout& layout, Store& store, const Row& row, qreal top, const QDateTime& dayStart, double scroll,
    const Palette& palette)
{
    const Fonts& f = fonts();
    const bool twelve = store.format().twelve();
    const QFont& hourFont = twelve ? f.hour12 : f.hour;
    const qreal midnightHeight = Scene::lineHeight(f.midnight);

    GridLayout::Strip strip;
    strip.rowId = row.id;
    strip.frame = RibbonLayout::stripFrame(top);
    // The minutes by which this row's cells start before the axis hours. With 30, a dayStart of
    // 00:00 UTC and a zone at UTC+5:30, the cell h = 1 starts at 00:30 UTC, which is 06:00 there.
    strip.minute = RibbonLayout::stripMinute(dayStart, row.tz);
    strip.cells.reserve(RibbonLayout::lastHour - RibbonLayout::firstHour + 1);
    // Both ends are included, hence the + 1 in the reserve above.
    for (int h = RibbonLayout::firstHour; h <= RibbonLayout::lastHour; ++h) {
        // Each cell starts on a whole hour of the place's own clock.
        const QDateTime start = dayStart.addSecs(qint64(h) * 3600 - qint64(strip.minute) * 60);
        const QDateTime local = start.toTimeZone(row.tz);
        GridLayout::Cell cell;
        cell.rect = RibbonLayout::cell(h, strip.minute, scroll, top);
        // Asked once, for the cell's start, and used for the whole cell, even if the phase changes
        // within that hour.
        cell.phase = store.phase(row, start, true);
        cell.fill = phaseFill(cell.phase, palette);
        // An invalid local time counts as hour 0 and so takes the midnight branch, where a missing
        // date falls back to weekday 1 and day 1.
        const int hour = local.time().isValid() ? local.time().hour() : 0;
        if (hour == 0) {
            const QDate day = local.date();
            const QString weekdayText = weekdayShortName(day.isValid() ? weekday(day) : 1);
            const QString dayText = QString::number(day.isValid() ? day.day() : 1);
            const QPointF middle = cell.rect.center();
            // Midnight shows two lines that meet at the cell's middle: with the middle at 30 and a
            // line height of 12, the weekday takes 18 to 30 and the day number 30 to 42.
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
void addHiddenRow(GridLayout& layout, Store& store, const Row& row, qreal top, const Palette& palette)
{
    const Fonts& f = fonts();
    const QSizeF symbol = Symbols::size(QStringLiteral("eye.slash"), 12);
    const QString note = RibbonTexts::hiddenNote();
    const QString labelText = embedded(row.label);
    const qreal labelWidth = Scene::textWidth(labelText, f.hiddenLabel);
    const qreal noteWidth = Scene::textWidth(note, f.hiddenNote);
    // The capsule is as wide as its contents, so all are measured first. A symbol of 16, a label
    // of 50 and a note of 40 give 12 + 16 + 8 + 50 + 8 + 40 + 12 = 146. The steps of x below
    // repeat these gaps and must change with them.
    const QRectF capsule(
        Metrics::pad, top, 12 + symbol.width() + 8 + labelWidth + 8 + noteWidth + 12, Metrics::hiddenHeight);
    // Every piece of the capsule carries this id, which ties symbol and texts to the one control.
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
    // The row is captured by value because the action outlives the list that build() took it from.
    layout.controls.append({control, shape, {}, [s, row] { s->toggleHidden(row); }});
}

// Appended after the header, whose name and badge may reach the same right edge and are not
// shortened for the button.
void addHideButton(GridLayout& layout, Store& store, const Row& row, qreal top, const Palette& palette)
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
void addDaySwitcher(GridLayout& layout, Store& store, const Palette& palette)
{
    const Fonts& f = fonts();
    constexpr qreal top = 8, box = 20, spacing = 6;
    const int offset = store.dayOffset();
    const QString day = RibbonTexts::shownDay(offset, store.date(store.shownDay(), store.homeRow()));
    // The minimum width keeps the next-day chevron still while the day's text changes: up to 112
    // wide it stays at pad + 20 + 6 + 112 + 6, and only a longer text pushes it right.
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
        // The offset is read when the action runs, not when the layout was built, so the step back
        // fits the day shown at that moment.
        layout.controls.append({QStringLiteral("today"), rectPath(button), {}, [s] { s->changeDay(-s->dayOffset()); }});
    }
}

// One flag per row in the order of rows, folded rows included, so one index serves both lists.
QList<bool> hiddenFlags(const Store& store, const QList<Row>& rows)
{
    QList<bool> hidden;
    hidden.reserve(rows.size());
    for (const Row& row : rows)
        hidden.append(store.isHidden(row));
    return hidden;
}

// Shared by build() and measure(), so the size asked for in advance matches the one built.
QSizeF gridSize(const QList<bool>& hidden)
{
    return QSizeF(Metrics::panelWidth, RibbonLayout::gridHeight(hidden) + RibbonLayout::overhang);
}
} // namespace

// A solid layout leaves out the hide button and the day switcher. sameAxis is an earlier layout
// whose strips and fairest hour are taken over instead of being worked out again; it must come
// from the same rows, folding, day, scroll and palette, as nothing here checks that.
GridLayout GridLayout::build(
    Store& store, const Palette& palette, bool solid, std::optional<int> hoveredRow, const GridLayout* sameAxis)
{
    const Fonts& f = fonts();
    GridLayout layout;
    const QList<Row> rows = store.rows();
    const QList<bool> hidden = hiddenFlags(store, rows);
    layout.rowsHeight = Metrics::rowsHeight(hidden);
    layout.gridHeight = RibbonLayout::gridHeight(hidden);
    layout.size = gridSize(hidden);
    layout.rowTops = RibbonLayout::rowTops(hidden);

    // The headers show the focused time, while the strips hang on the start of the day; moving the
    // focus within a day changes only the former, which is what makes sameAxis possible.
    const QDateTime date = store.focus();
    const QDateTime dayStart = store.dayStart();
    const double scroll = store.scroll();
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        const qreal top = layout.rowTops[i];
        // Folded rows are listed too, which keeps rowIds in step with rowTops. The strips hold
        // shown rows only, so a strip is found by its rowId and not by the row's index.
        layout.rowIds.append(row.id);
        if (hidden[i]) {
            addHiddenRow(layout, store, row, top, palette);
            continue;
        }
        addHeader(layout, store, row, top, date, palette);
        if (!sameAxis)
            addStrip(layout, store, row, top, dayStart, scroll, palette);
        // With no hovered row the optional is empty and equals no id, so no button is added.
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
    // Taken from the same layout as the strips, so the outline and the cells under it agree.
    const int fair = sameAxis ? sameAxis->fair : store.fairestCol();
    layout.fair = fair;
    const bool fairShown = store.columns().contains(fair);
    // A proposal takes the label away, but the outline below stays, dimmed to 0.45.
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

    // Left empty on any other day. The line and its colour stay out of marks, so changed() has to
    // compare them separately.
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
        // Padding of 8 at each side and 2 above and below. A range 60 wide gives a capsule of 76,
        // which with its centre at 300 starts at 262.
        const QSizeF label(Scene::textWidth(range, f.range) + 16, Scene::lineHeight(f.range) + 4);
        const QRectF capsule(
            layout.block->labelCentre - label.width() / 2, layout.block->labelTop, label.width(), label.height());
        layout.blockPieces.append(Scene::Shape{capsule, {}, true, palette.selected});
        layout.blockPieces.append(Scene::textCentred(range, f.range, Qt::white, capsule));
    }
    return layout;
}

// The size build() would give, from the row flags alone, without laying out any text.
QSizeF GridLayout::measure(const Store& store)
{
    return gridSize(hiddenFlags(store, store.rows()));
}

// The region to repaint when after replaces before. Only what is drawn counts: a control whose
// action or tooltip alone differs adds nothing.
QRegion GridLayout::changed(const GridLayout& before, const GridLayout& after)
{
    QRegion region = Scene::changed(before.rows, after.rows);
    region += Scene::changed(before.marks, after.marks);
    region += Scene::changed(before.blockPieces, after.blockPieces);
    if (before.nowLine != after.nowLine || before.nowColour != after.nowColour) {
        // Both places are needed, the old one to clear the line and the new one to draw it.
        // toAlignedRect rounds outwards, so partly covered pixels are included.
        for (const auto& line : {before.nowLine, after.nowLine}) {
            if (line)
                region += NowLine::bounds(*line).toAlignedRect();
        }
    }
    // Strips are paired by index up to the longer list; one without a partner counts as changed,
    // as when a row is folded or shown again.
    const qsizetype strips = std::max(before.strips.size(), after.strips.size());
    for (qsizetype i = 0; i < strips; ++i) {
        const Strip* a = i < before.strips.size() ? &before.strips[i] : nullptr;
        const Strip* b = i < after.strips.size() ? &after.strips[i] : nullptr;
        if (a && b && sameStrip(*a, *b))
            continue;
        // Old and new frame both, since the strip may have moved.
        for (const Strip* strip : {a, b}) {
            if (strip)
                region += strip->frame.toAlignedRect();
        }
    }
    return region;
}

// Compares looks only: rowId, minute and phase are ignored, because a difference in them matters
// here only once it shows in a position, colour or label. Scrolling moves the cell rectangles and
// so marks the whole strip as changed.
bool GridLayout::sameStrip(const Strip& a, const Strip& b)
{
    if (a.frame != b.frame || a.cells.size() != b.cells.size())
        return false;
    for (qsizetype i = 0; i < a.cells.size(); ++i) {
        const Cell& x = a.cells[i];
        const Cell& y = b.cells[i];
        if (x.rect != y.rect || x.fill != y.fill || x.labels.size() != y.labels.size())
            return false;
        for (qsizetype j = 0; j < x.labels.size(); ++j) {
            const Scene::Text& s = x.labels[j];
            const Scene::Text& t = y.labels[j];
            // Anything else about a label that cells begin to vary must be added here, or its
            // change would not be repainted.
            if (s.text != t.text || s.colour != t.colour || s.baseline != t.baseline || s.font != t.font)
                return false;
        }
    }
    return true;
}
