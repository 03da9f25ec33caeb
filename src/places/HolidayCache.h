#pragma once

#include "places/Holiday.h"

#include <QByteArray>
#include <QDateTime>
#include <optional>

// The content of one country's cache file: {"fetched": seconds, "days": {day key: holiday}}.
struct HolidayCache {
    // When the download that produced the file finished, in seconds since 2001-01-01 00:00:00 UTC
    // (the files' own epoch); kept as a number so any value a file holds is safe to compare.
    double fetched = 0;
    HolidayDays days;

    bool operator==(const HolidayCache&) const = default;

    static double seconds(const QDateTime& moment);
};

// Both keys required, "fetched" a number, every day a holiday; any flaw gives nothing, so a
// damaged file counts as no cache at all.
std::optional<HolidayCache> decodeHolidayCache(const QByteArray& json);

// Compact JSON.
QByteArray encodeHolidayCache(const HolidayCache& cache);
