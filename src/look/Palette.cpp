/*
 * Holds the dark and light colour sets and carries the choice between them through Qt's widget
 * palettes. Each set is built on first use and then shared by reference, and of() picks one by
 * scheme. applyColourScheme() writes the chosen set into a widget's QPalette, and colourScheme()
 * works the scheme out again from the lightness of the Window colour. No scheme is stored anywhere
 * else, so the tints of the two sets must stay on opposite sides of that test.
 */
#include "look/Palette.h"

#include "look/Veskaran.h"

#include <QPalette>
#include <QWidget>

namespace {
constexpr QColor white = Color::hex(0xFFFFFF);
}

const Palette& Palette::dark()
{
    using namespace Veskaran;
    // A function's static is built once, at the first call, and lives until the program ends, so
    // callers may hold the reference.
    static const Palette palette{
        .tint = Color::hex(0x081E32),
        .tintOpacity = 0.74,
        .material = Material::hudWindow,
        .text = white,
        .mist = Color::hex(0xC3D0DC),
        .work = withOpacity(teal, 0.62),
        .workText = white,
        .awake = withOpacity(white, 0.13),
        .awakeText = white,
        .asleep = withOpacity(white, 0.04),
        .asleepText = Color::hex(0x8EA2B5),
        .selected = withOpacity(red, 0.92),
        .off = withOpacity(orange, 0.24),
        .offText = Color::hex(0xFFC9A8),
        .now = orange,
        .fair = Color::hex(0x3EC5E4),
        .homeTime = orange,
        .proposed = Color::hex(0xF0707A),
        .border = withOpacity(white, 0.2),
        .chip = withOpacity(white, 0.1),
        .chipBorder = withOpacity(white, 0.18),
        .button = withOpacity(teal, 0.7),
    };
    return palette;
}

const Palette& Palette::light()
{
    using namespace Veskaran;
    static const Palette palette{
        .tint = Color::hex(0xF5F8FB),
        .tintOpacity = 0.72,
        .material = Material::popover,
        .text = Color::hex(0x182B49),
        .mist = Color::hex(0x5A6270),
        .work = Color::hex(0x007C97),
        .workText = white,
        .awake = withOpacity(navy, 0.08),
        .awakeText = Color::hex(0x182B49),
        .asleep = withOpacity(navy, 0.03),
        .asleepText = Color::hex(0x8A93A3),
        .selected = red,
        .off = withOpacity(orange, 0.16),
        .offText = Color::hex(0xB4471A),
        .now = orange,
        .fair = teal,
        .homeTime = Color::hex(0xD9531E),
        .proposed = red,
        .border = withOpacity(navy, 0.14),
        .chip = withOpacity(navy, 0.05),
        .chipBorder = withOpacity(navy, 0.12),
        .button = Color::hex(0x007C97),
    };
    return palette;
}

const Palette& Palette::of(ColourScheme scheme)
{
    return scheme == ColourScheme::dark ? dark() : light();
}

void applyColourScheme(QWidget* widget, ColourScheme scheme)
{
    const Palette& colours = Palette::of(scheme);
    // Starts from the widget's present palette, so roles not set below keep their colours.
    QPalette qt = widget->palette();
    // All three groups get the same colours, so a window that loses focus or is disabled keeps its
    // scheme, and colourScheme() reads the same answer in any state.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        // This is the role colourScheme() reads back. It takes the tint without tintOpacity, which
        // is applied only when the backdrop is painted.
        qt.setColor(group, QPalette::Window, colours.tint);
        qt.setColor(group, QPalette::Base, colours.tint);
        qt.setColor(group, QPalette::AlternateBase, colours.tint);
        qt.setColor(group, QPalette::Button, colours.tint);
        qt.setColor(group, QPalette::ToolTipBase, colours.tint);
        qt.setColor(group, QPalette::WindowText, colours.text);
        qt.setColor(group, QPalette::Text, colours.text);
        qt.setColor(group, QPalette::ButtonText, colours.text);
        qt.setColor(group, QPalette::ToolTipText, colours.text);
        qt.setColor(group, QPalette::PlaceholderText, colours.mist);
        qt.setColor(group, QPalette::Highlight, colours.fair);
        qt.setColor(group, QPalette::HighlightedText, white);
        qt.setColor(group, QPalette::Link, colours.fair);
    }
    widget->setPalette(qt);
}

ColourScheme colourScheme(const QWidget* widget)
{
    // Lightness is the mean of the largest and smallest channel: the dark tint 0x081E32 gives (50
    // + 8) / 2 = 29 and the light one 0xF5F8FB gives 248, both far from the limit of 128. A widget
    // that was given no scheme is judged by whatever palette it inherits.
    return widget->palette().color(QPalette::Window).lightness() < 128 ? ColourScheme::dark : ColourScheme::light;
}
