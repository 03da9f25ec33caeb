#pragma once

#include "places/City.h"

#include <QByteArray>
#include <QList>
#include <QSet>
#include <QStringView>
#include <optional>

class Geocoder;

namespace Cities {

// The built-in catalogue text, one city a line: name|country|zone|code|aliases…
QStringView catalogue();

// The catalogue in its own order, without cities whose zone the system does not know; the first city of
// a zone names that zone.
const QList<City>& curated();

// The name the curated catalogue gives a zone, its first city there; none for a zone it lacks or the system
// does not know.
std::optional<QString> nameOfZone(const QString& zone);

// Whether the system knows a zone: listed (from QTimeZone::availableTimeZoneIds), or else valid as a zone.
bool isKnownZone(const QByteArray& id, const QSet<QByteArray>& listed);

// One city per known zone identifier, outside the alias areas.
const QList<City>& zones();

// Catalogue names, then aliases, then countries, then zone cities.
QList<City> search(const QString& text);

// The geocoder's places for the text, as typed and then in ASCII, best first: those with a zone the
// system knows (old names followed to the current ones), named after their locality, else their name,
// else the text. A "city, country" text that finds nothing is tried as the city, kept where its state,
// country or code begins with the rest. One city per id, the first kept. Blocks while the geocoder works.
QList<City> lookUp(const QString& text, Geocoder& geocoder);

} // namespace Cities
