#pragma once

#include "look/Metrics.h"

#include <QDateTime>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QTimeZone>
#include <optional>

class Store;

// Where the ribbon's grid puts things, in panel coordinates, from the store's values and Metrics alone.
// The grid area starts at the panel's top-left corner; everything tied to a column moves left by the
// rolling view's scroll.
namespace RibbonLayout {

// Each strip draws the hours −2 … 26: the day's 24 and a few more under the fading bleed on each side.
inline constexpr int firstHour = -2;
inline constexpr int lastHour = 26;
inline constexpr qreal stripX = Metrics::gridX - Metrics::bleed; // 282
inline constexpr qreal stripWidth = Metrics::gridWidth + 2 * Metrics::bleed; // 886
// The marks over the grid hang below the last row (the now line 8 points, with its glow a little more), into
// the space above the proposal bar; the grid's widget covers that space so that nothing of them is cut.
inline constexpr qreal overhang = 18;

// The horizontal shift of everything tied to a column: the part of the current hour already past.
constexpr qreal shift(double scroll)
{
    return -scroll * Metrics::pitch;
}

// Top edge of each row, in display order; true marks a folded row.
QList<qreal> rowTops(const QList<bool>& hidden);
// The grid area proper: the rows under their top padding. The hover tracking covers exactly this.
qreal gridHeight(const QList<bool>& hidden);

// The minute of the day start on a row's clock: 0 for a whole-hour difference, 30 or 45 for the zones
// whose offset from home's has half or quarter hours. Its cells start at its own whole hours.
int stripMinute(const QDateTime& dayStart, const QTimeZone& zone);
// Offset of the cell of hour −2 from the strip's left edge.
qreal stripOrigin(int minute, double scroll);
// The strip of a row, in which its cells are clipped and faded.
QRectF stripFrame(qreal rowTop);
// The cell of hour h of a row, before clipping to the strip.
QRectF cell(int hour, int minute, double scroll, qreal rowTop);
// Opacity of the strip's edge fade, by position in points from its left edge, as gradient stops.
QList<QPair<qreal, qreal>> fadeStops();

// Hours of a moment from column 0; negative before it, above 24 past the strip's day.
double hourValue(const QDateTime& dayStart, const QDateTime& moment);

// The "FAIREST" label's frame: 80 points wide, centred over the column, as tall as the text.
QRectF fairestLabel(int fair, double scroll, qreal textHeight);
// The outline of the fairest column: 2 wider than the cell each side, 6 above the first row and below the last.
QRectF fairestOutline(int fair, double scroll, qreal rowsHeight);
// The outline of the hovered column: 1 wider each side, 2 above and below.
QRectF hoverOutline(int col, double scroll, qreal rowsHeight);

// The proposed meeting's box over every row, and its label's place.
struct Block {
    QRectF box;
    qreal labelCentre = 0; // x of the label's middle
    qreal labelTop = 12;

    bool operator==(const Block&) const = default;
};
Block block(double startHour, int minutes, double scroll, qreal rowsHeight);

// The now line: 2 points wide, 8 above the first row to 8 below the last. No clamping: the hour's
// minutes spread over the cell like the strips' do.
QRectF nowLine(double hour, double scroll, qreal rowsHeight);

// A panel x over the hour columns: how far right of hour 0's left edge it lies, and the hour of the time
// axis under it (the columns count from the axis's start, moved on by the rolling view's scroll).
struct ColumnPoint {
    qreal offset = 0;
    double hour = 0;

    bool operator==(const ColumnPoint&) const = default;
};
// Only over the 24 columns as they lie before the scroll shift, from hour 0's left edge up to but not
// including hour 24's; none left or right of them. The pointer's hover and the grid's mouse both read the
// columns through this, each with its own rule for how high the columns reach.
std::optional<ColumnPoint> columnPoint(qreal x, double scroll);

// The column under the pointer at a point of the grid area, or none: only over the 24 columns (before the
// scroll shift) and below the top 32 points of the grid area.
std::optional<int> hoverColumn(const Store& store, QPointF point, qreal gridHeight);

} // namespace RibbonLayout
