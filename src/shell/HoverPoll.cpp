/*
 * Decides from one pointer position per tick when the ears open or fold. tick tests the notch zone
 * while folded and the ears zone while expanded, counting consecutive ticks in dwell or away; a
 * missing position leaves both counters alone.
 */
#include "shell/HoverPoll.h"

QRectF HoverPoll::notchZone(const QRectF& notch)
{
    return notch.adjusted(-8, -6, 8, 2);
}

QRectF HoverPoll::earsZone(const QRectF& capFrame)
{
    return capFrame.adjusted(-16, -16, 16, 16);
}

bool HoverPoll::contains(const QRectF& zone, const QPointF& p)
{
    return p.x() >= zone.left() && p.x() < zone.right() && p.y() > zone.top() && p.y() <= zone.bottom();
}

HoverPoll::Step HoverPoll::tick(
    const std::optional<QPointF>& pointer, bool expanded, bool open, const QRectF& notchZone, const QRectF& earsZone)
{
    if (!pointer)
        return Step::none;
    if (expanded) {
        if (open)
            return Step::none;
        if (contains(earsZone, *pointer)) {
            away = 0;
            return Step::none;
        }
        // The counter is not cleared at the limit, so each further tick away answers collapse
        // again until the pointer returns or reset() is called.
        return ++away >= awayTicks ? Step::collapse : Step::none;
    }
    if (!contains(notchZone, *pointer)) {
        dwell = 0;
        return Step::none;
    }
    return ++dwell >= dwellTicks ? Step::expand : Step::none;
}
