#pragma once

#include <QFont>

// The panels' typeface, Hanken Grotesk, at a size in pixels (one point of the design is one logical pixel).
// Its digits are all of one width, so times line up. Glyphs it lacks (⇧) come from DejaVu Sans.
QFont hanken(int pixelSize, QFont::Weight weight = QFont::Normal);

// Adds the five bundled weights to the application's fonts; once is enough, more calls do nothing.
// A weight that cannot be added is left out, and the font falls back to the next family.
void registerHankenFonts();
