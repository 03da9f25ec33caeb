#pragma once

#include <QHash>
#include <QString>
#include <QStringView>
#include <QTimeZone>
#include <optional>

// A zone identifier from a file or the user is only ever a tz name, never a path into the file system:
// printable ASCII, no empty parts (so no leading or trailing "/"), no "..", no leading ":".
bool isPlainZoneId(QStringView id);

// The zone of a plain identifier, when the system knows it.
std::optional<QTimeZone> makeZone(QStringView id);

// Links tzdata keeps for old names ("Europe/Kiev" to "Europe/Kyiv"), as its tzdata.zi lists them.
using ZoneLinks = QHash<QString, QString>;
ZoneLinks readZoneLinks(const QString& path);

// A zone zone.tab does not list, followed through the system's links to the name it lists now; any
// other identifier comes back unchanged.
QString currentZoneId(const QString& id);
