// Judging hours and days: why a day is off, the kind of an hour, the fairest hour and the day-off notes.
#include "model/Store.h"

#include "places/Holidays.h"
#include "places/OutsideText.h"
#include "places/Weekday.h"

#include <cmath>
#include <limits>
#include <vector>

namespace {

constexpr qint64 hour = 3600;

// The local date and decimal hour (seconds ignored) of a moment in a row, from one zone conversion.
struct LocalTime {
    QDate day;
    double hours = 0;
};

LocalTime localTime(const Row& row, const QDateTime& moment)
{
    const QDateTime local = row.local(moment);
    const QTime time = local.time();
    return {local.date(), time.isValid() ? time.hour() + time.minute() / 60.0 : 0.0};
}

qint64 floorDiv(qint64 a, qint64 b)
{
    return a / b - (a % b != 0 && (a < 0) != (b < 0));
}

// A row's local times over a stretch of moments, from the zone's offsets looked up once: the fairest-hour
// search asks for a day and a half of hours in every row, and a zone look-up per hour is what made it slow.
class LocalClock {
public:
    LocalClock(const QTimeZone& tz, const QDateTime& from, const QDateTime& to)
    {
        m_offsets.append({std::numeric_limits<qint64>::min(), tz.offsetFromUtc(from)});
        if (!tz.hasTransitions())
            return;
        QDateTime after = from;
        // A day and a half holds one or two changes of the clocks; the bound only guards against a zone
        // that reports the same transition again.
        for (int i = 0; i < 8; ++i) {
            const QTimeZone::OffsetData next = tz.nextTransition(after);
            if (!next.atUtc.isValid() || next.atUtc > to || next.atUtc <= after)
                break;
            m_offsets.append({next.atUtc.toMSecsSinceEpoch(), next.offsetFromUtc});
            after = next.atUtc;
        }
    }

    LocalTime at(qint64 msecs) const
    {
        int offset = m_offsets.first().second;
        for (const auto& [since, seconds] : m_offsets) {
            if (msecs >= since)
                offset = seconds;
        }
        const qint64 secs = floorDiv(msecs, 1000) + offset;
        const qint64 days = floorDiv(secs, 86400);
        const qint64 ofDay = secs - days * 86400;
        constexpr qint64 unixEpochJulianDay = 2440588;
        // Whole hours and minutes; the seconds are dropped.
        const qint64 hours = ofDay / 3600;
        const qint64 minutes = ofDay % 3600 / 60;
        return {QDate::fromJulianDay(days + unixEpochJulianDay), double(hours) + double(minutes) / 60.0};
    }

private:
    QList<std::pair<qint64, int>> m_offsets; // from this UTC millisecond on, this offset in seconds
};

std::optional<DayOff> judgeDay(const Row& row, const QDate& day, const Holidays& holidays)
{
    const QString key = dayKey(day);
    if (row.daysOff.contains(key))
        return DayOff::ownDay();

    const int wd = weekday(day);
    const bool working = row.workdays.contains(wd);
    if (row.country) {
        if (const auto found = holidays.holiday(*row.country, key)) {
            if (!found->regional)
                return DayOff::holiday(found->name);
            // The place may lie outside the region, so a regional holiday never hides a weekend.
            if (working)
                return DayOff::regional(found->name, *found->regional);
        }
    }
    if (working)
        return std::nullopt;
    return DayOff::weekend(weekdayName(wd));
}

// Hours from h to the nearer end of the working window, around the clock; 0 inside it with both ends
// included, so a meeting that starts as one place's day ends still counts as fair there.
double distance(const WorkHours& work, double h)
{
    const bool inside = work.start < work.end ? (work.start <= h && h <= work.end) : (h >= work.start || h <= work.end);
    if (inside)
        return 0;
    return std::min(std::fmod(work.start - h + 24, 24.0), std::fmod(h - work.end + 24, 24.0));
}

double penalty(const std::optional<DayOff>& off)
{
    if (!off)
        return 0;
    return off->kind == DayOff::Kind::regional ? 1 : 4;
}

} // namespace

std::optional<DayOff> Store::dayOff(const Row& row, const QDateTime& date) const
{
    return judgeDay(row, row.local(date).date(), m_holidays);
}

