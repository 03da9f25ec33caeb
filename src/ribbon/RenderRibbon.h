#pragma once

#include "platform/ColourScheme.h"

#include <QByteArray>
#include <QImage>
#include <optional>

class NotchUI;
class RibbonPanel;
class Store;

// The ribbon as a picture at two pixels a point (1196 points make 2392 pixels), premultiplied, on
// transparent, in the given scheme: the copied picture (solid, no hints) and the snapshots use it.
QImage renderRibbon(Store& store, NotchUI& ui, ColourScheme scheme, bool solid, bool hints);

// The copied picture: the ribbon solid and without hints, as PNG bytes; nothing when it cannot be made.
std::optional<QByteArray> ribbonPng(Store& store, NotchUI& ui, ColourScheme scheme);
