#pragma once

#include <QStringView>
#include <QTimeZone>
#include <optional>

// A zone identifier from a file or the user is only ever a tz name, never a path into the file system:
// printable ASCII, no empty parts (so no leading or trailing "/"), no "..", no leading ":".
bool isPlainZoneId(QStringView id);

// The zone of a plain identifier, when the system knows it.
std::optional<QTimeZone> makeZone(QStringView id);
