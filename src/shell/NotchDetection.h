#pragma once

#include <QList>
#include <QRectF>
#include <optional>

class QScreen;

// The rule that finds the camera notch, kept apart from Qt's screens so that notched displays, which no
// Linux screen reports, can be tried too. It works in desktop coordinates with y growing upwards (origin
// at the bottom left of the primary screen); rectangles are given by their bottom-left corner.
namespace NotchDetection {

// One screen as the rule sees it: its frame, the depth of the notch strip at its top (0 without a notch),
// and the menu-bar strips left and right of the notch, which either may lack.
struct Screen {
    QRectF frame;
    qreal topInset = 0;
    std::optional<QRectF> leftArea;
    std::optional<QRectF> rightArea;

    bool operator==(const Screen&) const = default;
};

// The notch and the index of the screen it lies on.
struct Found {
    QRectF notch;
    std::optional<qsizetype> screen;

    bool operator==(const Found&) const = default;
};

// The assumed notch of a screen without one: this wide, centred, as tall as the menu bar but at least minHeight.
inline constexpr qreal fallbackWidth = 184;
inline constexpr qreal minHeight = 24;

// The notch of the first screen with a top inset, when it has both strips; else the fallback on the main
// screen; with no main screen, what was found before.
Found find(
    const QList<Screen>& screens, std::optional<qsizetype> mainScreen, qreal menuBarThickness, const Found& previous);

// The same over Qt's screens, in Qt's desktop coordinates (y downwards): the notch's top edge is its screen's
// top edge. Linux reports no notch, so this is the fallback on the primary screen, as tall as the strip that
// its available area leaves at the top.
struct QtFound {
    QRectF notch;
    QScreen* screen = nullptr;
};
QtFound find(const QtFound& previous);

} // namespace NotchDetection
