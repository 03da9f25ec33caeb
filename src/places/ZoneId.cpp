#include "places/ZoneId.h"

bool isPlainZoneId(QStringView id)
{
    if (id.isEmpty() || id.startsWith(u':') || id.contains(u".."))
        return false;
    for (const QChar c : id) {
        if (c.unicode() <= u' ' || c.unicode() > u'~')
            return false;
    }
    for (const QStringView part : id.split(u'/')) {
        if (part.isEmpty())
            return false;
    }
    return true;
}

std::optional<QTimeZone> makeZone(QStringView id)
{
    if (!isPlainZoneId(id))
        return std::nullopt;
    QTimeZone zone(id.toUtf8());
    if (!zone.isValid())
        return std::nullopt;
    return zone;
}
