/*
 * Builds day-off values, one maker for each kind, filling in just the fields that kind uses so
 * that equal reasons compare equal.
 */
#include "places/DayOff.h"

DayOff DayOff::weekend(const QString& weekday)
{
    return {Kind::weekend, weekday};
}

DayOff DayOff::holiday(const QString& name)
{
    return {Kind::holiday, name};
}

DayOff DayOff::regional(const QString& name, const QString& region)
{
    return {Kind::regional, name, region};
}

DayOff DayOff::ownDay()
{
    return {Kind::ownDay};
}

bool DayOff::off() const
{
    return kind != Kind::regional;
}

QString DayOff::name() const
{
    return kind == Kind::ownDay ? QStringLiteral("Day off") : title;
}
