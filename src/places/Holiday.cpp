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
    Holiday holiday{name.toString()};
    const QJsonValue regional = object.value(QStringLiteral("regional"));
    if (regional.isString())
        holiday.regional = regional.toString();
    else if (!regional.isNull() && !regional.isUndefined())
        return std::nullopt;
    return holiday;
}

QString dayKey(const QDate& date)
{
    // QDate gives 0 for each part of an invalid date.
    return QString::asprintf("%04d-%02d-%02d", date.year(), date.month(), date.day());
}
