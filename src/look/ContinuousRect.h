#pragma once

#include <QPainterPath>

class QBrush;
class QColor;
class QImage;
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

// Copies a picture onto the painter's device with its top-left corner on the device pixel origin,
// pixel for pixel, whatever the painter's scale.
void drawOnDevice(QPainter& painter, QPoint origin, const QImage& picture);

// Makes the corners that the shape above rounds off transparent, edge pixels in proportion.
void clearContinuousCorners(QPainter& painter, const QRectF& rect, const CornerRadii& radii);

// The shape above filled. Only the corners are drawn as curves; the rest goes as plain rectangles,
// which keeps tall panels and outlines cheap to paint.
void fillContinuous(QPainter& painter, const QRectF& rect, const CornerRadii& radii, const QBrush& brush);

// A border of the given width drawn wholly inside the shape above, so it never spills past its edge.
void strokeInside(
    QPainter& painter, const QRectF& rect, const CornerRadii& radii, const QColor& colour, qreal width = 1);

// A rectangle filled like QPainter::fillRect. Qt shares out a fill with many scanlines among threads,
// which costs a narrow, tall one more than it gains; such a fill goes in bands on this thread instead.
void fillRectInBands(QPainter& painter, const QRectF& rect, const QBrush& brush);
