#include "look/ContinuousRect.h"

#include <QBrush>
#include <QColor>
#include <QHash>
#include <QPainter>
#include <QPen>
#include <QtMath>
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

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

namespace {

// Pixels per point when the painter only scales, evenly, and moves; 0 when it turns or shears.
qreal evenScale(const QPainter& painter)
{
    const QTransform t = painter.deviceTransform();
    if (t.type() > QTransform::TxScale || t.m11() <= 0 || !qFuzzyCompare(t.m11(), t.m22()))
        return 0;
    return t.m11();
}

// Where points fall on the device's pixel grid.
struct Grid {
    qreal scale;
    qreal dx;
    qreal dy;

    explicit Grid(const QPainter& painter)
        : scale(evenScale(painter))
        , dx(painter.deviceTransform().dx())
        , dy(painter.deviceTransform().dy())
    {
    }
    qreal upX(qreal x) const { return (std::ceil(x * scale + dx - 1e-6) - dx) / scale; }
    qreal downX(qreal x) const { return (std::floor(x * scale + dx + 1e-6) - dx) / scale; }
    qreal upY(qreal y) const { return (std::ceil(y * scale + dy - 1e-6) - dy) / scale; }
    qreal downY(qreal y) const { return (std::floor(y * scale + dy + 1e-6) - dy) / scale; }
};

// The four corners in the order continuousRect draws them: the corner, the way back along the edge
// coming into it, the way on along the edge leaving it.
struct CornerFrame {
    QPointF at;
    QPointF back;
    QPointF on;
    qreal radius;
};

std::array<CornerFrame, 4> cornerFrames(const QRectF& r, const CornerRadii& radii)
{
    return {{{r.topLeft(), QPointF(0, 1), QPointF(1, 0), radii.topLeft},
        {r.topRight(), QPointF(-1, 0), QPointF(0, 1), radii.topRight},
        {r.bottomRight(), QPointF(0, -1), QPointF(-1, 0), radii.bottomRight},
        {r.bottomLeft(), QPointF(1, 0), QPointF(0, -1), radii.bottomLeft}}};
}

// The split of a shape into four corner boxes, on the pixel grid, and the straight parts between them.
struct Split {
    qreal left, top, right, bottom; // the inner edges of the corner boxes
    // Distance from each corner to its box's inner edges: along the way back, then along the way on.
    std::array<std::pair<qreal, qreal>, 4> reach;
};

std::optional<Split> split(const QRectF& r, const CornerRadii& radii, const Grid& grid, qreal least)
{
    if (grid.scale <= 0 || r.isEmpty())
        return std::nullopt;
    const qreal half = std::min(r.width(), r.height()) / 2;
    qreal k = least;
    for (qreal radius : {radii.topLeft, radii.topRight, radii.bottomRight, radii.bottomLeft})
        k = std::max(k, std::clamp(radius, 0.0, half) * reach);
    Split s{grid.upX(r.left() + k), grid.upY(r.top() + k), grid.downX(r.right() - k), grid.downY(r.bottom() - k), {}};
    if (!(s.left < s.right && s.top < s.bottom))
        return std::nullopt;
    const qreal l = s.left - r.left(), t = s.top - r.top(), rr = r.right() - s.right, b = r.bottom() - s.bottom;
    s.reach = {{{t, l}, {rr, t}, {b, rr}, {l, b}}};
    return s;
}

// Paints a small piece of a shape (a corner) filled, or stroked when width is above 0, from a picture of it
// made once. Qt fills curves with antialiasing slowly on a dense device, handing each tall enough run of
// scanlines to other threads, while the same few corners come back on every paint; a picture is a plain
// copy. The picture sits on the device's pixels exactly, so it looks as the piece drawn directly would.
void paintPiece(QPainter& painter, const QPainterPath& piece, const QColor& colour, qreal width = 0)
{
    const QTransform device = painter.deviceTransform();
    const QPainterPath onDevice = device.map(piece);
    const qreal scale = evenScale(painter);
    // Room for the pen's half beyond the outline, and for the antialiased edge.
    const qreal margin = 1 + width * scale / 2;
    const QRectF bounds = onDevice.controlPointRect().adjusted(-margin, -margin, margin, margin);
    const QPoint origin(qFloor(bounds.left()), qFloor(bounds.top()));
    const QSize size(qCeil(bounds.right()) - origin.x(), qCeil(bounds.bottom()) - origin.y());
    if (scale <= 0 || size.width() > 128 || size.height() > 128) {
        if (width > 0) {
            painter.strokePath(piece, QPen(colour, width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
        } else {
            painter.fillPath(piece, colour);
        }
        return;
    }

    QString key = QString::number(colour.rgba64(), 16) + u'/' + QString::number(qRound(width * scale * 64)) + u'/';
    for (int i = 0; i < onDevice.elementCount(); ++i) {
        const QPainterPath::Element e = onDevice.elementAt(i);
        key += QString::number(int(e.type)) + u',' + QString::number(qRound((e.x - origin.x()) * 64)) + u','
            + QString::number(qRound((e.y - origin.y()) * 64)) + u';';
    }
    static QHash<QString, QImage> pictures;
    auto found = pictures.constFind(key);
    if (found == pictures.constEnd()) {
        if (pictures.size() >= 512)
            pictures.clear();
        QImage picture(size, QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::transparent);
        {
            QPainter p(&picture);
            p.setRenderHint(QPainter::Antialiasing);
            p.translate(-origin.x(), -origin.y());
            if (width > 0)
                p.strokePath(onDevice, QPen(colour, width * scale, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
            else
                p.fillPath(onDevice, colour);
        }
        found = pictures.insert(key, picture);
    }
    drawOnDevice(painter, origin, *found);
}

void slowStrokeInside(
    QPainter& painter, const QRectF& rect, const CornerRadii& radii, const QColor& colour, qreal width)
{
    const qreal in = width / 2;
    auto less = [in](qreal radius) { return std::max(0.0, radius - in); };
    const CornerRadii inner{less(radii.topLeft), less(radii.topRight), less(radii.bottomRight), less(radii.bottomLeft)};
    painter.setPen(QPen(colour, width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(continuousRect(rect.adjusted(in, in, -in, -in), inner));
}

} // namespace

void drawOnDevice(QPainter& painter, QPoint origin, const QImage& picture)
{
    // Undo the device's own scale for the copy, so the picture lands pixel for pixel.
    const QTransform world = painter.worldTransform();
    const QTransform toDevice = world.inverted() * painter.deviceTransform();
    painter.setWorldTransform(toDevice.inverted());
    painter.drawImage(QPointF(origin), picture);
    painter.setWorldTransform(world);
}

void clearContinuousCorners(QPainter& painter, const QRectF& rect, const CornerRadii& radii)
{
    const QRectF r = rect.normalized();
    if (r.isEmpty())
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Taking away what an opaque piece covers clears it, edge pixels in proportion.
    painter.setCompositionMode(QPainter::CompositionMode_DestinationOut);
    const qreal half = std::min(r.width(), r.height()) / 2;
    for (const CornerFrame& c : cornerFrames(r, radii)) {
        if (c.radius <= 0)
            continue;
        QPainterPath bit;
        bit.moveTo(c.at);
        addCorner(bit, c.at, c.back, c.on, c.radius, half, false);
        bit.closeSubpath();
        paintPiece(painter, bit, Qt::black);
    }
    painter.restore();
}

void fillRectInBands(QPainter& painter, const QRectF& rect, const QBrush& brush)
{
    // Qt threads a fill from about 96 scanlines on.
    constexpr qreal bandRows = 88, wideEnough = 512;
    const Grid grid(painter);
    const QRectF r = rect.normalized();
    if (grid.scale <= 0 || r.width() * grid.scale >= wideEnough || r.height() * grid.scale <= bandRows) {
        painter.fillRect(r, brush);
        return;
    }
    qreal top = r.top();
    while (top < r.bottom()) {
        const qreal next = std::min(r.bottom(), grid.downY(top + bandRows / grid.scale));
        const qreal bottom = next > top ? next : r.bottom();
        painter.fillRect(QRectF(r.left(), top, r.width(), bottom - top), brush);
        top = bottom;
    }
}

void fillContinuous(QPainter& painter, const QRectF& rect, const CornerRadii& radii, const QBrush& brush)
{
    const QRectF r = rect.normalized();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const std::optional<Split> parts = split(r, radii, Grid(painter), 0);
    if (!parts) {
        painter.fillPath(continuousRect(r, radii), brush);
        painter.restore();
        return;
    }
    fillRectInBands(painter, QRectF(r.left(), parts->top, r.width(), parts->bottom - parts->top), brush);
    painter.fillRect(QRectF(parts->left, r.top(), parts->right - parts->left, parts->top - r.top()), brush);
    painter.fillRect(QRectF(parts->left, parts->bottom, parts->right - parts->left, r.bottom() - parts->bottom), brush);
    const qreal half = std::min(r.width(), r.height()) / 2;
    const auto frames = cornerFrames(r, radii);
    for (size_t i = 0; i < frames.size(); ++i) {
        const CornerFrame& c = frames[i];
        const auto [alongBack, alongOn] = parts->reach[i];
        QPainterPath piece;
        piece.moveTo(c.at + c.back * alongBack + c.on * alongOn);
        piece.lineTo(c.at + c.back * alongBack);
        addCorner(piece, c.at, c.back, c.on, c.radius, half, false);
        piece.lineTo(c.at + c.on * alongOn);
        piece.closeSubpath();
        if (brush.style() == Qt::SolidPattern && brush.transform().isIdentity())
            paintPiece(painter, piece, brush.color());
        else
            painter.fillPath(piece, brush);
    }
    painter.restore();
}

void strokeInside(QPainter& painter, const QRectF& rect, const CornerRadii& radii, const QColor& colour, qreal width)
{
    const QRectF r = rect.normalized();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const std::optional<Split> parts = split(r, radii, Grid(painter), width);
    if (!parts || width <= 0) {
        slowStrokeInside(painter, r, radii, colour, width);
        painter.restore();
        return;
    }
    // The straight runs of the border as rectangles, the corners as strokes of their own that end, flat,
    // exactly where the runs begin.
    const qreal spanX = parts->right - parts->left, spanY = parts->bottom - parts->top;
    painter.fillRect(QRectF(parts->left, r.top(), spanX, width), colour);
    painter.fillRect(QRectF(parts->left, r.bottom() - width, spanX, width), colour);
    fillRectInBands(painter, QRectF(r.left(), parts->top, width, spanY), colour);
    fillRectInBands(painter, QRectF(r.right() - width, parts->top, width, spanY), colour);

    const qreal in = width / 2;
    const QRectF inset = r.adjusted(in, in, -in, -in);
    const qreal half = std::min(inset.width(), inset.height()) / 2;
    const auto frames = cornerFrames(r, radii);
    for (size_t i = 0; i < frames.size(); ++i) {
        const CornerFrame& c = frames[i];
        const auto [alongBack, alongOn] = parts->reach[i];
        const QPointF corner = c.at + (c.back + c.on) * in;
        QPainterPath piece;
        piece.moveTo(corner + c.back * (alongBack - in));
        addCorner(piece, corner, c.back, c.on, std::max(0.0, c.radius - in), half, false);
        piece.lineTo(corner + c.on * (alongOn - in));
        paintPiece(painter, piece, colour, width);
    }
    painter.restore();
}
