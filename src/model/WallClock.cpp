#include "model/WallClock.h"

#include <algorithm>
#include <limits>

namespace WallClock {

QDateTime startOfDay(const QDate& day, const QTimeZone& zone)
{
    // 00:00 through the one resolver: the first of two midnights, or the first moment after a skipped one.
    // (Qt 6.4's QDate::startOfDay takes the later of two midnights, so it is not used.)
    if (!day.isValid())
        return {};
    return at(day, 0, 0, zone);
}

QDate dateOf(const QDateTime& moment, const QTimeZone& zone)
{
    return moment.toTimeZone(zone).date();
}

QDateTime at(const QDate& day, int hour, int minute, const QTimeZone& zone)
{
    // The wall time read as if it were UTC; the real moment is that minus the offset in force then.
    const qint64 wall = QDateTime(day, QTime(0, 0), Qt::UTC).toSecsSinceEpoch() + qint64(hour) * 3600 + minute * 60;
    auto offsetAt = [&](qint64 secs) { return zone.offsetFromUtc(QDateTime::fromSecsSinceEpoch(secs, Qt::UTC)); };

    // Any offset that can apply lies among those a day either side; the first that agrees with itself wins.
    const int before = offsetAt(wall - 86400);
    const int after = offsetAt(wall + 86400);
    qint64 best = std::numeric_limits<qint64>::max();
    for (const int offset : {before, after, offsetAt(wall - before), offsetAt(wall - after)}) {
        const qint64 moment = wall - offset;
        if (offsetAt(moment) == offset)
            best = std::min(best, moment);
    }
    if (best != std::numeric_limits<qint64>::max())
        return QDateTime::fromSecsSinceEpoch(best, Qt::UTC);

    // Skipped: the clocks jumped over this time, so the first moment after it is the jump itself.
    const qint64 earliest = wall - std::max(before, after);
    const QTimeZone::OffsetData jump = zone.nextTransition(QDateTime::fromSecsSinceEpoch(earliest - 1, Qt::UTC));
    if (jump.atUtc.isValid())
        return jump.atUtc.toUTC();
    return QDateTime::fromSecsSinceEpoch(wall - before, Qt::UTC);
}

} // namespace WallClock
