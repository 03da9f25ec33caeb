/*
 * Translates one country's cached holidays between JSON bytes and the sorted map, with the
 * download time as a plain number. Decoding is all or nothing, and encoding writes the same two
 * keys that decoding requires.
 */
#include "places/HolidayCache.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {
// 2001-01-01 00:00:00 UTC in milliseconds since 1970.
constexpr qint64 referenceMs = 978'307'200'000;
} // namespace

double HolidayCache::seconds(const QDateTime& moment)
{
    // Midnight UTC on 2 January 2001 gives 86400.0, a moment before the reference is negative, and
    // milliseconds survive as the fraction.
    return double(moment.toMSecsSinceEpoch() - referenceMs) / 1000.0;
}

std::optional<HolidayCache> decodeHolidayCache(const QByteArray& json)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();
    const QJsonValue fetched = object.value(QStringLiteral("fetched"));
    const QJsonValue days = object.value(QStringLiteral("days"));
    if (!fetched.isDouble() || !days.isObject())
        return std::nullopt;

    HolidayCache cache{fetched.toDouble(), {}};
    const QJsonObject entries = days.toObject();
    for (auto it = entries.begin(); it != entries.end(); ++it) {
        std::optional<Holiday> holiday = decodeHoliday(it.value());
        // One bad entry also discards those already read, so a partly filled map is never
        // returned.
        if (!holiday)
            return std::nullopt;
        cache.days.insert(it.key(), *std::move(holiday));
    }
    return cache;
}

QByteArray encodeHolidayCache(const HolidayCache& cache)
{
    QJsonObject days;
    for (auto it = cache.days.begin(); it != cache.days.end(); ++it)
        days.insert(it.key(), encodeHoliday(it.value()));
    const QJsonObject object{{QStringLiteral("fetched"), cache.fetched}, {QStringLiteral("days"), days}};
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}
