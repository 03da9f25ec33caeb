#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <optional>

// The country of a zone, its English name and its usual working week, from the zone alone.
namespace Country {

// Zone identifier to two-letter code, as the system's zone.tab lists them; a later line for the same
// zone wins. An unreadable file gives an empty table.
using ZoneTable = QHash<QString, QString>;
ZoneTable readZoneTable(const QString& path);

// The table of /usr/share/zoneinfo/zone.tab, read once on first use.
const ZoneTable& systemZoneTable();

// Exact match first, then a few renamed zones by their current name; nothing for "UTC" and the like.
std::optional<QString> code(const QString& zone, const ZoneTable& table);
std::optional<QString> code(const QString& zone);

// The British English name of a region code; a code the locale data does not know comes back unchanged.
QString name(const QString& code);

// Weekday numbers (1 = Sunday), in the order the week runs there; Monday to Friday without a country.
QList<int> workingDays(const std::optional<QString>& code);

} // namespace Country
