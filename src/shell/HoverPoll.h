#pragma once

#include <QPointF>
#include <QRectF>
#include <optional>

// The hover poll as a state machine fed one pointer position per tick: the ears open after the pointer
// rests on the notch for three ticks in a row and fold after it stays away from them for eight.
// Coordinates are Qt's logical ones, y downwards, as the pointer source gives them.
class HoverPoll {
public:
    enum class Step { none, expand, collapse };

    static constexpr int dwellTicks = 3;
    static constexpr int awayTicks = 8;
    static constexpr int intervalMs = 40;

    // The notch 8 wider on each side, 2 deeper and 6 taller above its top edge.
    static QRectF notchZone(const QRectF& notch);
    // The notch window grown by 16 on every side.
    static QRectF earsZone(const QRectF& capFrame);
    // Inside from the left edge on and before the right one; below the top edge and down to the bottom one
    // inclusive, which is where a pointer that sits 6 above the notch's top stops counting and one 2 below
    // its bottom still counts.
    static bool contains(const QRectF& zone, const QPointF& p);

    // One tick: expanded and open are the shell's wanted states. With the panel open nothing changes.
    Step tick(const std::optional<QPointF>& pointer, bool expanded, bool open, const QRectF& notchZone,
        const QRectF& earsZone);

    void reset()
    {
        dwell = 0;
        away = 0;
    }

    int dwell = 0;
    int away = 0;
};
