#pragma once

#include <QList>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <optional>

// Where the X server's device pixels meet Qt's logical coordinates, the one place the two units are converted.
// Qt keeps each screen's top-left corner where the device pixels put it and divides only the distances inside a
// screen by that screen's factor, so screens of different factors can leave gaps or overlap in logical
// coordinates: a point is converted on the screen it falls on.
namespace ScreenPixels {

struct Screen {
    QRect device; // in device pixels, root-window coordinates
    QPoint logicalOrigin; // its top-left corner in Qt's coordinates
    qreal ratio = 1; // device pixels per logical one

    bool operator==(const Screen&) const = default;
};

// The screen a device point falls on: the first that holds it, else the nearest one; none without screens.
std::optional<qsizetype> screenAt(const QList<Screen>& screens, QPoint device);

// The device point in Qt's coordinates on the screen it falls on; unchanged without screens.
QPointF toLogical(const QList<Screen>& screens, QPoint device);

} // namespace ScreenPixels
