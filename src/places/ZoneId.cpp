#include "places/ZoneId.h"

#include "places/Country.h"

#include <QFile>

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

ZoneLinks readZoneLinks(const QString& path)
{
    ZoneLinks links;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return links;
    // Link lines read "L <target> <old name>"; the rest of the file is rules and zones.
    while (!file.atEnd()) {
        const QByteArray line = file.readLine();
        if (!line.startsWith("L "))
            continue;
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() == 3)
            links.insert(QString::fromUtf8(fields[2]), QString::fromUtf8(fields[1]));
    }
    return links;
}

QString currentZoneId(const QString& id)
{
    static const ZoneLinks links = readZoneLinks(QStringLiteral("/usr/share/zoneinfo/tzdata.zi"));
    const Country::ZoneTable& listed = Country::systemZoneTable();
    QString zone = id;
    // A link may name another link; a few steps cover every chain tzdata has, and a loop ends here.
    for (int step = 0; step < 8 && !listed.contains(zone); ++step) {
        const auto target = links.constFind(zone);
        if (target == links.constEnd())
            break;
        zone = *target;
    }
    return listed.contains(zone) ? zone : id;
}
