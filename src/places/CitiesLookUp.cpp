#include <glib.h>

#include "places/Cities.h"

#include "places/Country.h"
#include "places/Fold.h"
#include "places/ZoneId.h"
#include "platform/Geocoder.h"

#include <QSet>

namespace Cities {

namespace {

// Some of the data's names are ASCII forms ("Zurich", "Lodz") that the typed "Zürich" or "Łódź" never
// match. The C locale's rules, so a German user's "ü" becomes "u" rather than "ue".
QString asciiForm(const QString& text)
{
    gchar* ascii = g_str_to_ascii(text.toUtf8().constData(), "C");
    QString out = QString::fromUtf8(ascii);
    g_free(ascii);
    return out;
}

bool present(const std::optional<QString>& text)
{
    return text && !text->isEmpty();
}

QList<Placemark> geocodeBothForms(const QString& text, Geocoder& geocoder)
{
    QList<Placemark> found = geocoder.geocode(text);
    const QString ascii = asciiForm(text);
    if (ascii != text)
        found += geocoder.geocode(ascii);
    return found;
}

// The cities of the placemarks the filter keeps, one per id.
template <typename Keep> QList<City> citiesOf(const QList<Placemark>& placemarks, const QString& text, Keep keep)
{
    QList<City> out;
    QSet<QString> seen;
    for (const Placemark& placemark : placemarks) {
        if (!present(placemark.timeZone) || !keep(placemark))
            continue;
        const QString zone = currentZoneId(*placemark.timeZone);
        if (!makeZone(zone))
            continue;
        const QString name = present(placemark.locality) ? *placemark.locality
            : present(placemark.name)                    ? *placemark.name
                                                         : text;
        // Names stay in the user's language; the country is always the en_GB name the rest of the
        // program shows.
        const QString country = present(placemark.countryCode) ? Country::name(*placemark.countryCode)
                                                               : placemark.country.value_or(QString());
        City city{name, country, zone, shortLabel(name), {}};
        if (seen.contains(city.id()))
            continue;
        seen.insert(city.id());
        out.append(city);
    }
    return out;
}

} // namespace

QList<City> lookUp(const QString& text, Geocoder& geocoder)
{
    QList<City> cities = citiesOf(geocodeBothForms(text, geocoder), text, [](const Placemark&) { return true; });
    const qsizetype comma = text.indexOf(u',');
    if (!cities.isEmpty() || comma < 0)
        return cities;

    // The data holds cities only, so "paris, france" finds nothing as a whole.
    const QString city = text.left(comma).trimmed();
    const QString rest = fold(text.mid(comma + 1).trimmed());
    if (city.isEmpty())
        return cities;
    auto begins = [&](const std::optional<QString>& part) { return present(part) && fold(*part).startsWith(rest); };
    return citiesOf(geocodeBothForms(city, geocoder), city, [&](const Placemark& placemark) {
        return begins(placemark.state) || begins(placemark.country) || begins(placemark.countryCode)
            || (present(placemark.countryCode) && begins(Country::name(*placemark.countryCode)));
    });
}

} // namespace Cities