Phase Store::phase(const Row& row, const QDateTime& date, bool mid) const
{
    const QDateTime t = mid ? date.addSecs(hour / 2) : date;
    const LocalTime local = localTime(row, t);
    const double h = local.hours;
    if (row.inHours(h)) {
        const auto off = judgeDay(row, local.day, m_holidays);
        if (!off || off->kind == DayOff::Kind::regional)
            return Phase::work;
        return off->kind == DayOff::Kind::weekend ? Phase::awake : Phase::off;
    }
    // Days off play no part outside working hours.
    const WorkHours& work = row.work;
    return std::min(work.start, 6.0) <= h && h < std::max(work.end, 23.0) ? Phase::awake : Phase::asleep;
}

int Store::fairestCol() const
{
    // Rows, the axis and the view are worked out once; every candidate reuses them.
    const QList<Row> rows = visiblePlaces();
    const QDateTime start = dayStart();

    int first = 0;
    int last = 0;
    if (m_config.rolling && m_dayOffset == 0) {
        // Today's rolling strip looks ahead: the 24 whole hours after the current one.
        const int nowCol = int(std::floor(double(start.msecsTo(m_now)) / 1000.0 / double(hour)));
        first = nowCol + 1;
        last = nowCol + 24;
    } else {
        const ColumnRange range = columns();
        first = range.lo;
        last = range.hi;
    }

    // Each row's clock over the candidates, and its day's penalty, which changes at most once or twice.
    struct Judged {
        LocalClock clock;
        QDate day{};
        double penalty = 0;
    };
    const QDateTime firstMoment = start.addSecs(qint64(first) * hour);
    const QDateTime lastMoment = start.addSecs(qint64(last) * hour);
    std::vector<Judged> judged;
    judged.reserve(rows.size());
    for (const Row& row : rows)
        judged.push_back({LocalClock(row.tz, firstMoment, lastMoment)});

    int best = first;
    double bestWorst = std::numeric_limits<double>::infinity();
    double bestTotal = std::numeric_limits<double>::infinity();
    for (int c = first; c <= last; ++c) {
        const qint64 t = start.toMSecsSinceEpoch() + qint64(c) * hour * 1000;
        double worst = 0;
        double total = 0;
        for (qsizetype i = 0; i < rows.size(); ++i) {
            Judged& j = judged[size_t(i)];
            const LocalTime local = j.clock.at(t);
            if (local.day != j.day || !j.day.isValid()) {
                j.day = local.day;
                j.penalty = penalty(judgeDay(rows[i], local.day, m_holidays));
            }
            const double cost = distance(rows[i].work, local.hours) + j.penalty;
            worst = std::max(worst, cost);
            total += cost;
        }
        // Only a strictly better candidate replaces the best, so among equals the earliest wins.
        if (worst < bestWorst || (worst == bestWorst && total < bestTotal)) {
            best = c;
            bestWorst = worst;
            bestTotal = total;
        }
    }
    return best;
}

void Store::jumpToFairest()
{
    const int f = fairestCol();
    if (columns().contains(f))
        propose(f);
    else
        show(dayStart().addSecs(qint64(f) * hour));
}

QStringList Store::offNotes(const QDateTime& date) const
{
    const QList<Row> rows = visiblePlaces();

    // Notes in the order they first occur, each with its places in row order.
    QStringList notes;
    QList<QStringList> labels;
    for (const Row& row : rows) {
        const auto off = dayOff(row, date);
        if (!off)
            continue;
        const QString name = embedded(off->name());
        const QString note = off->kind == DayOff::Kind::regional ? QStringLiteral("maybe ") + name : name;
        const qsizetype at = notes.indexOf(note);
        if (at < 0) {
            notes.append(note);
            labels.append({embedded(row.label)});
        } else {
            labels[at].append(embedded(row.label));
        }
    }

    const qsizetype n = rows.size();
    QStringList out;
    for (qsizetype i = 0; i < notes.size(); ++i) {
        if (n >= 2 && labels[i].size() == n)
            out.append(notes[i] + QStringLiteral(" everywhere"));
        else
            out.append(notes[i] + QStringLiteral(" in ") + labels[i].join(QStringLiteral(", ")));
    }
    return out;
}
