#pragma once

#include <QFont>

// The panels' typeface, Hanken Grotesk, at a size in pixels (one point of the design is one logical pixel).
// Its digits are all of one width, so times line up. Glyphs it lacks (⇧) come from DejaVu Sans.
// The weight is added to the application's fonts first, if it was not yet.
QFont hanken(int pixelSize, QFont::Weight weight = QFont::Normal);

// Adds the weights the ears draw, Regular and SemiBold, to the application's fonts: the first font added
// starts the font database, and the ears are the first thing drawn. The other weights wait for the first
// view that asks hanken() for them. Once is enough; more calls do nothing.
void registerHankenFonts();

// Makes sure the bundled file of this weight is among the application's fonts; a weight with no file of its
// own brings every file, for the font database to pick the nearest. A file that cannot be added is left out,
// and the font falls back to the next family. Main thread only, like the font database.
void registerHankenWeight(QFont::Weight weight);

// Has fontconfig read its configuration and caches on a worker, for the first font added to wait on. That
// reading is most of the cost of the first font, so begun as soon as the application exists it overlaps the
// building of the rest of the program. Called once, from the main thread, after the application is made.
void startReadingFontConfig();
