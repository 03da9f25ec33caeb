#pragma once

#include "places/City.h"

#include <QList>
#include <QStringView>

namespace Cities {

// The built-in catalogue text, one city a line: name|country|zone|code|aliases…
QStringView catalogue();

// The catalogue in its own order; the first city of a zone names that zone.
const QList<City>& curated();

// One city per known zone identifier, outside the alias areas.
const QList<City>& zones();

// Catalogue names, then aliases, then countries, then zone cities.
QList<City> search(const QString& text);

} // namespace Cities
