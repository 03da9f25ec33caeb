// The time axis of hour columns and the proposed meeting on it.
#include "model/Store.h"

#include "model/WallClock.h"

#include <cmath>
#include <limits>

namespace {

constexpr qint64 hour = 3600;
constexpr qint64 halfDay = 43200;
constexpr qint64 day = 86400;

// Whole numbers from doubles that may be far out of range: clamp first, then convert.
int toInt(double value)
{
    // NaN fails every comparison, so clamp would return it and the conversion to int would be
    // undefined.
    if (std::isnan(value))
        return 0;
    return int(std::clamp(value, double(std::numeric_limits<int>::min()), double(std::numeric_limits<int>::max())));
}

int saturatingAdd(int a, int b)
{
    return toInt(double(a) + double(b));
}

double secondsBetween(const QDateTime& from, const QDateTime& to)
{
    return double(from.msecsTo(to)) / 1000.0;
}

QDateTime addSeconds(const QDateTime& moment, double seconds)
{
    return moment.addMSecs(qint64(std::llround(seconds * 1000.0)));
}

} // namespace

QDateTime Store::hourStart(const QDateTime& moment, const QTimeZone& zone) const
{
    // The local hour, so a half- or quarter-hour zone has its hours at :30 or :45 UTC.
    const QTime local = moment.toTimeZone(zone).time();
    // Subtracts the elapsed part of the hour instead of building a local time, so an hour repeated
    // by a clock change stays the right one. At +5:30, 10:47 local is 05:17 UTC and gives 04:30
    // UTC.
    return moment.addMSecs(-qint64(local.minute() * 60 + local.second()) * 1000 - local.msec()).toUTC();
}

QDateTime Store::rollingBase() const
{
    // Twelve hours back puts the current home hour in column 12 when the day offset is 0.
    return hourStart(m_now, homeRow().tz).addSecs(-halfDay);
}

QDateTime Store::dayStart(int dayOffset) const
{
    const QTimeZone tz = homeRow().tz;
    // Rolling strips move by exactly 24 hours, while calendar strips start at home's own start of
    // day, so two of those may lie 23 or 25 hours apart.
    if (m_config.rolling)
        return rollingBase().addSecs(qint64(dayOffset) * day);
    const QDate today = WallClock::dateOf(m_now, tz);
    const QDateTime shown = WallClock::startOfDay(today.addDays(dayOffset), tz);
    return shown.isValid() ? shown : WallClock::startOfDay(today, tz);
}

double Store::scroll() const
{
    if (!m_config.rolling)
        return 0;
    // The part of the current hour already gone, from 0 to just under 1: at 10:45 it is 0.75.
    return secondsBetween(hourStart(m_now, homeRow().tz), m_now) / double(hour);
}

ColumnRange Store::columns() const
{
    // Once the strip has scrolled, column 0 is partly past the left edge and cannot be chosen.
    return ColumnRange{scroll() > 0 ? 1 : 0, 23};
}

int Store::column(double x, double pitch) const
{
    const ColumnRange range = columns();
    // With pitch 40 and scroll 0.75, x = 50 gives 1.25 + 0.75 = 2, so column 2.
    return std::clamp(toInt(std::floor(x / pitch + scroll())), range.lo, range.hi);
}

int Store::col(const QDateTime& date) const
{
    // Moments outside the strip land on its nearest end, as does the 25th hour of a long day,
    // which falls in column 23.
    return std::clamp(toInt(std::floor(secondsBetween(dayStart(), date) / double(hour))), 0, 23);
}

QDateTime Store::shownDay() const
{
    if (!m_config.rolling)
        return dayStart();
    // Adds back what rollingBase took off, so this is now moved by whole 24-hour steps, and
    // exactly now at offset 0.
    return addSeconds(dayStart(), scroll() * double(hour) + double(halfDay));
}

QDateTime Store::instant(int col) const
{
    // Counts elapsed hours, not clock hours: on a day that skips 02:00, column 5 is 06:00.
    return dayStart().addSecs(qint64(col) * hour);
}

