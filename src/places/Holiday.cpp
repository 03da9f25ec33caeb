/*
 * Converts holidays to and from JSON, cuts overlong texts while decoding, and writes dates as the
 * keys that holiday maps sort by.
 */
#include "places/Holiday.h"

QJsonObject encodeHoliday(const Holiday& holiday)
{
    QJsonObject object{{QStringLiteral("name"), holiday.name}};
    if (holiday.regional)
        object.insert(QStringLiteral("regional"), *holiday.regional);
    return object;
}

std::optional<Holiday> decodeHoliday(const QJsonValue& value)
{
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject object = value.toObject();
    const QJsonValue name = object.value(QStringLiteral("name"));
    if (!name.isString())
        return std::nullopt;
    Holiday holiday{clippedHolidayText(name.toString())};
    const QJsonValue regional = object.value(QStringLiteral("regional"));
    // A null or missing region leaves the holiday national, while a region of another type rejects
    // the whole holiday.
    if (regional.isString())
        holiday.regional = clippedHolidayText(regional.toString());
    else if (!regional.isNull() && !regional.isUndefined())
        return std::nullopt;
    return holiday;
}

QString clippedHolidayText(QString text)
{
    if (text.size() <= holidayTextLimit)
        return text;
    // A high surrogate as the 1000th character has its other half beyond the cut, so the text then
    // ends at 999.
    const qsizetype cut = text.at(holidayTextLimit - 1).isHighSurrogate() ? holidayTextLimit - 1 : holidayTextLimit;
    text.truncate(cut);
    return text;
}

QString dayKey(const QDate& date)
{
    // QDate gives 0 for each part of an invalid date.
    return QString::asprintf("%04d-%02d-%02d", date.year(), date.month(), date.day());
}
