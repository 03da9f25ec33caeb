#pragma once

#include "platform/ColourScheme.h"

#include <QImage>

class NotchUI;
class RibbonPanel;
class Store;

// The ribbon as a picture at two pixels a point (1196 points make 2392 pixels), premultiplied, on
// transparent, in the given scheme: the copied picture (solid, no hints) and the snapshots use it.
QImage renderRibbon(Store& store, NotchUI& ui, ColourScheme scheme, bool solid, bool hints);
