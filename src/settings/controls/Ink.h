#pragma once

#include "look/Palette.h"

#include <QColor>
#include <functional>

class QWidget;

// A colour taken from the palette of the moment, so a control repaints right after the scheme changes.
using Ink = std::function<QColor(const Palette&)>;
Ink ink(QColor Palette::*role, qreal opacity = 1);
Ink fixedInk(const QColor& colour);

// The panel's palette for a widget inside it.
const Palette& paletteOf(const QWidget* widget);
