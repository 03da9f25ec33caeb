#include "places/HolidayFeed.h"

#include <cstdint>

namespace {

bool isDayKey(const QString& key)
{
    return key.size() == 10 && QDate::fromString(key, QStringLiteral("yyyy-MM-dd")).isValid();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));

    // Whatever the feed holds, every holiday sits on a real day.
    const HolidayDays days = HolidayFeed::parse(text);
    for (auto it = days.begin(); it != days.end(); ++it) {
        if (!isDayKey(it.key()))
            __builtin_trap();
    }

    // The first line as a start, the second as an end: at most a fortnight of real days.
    const QStringList lines = text.split(u'\n');
    const QStringList keys
        = HolidayFeed::dates(lines.value(0), lines.size() > 1 ? std::optional(lines[1]) : std::nullopt);
    if (keys.size() > 14)
        __builtin_trap();
    for (const QString& key : keys) {
        if (!isDayKey(key))
            __builtin_trap();
    }
    return 0;
}
