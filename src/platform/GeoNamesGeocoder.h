#pragma once

#include "platform/Geocoder.h"

// The cities of the GeoNames data compiled into libgeonames (about 24,000 with their zones), offline.
// Names come in the user's language where the library translates them. Safe from any thread.
class GeoNamesGeocoder final : public Geocoder {
public:
    QList<Placemark> geocode(const QString& text) override;
};