QDateTime Store::focus() const
{
    if (m_proposal)
        return *m_proposal;
    if (m_hoverCol)
        return instant(*m_hoverCol);
    return m_now;
}

int Store::duration() const
{
    const qint64 stored = m_config.meetingMinutes;
    return std::find(durations.begin(), durations.end(), stored) != durations.end() ? int(stored) : 60;
}

void Store::setDuration(int minutes)
{
    edit([minutes](Config& c) { c.meetingMinutes = minutes; });
    // A longer meeting may no longer fit where it was, so it is placed again; this must follow the
    // edit, as place reads the new duration.
    if (m_proposal)
        place(*m_proposal);
}

void Store::cycleDuration()
{
    // A stored length outside the offered ones reads as 60, so it steps to 15.
    const int now = duration();
    setDuration(now == 15 ? 30 : now == 30 ? 45 : now == 45 ? 60 : 15);
}

void Store::setRolling(bool on)
{
    edit([on](Config& c) { c.rolling = on; });
    // The day offset and proposal belong to the strip of the old mode, so both are cleared.
    backToNow();
}

void Store::changeDay(int n)
{
    // Read before the offset changes: the proposal keeps its distance from the start of the strip,
    // so nine hours in stays nine hours in.
    const QDateTime before = dayStart();
    setDayOffset(saturatingAdd(m_dayOffset, n));
    if (m_proposal)
        setProposal(dayStart().addMSecs(before.msecsTo(*m_proposal)));
    setHoverCol(std::nullopt);
}

void Store::show(const QDateTime& date)
{
    if (m_config.rolling) {
        // Nearest whole 24-hour step from the current hour; a tie goes forward, so the moment exactly
        // twelve hours back still lands on a shown strip.
        const double steps = secondsBetween(rollingBase().addSecs(halfDay), date) / double(day);
        setDayOffset(toInt(std::floor(steps + 0.5)));
    } else {
        const QTimeZone tz = homeRow().tz;
        // Compares calendar dates in the home zone, so 23:00 today to 01:00 tomorrow counts as one
        // day.
        setDayOffset(toInt(double(WallClock::dateOf(m_now, tz).daysTo(WallClock::dateOf(date, tz)))));
    }
    // The exact moment is kept; unlike place, nothing is snapped or limited here.
    setProposal(date);
    setHoverCol(std::nullopt);
}

void Store::place(const QDateTime& date)
{
    const QDateTime start = dayStart();
    const double t = secondsBetween(start, date);
    // Snaps to five minutes counted from the start of the strip: 10:13 is 36780 seconds in and
    // becomes 36900, or 10:15.
    const double snapped = std::round(t / 300.0) * 300.0;
    // The first five-minute mark not yet scrolled away: 27 minutes past the hour gives 5.4, so 6
    // marks or 1800 seconds. The upper limit lets the meeting end at most 24 hours after that.
    const double lo = std::ceil(scroll() * 12.0) * 300.0;
    const double hi = lo + double(1440 - duration()) * 60.0;
    setProposal(addSeconds(start, std::min(std::max(snapped, lo), hi)));
    setHoverCol(std::nullopt);
}

void Store::step(int minutes)
{
    // Without a proposal, stepping starts from the hour column of now: at 10:47 a step of 15 gives
    // 10:15. On another day's strip, col gives its first or last column.
    const QDateTime base = m_proposal ? *m_proposal : dayStart().addSecs(qint64(col(m_now)) * hour);
    place(base.addSecs(qint64(minutes) * 60));
}

void Store::propose(int col)
{
    const ColumnRange range = columns();
    setProposal(dayStart().addSecs(qint64(std::clamp(col, range.lo, range.hi)) * hour));
    setHoverCol(std::nullopt);
}

void Store::backToNow()
{
    // Each setter announces by itself, so listeners can see the proposal gone while the old day
    // offset still stands.
    setProposal(std::nullopt);
    setHoverCol(std::nullopt);
    setTimeQuery(std::nullopt);
    setDayOffset(0);
}
