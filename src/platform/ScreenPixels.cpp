/*
 * Converts a point in two steps: pick one screen by squared distance, then scale the point's
 * offset from that screen's corner. Both functions work on their arguments alone and keep no
 * state.
 */
#include "platform/ScreenPixels.h"

#include <limits>

namespace ScreenPixels {

namespace {
// Squared distance from the point to the nearest pixel of the rectangle; 0 inside.
qint64 distance(const QRect& r, QPoint p)
{
    // QRect's right() is left + width - 1, so with left 0 and width 100, x = 99 gives 0 and x =
    // 100 gives 1.
    const qint64 dx = p.x() < r.left() ? r.left() - p.x() : p.x() > r.right() ? p.x() - r.right() : 0;
    const qint64 dy = p.y() < r.top() ? r.top() - p.y() : p.y() > r.bottom() ? p.y() - r.bottom() : 0;
    return dx * dx + dy * dy;
}
} // namespace

std::optional<qsizetype> screenAt(const QList<Screen>& screens, QPoint device)
{
    std::optional<qsizetype> nearest;
    qint64 best = std::numeric_limits<qint64>::max();
    for (qsizetype i = 0; i < screens.size(); ++i) {
        if (screens[i].device.isEmpty())
            continue;
        const qint64 d = distance(screens[i].device, device);
        if (d == 0)
            return i;
        // Strictly less, so of two equally near screens the earlier one wins.
        if (d < best) {
            best = d;
            nearest = i;
        }
    }
    return nearest;
}

QPointF toLogical(const QList<Screen>& screens, QPoint device)
{
    const std::optional<qsizetype> at = screenAt(screens, device);
    if (!at)
        return device;
    const Screen& s = screens[*at];
    const qreal ratio = s.ratio > 0 ? s.ratio : 1;
    // With device corner (1920, 0), logical origin (1920, 0) and ratio 2, the point (2120, 100)
    // becomes (2020, 50).
    return QPointF(s.logicalOrigin) + QPointF(device - s.device.topLeft()) / ratio;
}

} // namespace ScreenPixels
