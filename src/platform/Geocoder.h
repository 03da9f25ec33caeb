#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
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

// Answers what the test told it for each exact text, and nothing otherwise.
class FakeGeocoder final : public Geocoder {
public:
    void answer(const QString& text, const QList<Placemark>& placemarks) { m_answers.insert(text, placemarks); }
    QList<Placemark> geocode(const QString& text) override
    {
        m_asked.append(text);
        return m_answers.value(text);
    }
    const QStringList& asked() const { return m_asked; }

private:
    QHash<QString, QList<Placemark>> m_answers;
    QStringList m_asked;
};
