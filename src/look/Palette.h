#pragma once

#include "platform/ColourScheme.h"

#include <QColor>

class QWidget;

// The frosted backdrop a panel asks for: a dark heads-up one or a light popover one.
enum class Material { hudWindow, popover };

// The colours of one appearance. Read as a whole value; views keep their own copy.
struct Palette {
    QColor tint; // panel background, over the frost at tintOpacity, or opaque
    double tintOpacity = 1;
    Material material = Material::popover;
    QColor text; // default text and symbols
    QColor mist; // secondary text
    QColor work;
    QColor workText;
    QColor awake;
    QColor awakeText;
    QColor asleep;
    QColor asleepText;
    QColor selected; // the proposed block
    QColor off; // days off and holidays
    QColor offText;
    QColor now; // the now line
    QColor fair; // fairest hour, typing, focus, accents
    QColor homeTime;
    QColor proposed;
    QColor border; // the panel frame's 1-point border
    QColor chip;
    QColor chipBorder;
    QColor button; // filled buttons, under white text

    bool operator==(const Palette&) const = default;

    static const Palette& dark();
    static const Palette& light();
    // Dark for the dark scheme; light for every other.
    static const Palette& of(ColourScheme scheme);
};

// The appearance travels down the widget tree in the QPalette, as Qt's own does: children inherit it
// and repaint when it changes. applyColourScheme gives a window its scheme; colourScheme reads it back.
void applyColourScheme(QWidget* widget, ColourScheme scheme);
ColourScheme colourScheme(const QWidget* widget);
