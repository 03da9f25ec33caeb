#pragma once

#include <QColor>
#include <array>

namespace Color {
// Red from bits 16–23, green from 8–15, blue from 0–7, fully opaque. The top byte is not an alpha and is ignored.
constexpr QColor hex(quint32 rgb)
{
    return QColor(int((rgb >> 16) & 0xFF), int((rgb >> 8) & 0xFF), int(rgb & 0xFF));
}
} // namespace Color

// The colour at the given opacity: its own alpha multiplied by it.
QColor withOpacity(const QColor& colour, qreal opacity);

// The brand colours. The panels' bottom stripe is `ribbon`, left to right; mist is not part of it.
namespace Veskaran {
inline constexpr QColor navy = Color::hex(0x004165);
inline constexpr QColor teal = Color::hex(0x0094B3);
inline constexpr QColor red = Color::hex(0xAA272F);
inline constexpr QColor orange = Color::hex(0xFF6D22);
inline constexpr QColor grey = Color::hex(0x636467);
inline constexpr QColor mist = Color::hex(0xC3D0DC);
inline constexpr std::array<QColor, 5> ribbon{navy, teal, red, orange, grey};
} // namespace Veskaran
