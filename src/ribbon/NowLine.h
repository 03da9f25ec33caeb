#pragma once

#include <QColor>
#include <QRectF>

class QPainter;

// The line that marks the present moment over every row, with the soft glow round it. Where it goes is
// RibbonLayout::nowLine; this is how it looks.
namespace NowLine {

// How far the glow spreads from the line's middle and from the middles of its round ends, in points.
inline constexpr qreal glowReach = 7;

// All that painting the line touches: the line with its glow, and a point more for the smoothing.
QRectF bounds(const QRectF& line);
// The glow first, then the line over it, in one colour; scale: pixels per point of the device.
void paint(QPainter& painter, const QRectF& line, const QColor& colour, qreal scale);

} // namespace NowLine
