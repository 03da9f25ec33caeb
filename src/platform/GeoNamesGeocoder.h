#pragma once

#include "platform/Geocoder.h"

// The cities of the GeoNames data compiled into libgeonames (about 24,000 with their zones), offline.
// Names come in the user's language where the library translates them, and a city is found by its name
// in any language the library has a catalogue for. Safe from any thread.
class GeoNamesGeocoder final : public Geocoder {
public:
    // The catalogues the library itself translates with.
    GeoNamesGeocoder();
    // The catalogues <catalogues>/<language>/LC_MESSAGES/geonames.mo instead.
    explicit GeoNamesGeocoder(QString catalogues);
    // The library opened as <library> at the first look-up; one that cannot be opened finds nothing.
    GeoNamesGeocoder(QString catalogues, QString library);

    QList<Placemark> geocode(const QString& text) override;

private:
    QString m_catalogues;
    QString m_library;
};
