#pragma once

#include <QPainterPath>

class QColor;
class QPainter;

struct CornerRadii {
    qreal topLeft = 0;
    qreal topRight = 0;
    qreal bottomRight = 0;
    qreal bottomLeft = 0;

    static constexpr CornerRadii all(qreal radius) { return {radius, radius, radius, radius}; }
    bool operator==(const CornerRadii&) const = default;
};

// Every rounded corner of the panels is a continuous one: the curve eases out of the straight edge
// instead of meeting it at a circle's sudden bend, like a superellipse, and so starts about 1.53 radii
// from the corner. Where a side is too short for that, the corner relaxes towards a circular arc, so a
// radius of half the height gives a true capsule. Radii are limited to half the shorter side.
QPainterPath continuousRect(const QRectF& rect, const CornerRadii& radii);
QPainterPath continuousRect(const QRectF& rect, qreal radius);
QPainterPath continuousCapsule(const QRectF& rect);

// A border of the given width drawn wholly inside the shape above, so it never spills past its edge.
void strokeInside(
    QPainter& painter, const QRectF& rect, const CornerRadii& radii, const QColor& colour, qreal width = 1);
