#include "look/ContinuousRect.h"

#include <QColor>
#include <QPainter>
#include <QPen>
#include <algorithm>
#include <array>

namespace {
// A corner as three cubic segments from the incoming edge to the outgoing one. Points are in radii:
// x back along the incoming edge from the corner, y along the outgoing edge.
using Corner = std::array<QPointF, 10>;

// How far a fully continuous corner reaches along each edge, in radii.
constexpr qreal reach = 1.52866483;

constexpr Corner continuous{
    QPointF(reach, 0),
    QPointF(1.08849323, 0),
    QPointF(0.86840689, 0),
    QPointF(0.63149399, 0.07491100),
    QPointF(0.37282392, 0.16905899),
    QPointF(0.16906013, 0.37282401),
    QPointF(0.07491176, 0.63149399),
    QPointF(0, 0.86840701),
    QPointF(0, 1.08849299),
    QPointF(0, reach),
};

// A quarter circle as one cubic, cut in three so that it blends point for point with the corner above.
Corner circular()
{
    constexpr qreal k = 0.55228475;
    const std::array<QPointF, 4> arc{QPointF(1, 0), QPointF(1 - k, 0), QPointF(0, 1 - k), QPointF(0, 1)};
    auto split = [](const std::array<QPointF, 4>& c, qreal t) {
        const QPointF ab = c[0] + (c[1] - c[0]) * t, bc = c[1] + (c[2] - c[1]) * t, cd = c[2] + (c[3] - c[2]) * t;
        const QPointF abc = ab + (bc - ab) * t, bcd = bc + (cd - bc) * t;
        const QPointF mid = abc + (bcd - abc) * t;
        return std::pair{std::array{c[0], ab, abc, mid}, std::array{mid, bcd, cd, c[3]}};
    };
    constexpr qreal first = 0.3;
    const auto [head, rest] = split(arc, first);
    const auto [middle, tail] = split(rest, (1 - 2 * first) / (1 - first));
    return {head[0], head[1], head[2], head[3], middle[1], middle[2], middle[3], tail[1], tail[2], tail[3]};
}

// Adds one corner at `corner`; `back` points along the incoming edge away from it, `on` along the outgoing one.
void addCorner(QPainterPath& path, QPointF corner, QPointF back, QPointF on, qreal radius, qreal half, bool first)
{
    const qreal r = std::clamp(radius, 0.0, half);
    if (r <= 0) {
        if (first)
            path.moveTo(corner);
        else
            path.lineTo(corner);
        return;
    }
    // 1 when the sides leave room for the whole continuous reach, falling to 0 (a circular arc) as they shrink.
    const qreal smooth = std::clamp((half / r - 1) / (reach - 1), 0.0, 1.0);
    static const Corner arc = circular();
    auto at = [&](int i) {
        const QPointF p = arc[i] * (1 - smooth) + continuous[i] * smooth;
        return corner + back * (p.x() * r) + on * (p.y() * r);
    };
    if (first)
        path.moveTo(at(0));
    else
        path.lineTo(at(0));
    for (int i = 1; i < 10; i += 3)
        path.cubicTo(at(i), at(i + 1), at(i + 2));
}
} // namespace

QPainterPath continuousRect(const QRectF& rect, const CornerRadii& radii)
{
    QPainterPath path;
    const QRectF r = rect.normalized();
    if (r.isEmpty())
        return path;
    const qreal half = std::min(r.width(), r.height()) / 2;
    addCorner(path, r.topLeft(), QPointF(0, 1), QPointF(1, 0), radii.topLeft, half, true);
    addCorner(path, r.topRight(), QPointF(-1, 0), QPointF(0, 1), radii.topRight, half, false);
    addCorner(path, r.bottomRight(), QPointF(0, -1), QPointF(-1, 0), radii.bottomRight, half, false);
    addCorner(path, r.bottomLeft(), QPointF(1, 0), QPointF(0, -1), radii.bottomLeft, half, false);
    path.closeSubpath();
    return path;
}

QPainterPath continuousRect(const QRectF& rect, qreal radius)
{
    return continuousRect(rect, CornerRadii::all(radius));
}

QPainterPath continuousCapsule(const QRectF& rect)
{
    return continuousRect(rect, std::min(rect.width(), rect.height()) / 2);
}

void strokeInside(QPainter& painter, const QRectF& rect, const CornerRadii& radii, const QColor& colour, qreal width)
{
    const qreal in = width / 2;
    auto less = [in](qreal radius) { return std::max(0.0, radius - in); };
    const CornerRadii inner{less(radii.topLeft), less(radii.topRight), less(radii.bottomRight), less(radii.bottomLeft)};
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colour, width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(continuousRect(rect.adjusted(in, in, -in, -in), inner));
    painter.restore();
}
