#pragma once

#include <QString>

// Text that comes from outside the program (place labels, short codes, holiday names, typed queries,
// geocoder names) and is drawn inside one of our own one-line texts, which always read left to right.

// The text as a first-strong isolate (U+2068 … U+2069), so a right-to-left name reads right to left in
// its own place and moves nothing around it. Its own isolates are balanced first so that it cannot close
// ours early or leave one open. A text with nothing that could turn the direction is returned as it is.
QString isolated(const QString& text);

// The text for one line: every line or paragraph separator, line feed, tab and other control character
// becomes a space. Stored values keep theirs; this is only for drawing.
QString oneLine(const QString& text);

// Both: outside text ready to stand inside one of our one-line texts.
QString embedded(const QString& text);
