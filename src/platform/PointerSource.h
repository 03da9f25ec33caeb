#pragma once

#include <QPointF>
#include <optional>

// Where the pointer is, in Qt's logical coordinates on the screen it is over, the unit of every window and zone
// it is compared with; read on every tick of the hover poll, so it must cost one query and nothing else.
// Nothing when no display answers.
class PointerSource {
public:
    virtual ~PointerSource() = default;
    virtual std::optional<QPointF> position() = 0;
    // Asked of the display at this moment, in order with the events already delivered.
    virtual std::optional<QPointF> current() = 0;
};
