#pragma once

#include <QList>
#include <QtGlobal>
#include <algorithm>

// The ribbon's fixed layout, in logical pixels. The views draw from it and the shell's mouse handling
// maps clicks back through it, so the two agree to the pixel.
namespace Metrics {
inline constexpr qreal pad = 28; // left and right margin of the panel content
inline constexpr qreal header = 236; // a row's header column
inline constexpr qreal headerGap = 18;
inline constexpr qreal cell = 30; // one hour cell
inline constexpr qreal gap = 2; // between neighbouring cells
inline constexpr qreal cellHeight = 44;
inline constexpr qreal rowHeight = 56;
inline constexpr qreal rowGap = 8;
inline constexpr qreal top = 40; // grid top to the first row
inline constexpr qreal bleed = 60; // strip drawn beyond each end of the day, fading out
inline constexpr qreal hiddenHeight = 26; // a folded row

inline constexpr qreal pitch = cell + gap;
inline constexpr qreal gridX = pad + header + headerGap + bleed; // left edge of hour column 0
inline constexpr qreal gridWidth = 24 * cell + 23 * gap;
inline constexpr qreal panelWidth = gridX + gridWidth + bleed + pad;

// Height of a stack of rows in display order, true for a folded row.
qreal rowsHeight(const QList<bool>& hidden);

// Panel x of a moment in fractional hours from column 0. Within an hour it crosses the cell only, never
// the gap after it; hour 24 is the left edge of a 25th column. Outside 0…24 it sticks to the ends;
// a value that is not a number counts as 0.
constexpr qreal x(double hour)
{
    const double h = hour == hour ? std::clamp(hour, 0.0, 24.0) : 0.0;
    const int column = std::min(int(h), 23);
    const double fraction = std::min(h - column, 1.0);
    return gridX + pitch * column + cell * fraction + (h >= 24 ? gap : 0);
}
} // namespace Metrics
