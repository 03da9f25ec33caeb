/*
 * Turns hours, row states and the rolling view's scroll into panel rectangles, and a pointer
 * position back into a column. Nothing is kept between calls, so one layout needs the same scroll
 * passed throughout, or its strips and marks drift apart. Only hoverColumn reads the store.
 */
#include "ribbon/RibbonLayout.h"

#include "model/Store.h"

#include <cmath>

QList<qreal> RibbonLayout::rowTops(const QList<bool>& hidden)
{
    QList<qreal> tops;
    tops.reserve(hidden.size());
    qreal y = Metrics::top;
    for (bool folded : hidden) {
        tops.append(y);
        y += (folded ? Metrics::hiddenHeight : Metrics::rowHeight) + Metrics::rowGap;
    }
    return tops;
}

qreal RibbonLayout::gridHeight(const QList<bool>& hidden)
{
    return Metrics::top + Metrics::rowsHeight(hidden);
}

int RibbonLayout::stripMinute(const QDateTime& dayStart, const QTimeZone& zone)
{
    // Read once, at the day's start: midnight at UTC is 05:30 in a zone at +5:30, which gives 30.
    return dayStart.toTimeZone(zone).time().minute();
}

qreal RibbonLayout::stripOrigin(int minute, double scroll)
{
    // At minute 30 and scroll 0.25, hour −2 starts 2.75 pitches left of the bleed's inner edge, so
    // hour 0 starts 0.75 pitch left of it.
    return (firstHour - (minute / 60.0 + scroll)) * Metrics::pitch + Metrics::bleed;
}

QRectF RibbonLayout::stripFrame(qreal rowTop)
{
    return {stripX, rowTop + (Metrics::rowHeight - Metrics::cellHeight) / 2, stripWidth, Metrics::cellHeight};
}

QRectF RibbonLayout::cell(int hour, int minute, double scroll, qreal rowTop)
{
    const QRectF strip = stripFrame(rowTop);
    const qreal x = strip.left() + stripOrigin(minute, scroll) + (hour - firstHour) * Metrics::pitch;
    return {x, strip.top(), Metrics::cell, Metrics::cellHeight};
}

QList<QPair<qreal, qreal>> RibbonLayout::fadeStops()
{
    // The stops mirror each other (21 and 865, 42 and 844) and end at 886, so a change of
    // stripWidth needs new numbers here.
    return {{0, 0}, {21, 0.1}, {42, 0.45}, {60, 1}, {826, 1}, {844, 0.45}, {865, 0.1}, {886, 0}};
}

double RibbonLayout::hourValue(const QDateTime& dayStart, const QDateTime& moment)
{
    // Elapsed time, not clock time: a moment 90 minutes before the day start gives −1.5.
    return double(dayStart.msecsTo(moment)) / 3.6e6;
}

QRectF RibbonLayout::fairestLabel(int fair, double scroll, qreal textHeight)
{
    const qreal centre = shift(scroll) + (fair + 0.5) * Metrics::pitch + Metrics::gridX;
    return {centre - 40, 14, 80, textHeight};
}

QRectF RibbonLayout::fairestOutline(int fair, double scroll, qreal rowsHeight)
{
    return {shift(scroll) + fair * Metrics::pitch + Metrics::gridX - 2, Metrics::top - 6, Metrics::cell + 4,
        rowsHeight + 12};
}

QRectF RibbonLayout::hoverOutline(int col, double scroll, qreal rowsHeight)
{
    return {
        shift(scroll) + col * Metrics::pitch + Metrics::gridX - 1, Metrics::top - 2, Metrics::cell + 2, rowsHeight + 4};
}

RibbonLayout::Block RibbonLayout::block(double startHour, int minutes, double scroll, qreal rowsHeight)
{
    const qreal x0 = Metrics::x(startHour);
    const qreal x1 = Metrics::x(startHour + minutes / 60.0);
    const qreal off = shift(scroll);
    return {QRectF(x0 - 2 + off, Metrics::top - 4, x1 - x0 + 4, rowsHeight + 8), (x0 + x1) / 2 + off, 12};
}

QRectF RibbonLayout::nowLine(double hour, double scroll, qreal rowsHeight)
{
    // Rounding down keeps the fraction between 0 and 1 before column 0 too: −0.25 becomes column
    // −1 and 0.75 of its cell.
    const double whole = std::floor(hour);
    const qreal x = Metrics::gridX + Metrics::pitch * whole + Metrics::cell * (hour - whole) + shift(scroll);
    return {x - 1, Metrics::top - 8, 2, rowsHeight + 16};
}

std::optional<RibbonLayout::ColumnPoint> RibbonLayout::columnPoint(qreal x, double scroll)
{
    const qreal offset = x - Metrics::gridX;
    // Asked this way round, a point that is not a number lies over no column.
    if (!(offset >= 0 && offset < Metrics::gridWidth))
        return std::nullopt;
    // The columns are drawn shifted left, so the scroll is added back: two pitches in at scroll
    // 0.25 is hour 2.25.
    return ColumnPoint{offset, offset / Metrics::pitch + scroll};
}

std::optional<int> RibbonLayout::hoverColumn(const Store& store, QPointF point, qreal gridHeight)
{
    const std::optional<ColumnPoint> at = columnPoint(point.x(), store.scroll());
    const bool inside = point.x() >= 0 && point.x() < Metrics::panelWidth && point.y() >= 0 && point.y() < gridHeight;
    if (!inside || !at || point.y() <= 32)
        return std::nullopt;
    return store.column(at->offset, Metrics::pitch);
}
