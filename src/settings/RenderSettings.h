#pragma once

#include "platform/ColourScheme.h"

#include <QImage>
#include <QString>
#include <optional>

class CityLookUp;
class LoginItem;
class NotchUI;
class Store;

// The settings view as a picture at two pixels a point in the given scheme, on the snapshot backdrop.
QImage renderSettingsPicture(Store& store, NotchUI& ui, CityLookUp& cities, LoginItem& login, ColourScheme scheme,
    const QString& query = {}, std::optional<int> editing = {});
