/*
 * Makes colour functions that are resolved against a palette only when called.
 */
#include "settings/controls/Ink.h"

#include "look/Palette.h"

Ink ink(QColor Palette::*role, qreal opacity)
{
    return [role, opacity](const Palette& p) {
        QColor c = p.*role;
        // Multiplied, not replaced: a role at alpha 0.5 with opacity 0.5 gives 0.25.
        c.setAlphaF(c.alphaF() * opacity);
        return c;
    };
}

Ink fixedInk(const QColor& colour)
{
    return [colour](const Palette&) { return colour; };
}

const Palette& paletteOf(const QWidget* widget)
{
    return Palette::of(colourScheme(widget));
}
