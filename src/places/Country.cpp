/*
 * Turns a time zone into a country code, and a code into an English display name and a working
 * week. The zone table is read from disk once and then shared by every lookup that names no table
 * of its own. A zone that stays unknown gives no code, and the working week then falls back to
 * Monday to Friday.
 */
#include "places/Country.h"

#include <QFile>
#include <QStringList>
#include <algorithm>
#include <unicode/uloc.h>

namespace Country {

ZoneTable readZoneTable(const QString& path)
{
    ZoneTable table;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return table;
    const QString text = QString::fromUtf8(file.readAll());
    for (const QStringView line : QStringView(text).split(u'\n', Qt::SkipEmptyParts)) {
        if (line.startsWith(u'#'))
            continue;
        // The code is the first column and the zone the third, so "CH", a position and
        // "Europe/Zurich" store "CH" under "Europe/Zurich". A line with fewer than three columns
        // is skipped.
        const QList<QStringView> fields = line.split(u'\t', Qt::SkipEmptyParts);
        if (fields.size() >= 3)
            table.insert(fields[2].toString(), fields[0].toString());
    }
    return table;
}

const ZoneTable& systemZoneTable()
{
    static const ZoneTable table = readZoneTable(QStringLiteral("/usr/share/zoneinfo/zone.tab"));
    return table;
}

std::optional<QString> code(const QString& zone, const ZoneTable& table)
{
    static const QHash<QString, QString> aliases{
        {"Asia/Calcutta", "Asia/Kolkata"},
        {"Asia/Saigon", "Asia/Ho_Chi_Minh"},
        {"Asia/Katmandu", "Asia/Kathmandu"},
        {"Asia/Rangoon", "Asia/Yangon"},
        {"Europe/Kiev", "Europe/Kyiv"},
        {"US/Eastern", "America/New_York"},
        {"US/Pacific", "America/Los_Angeles"},
        {"US/Central", "America/Chicago"},
    };
    auto found = table.constFind(zone);
    if (found == table.constEnd()) {
        const auto alias = aliases.constFind(zone);
        if (alias == aliases.constEnd())
            return std::nullopt;
        // The current name is looked up in the same table: "US/Pacific" leads to
        // "America/Los_Angeles" and from there to its code. A table without the current name gives
        // nothing.
        found = table.constFind(*alias);
        if (found == table.constEnd())
            return std::nullopt;
    }
    return *found;
}

std::optional<QString> code(const QString& zone)
{
    return code(zone, systemZoneTable());
}

namespace {

// A region subtag is two letters or three digits; anything else would be read by ICU as a whole
// locale identifier (variants, keywords), so it is never passed on.
bool isRegionCode(const QString& code)
{
    auto all = [&](bool (*test)(char16_t)) {
        return std::all_of(code.cbegin(), code.cend(), [&](QChar c) { return test(c.unicode()); });
    };
    if (code.size() == 2)
        return all([](char16_t c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); });
    if (code.size() == 3)
        return all([](char16_t c) { return c >= u'0' && c <= u'9'; });
    return false;
}

} // namespace

QString name(const QString& code)
{
    if (!isRegionCode(code))
        return code;
    // The leading underscore leaves the language empty, so ICU reads "_FR" as a region; a bare
    // "FR" would be taken for a language.
    const QByteArray locale = "_" + code.toLatin1();
    UChar buffer[128];
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length = uloc_getDisplayCountry(locale.constData(), "en_GB", buffer, 128, &status);
    // Without data ICU answers with the code itself and says it used the default.
    if (U_FAILURE(status) || status == U_USING_DEFAULT_WARNING || length <= 0)
        return code;
    return QString::fromUtf16(buffer, length);
}

QList<int> workingDays(const std::optional<QString>& code)
{
    static const QStringList sundayToThursday{
        "SA", "QA", "KW", "BH", "OM", "EG", "JO", "IL", "IQ", "DZ", "LY", "SY", "SD", "YE"};
    if (code && sundayToThursday.contains(*code))
        return {1, 2, 3, 4, 5};
    // An empty optional equals no string, so a missing country falls through to the default below.
    if (code == QStringLiteral("IR"))
        return {7, 1, 2, 3, 4};
    return {2, 3, 4, 5, 6};
}

} // namespace Country
