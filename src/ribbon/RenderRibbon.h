#pragma once

#include "platform/ColourScheme.h"

#include <QImage>

class NotchUI;
class RibbonPanel;
class Store;

// The ribbon as a picture at two pixels a point (1196 points make 2392 pixels), premultiplied, on
// transparent, in the given scheme: the copied picture (solid, no hints) and the snapshots use it.
QImage renderRibbon(Store& store, NotchUI& ui, ColourScheme scheme, bool solid, bool hints);

// Settles a panel's pending layout, so that its size is final before it is painted off screen.
void settle(RibbonPanel& panel);
// Paints a settled panel into a picture of its size at scale 2; a picture of another size is made anew.
// What the panel does not paint is transparent.
void paintRibbon(RibbonPanel& panel, QImage& image);
