#pragma once

#include <QList>
#include <QString>
#include <optional>

// One place a geocoder found; any part may be missing.
struct Placemark {
    std::optional<QString> timeZone;
    std::optional<QString> locality;
    std::optional<QString> name;
    std::optional<QString> countryCode;
    std::optional<QString> country;
    std::optional<QString> state;

    bool operator==(const Placemark&) const = default;
};

// Forward geocoding: a free text to the places it names, best first. Blocks, so it runs off the main
// thread; a failure gives an empty list.
class Geocoder {
public:
    virtual ~Geocoder() = default;
    virtual QList<Placemark> geocode(const QString& text) = 0;
};
