#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

// A place that can be added: from the catalogue, the zone list or the geocoder.
struct City {
    QString name;
    QString country; // display only, never a code
    QString zone;
    QString shortCode;
    QStringList aliases;

    QString id() const { return name + u'|' + zone; }
    bool operator==(const City&) const = default;
};

inline size_t qHash(const City& c, size_t seed = 0)
{
    return qHashMulti(seed, c.name, c.country, c.zone, c.shortCode, c.aliases);
}

// Initials of the first up to three capitalised words, else the first three characters, upper-cased.
QString shortLabel(const QString& name);
