/*
 * Builds a row from a zone and, where there is one, a configured place, then answers questions
 * about its hours, days and zone name. The general constructor finds the zone's country and takes
 * that country's working week; the Place constructor delegates to it and then overrides what the
 * place sets. Hours are rounded to minutes for text only, while inHours compares the raw decimals.
 * Questions about a moment are worked out in tz on each call.
 */
#include "model/Row.h"

#include "places/Country.h"
#include "places/Weekday.h"

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <limits>

// Hand-edited hours are shown within the day, and rounded as whole minutes so 8.9999 reads 9, not 8:60.
int workMinutes(double hours)
{
    // NaN has to be caught first: clamp would let it through, and rounding it to an integer gives
    // no meaningful number. The result lies within 0 and 1440.
    const double clamped = std::isnan(hours) ? 0.0 : std::clamp(hours, 0.0, 24.0);
    return int(std::lround(clamped * 60));
}

namespace {

QSet<int> asSet(const QList<int>& days)
{
    return QSet<int>(days.cbegin(), days.cend());
}

std::optional<QString> countryOf(const QTimeZone& tz)
{
    return Country::code(QString::fromUtf8(tz.id()));
}

QString hourText(double hours)
{
    // 17.75 becomes 1065 minutes and reads 17:45; a whole hour such as 9 reads just 9.
    const long minutes = workMinutes(hours);
    const long whole = minutes / 60;
    const long rest = minutes % 60;
    if (rest == 0)
        return QString::number(whole);
    return QString::asprintf("%ld:%02ld", whole, rest);
}

// The zone data's own name, else the offset written out the usual way: GMT+8, GMT+5:30, GMT-3, GMT.
QString offsetText(int seconds)
{
    if (seconds == 0)
        return QStringLiteral("GMT");
    // The sign is dropped before dividing, so -12600 gives 210 minutes and reads GMT-3:30.
    const int minutes = std::abs(seconds) / 60;
    QString text = QStringLiteral("GMT") + (seconds < 0 ? u'-' : u'+') + QString::number(minutes / 60);
    if (minutes % 60 != 0)
        text += QString::asprintf(":%02d", minutes % 60);
    return text;
}

} // namespace

// country is worked out from the member tz, so tz must stay declared before country in Row.
Row::Row(
    int rowId, QString rowLabel, QString rowShortCode, const QTimeZone& zone, std::optional<QString> abbr, bool home)
    : id(rowId)
    , label(std::move(rowLabel))
    , shortCode(std::move(rowShortCode))
    , tz(zone)
    , abbrOverride(std::move(abbr))
    , isHome(home)
    , country(countryOf(tz))
{
    workdays = asSet(Country::workingDays(country));
}

Row::Row(int rowId, const Place& place, const QTimeZone& zone, bool home)
    : Row(rowId, place.label, place.shortCode, zone, place.abbr, home)
{
    // Order and range are not checked: [22, 6] is kept and means a night shift. Without two
    // numbers the default 8–18 stays.
    if (place.work && place.work->size() == 2)
        work = {place.work->at(0), place.work->at(1)};
    // An empty list is an answer too and leaves no working days; only an absent one keeps the
    // country's week.
    if (place.workdays) {
        // Numbers beyond int are clamped, never wrapped, so they still match no weekday.
        workdays.clear();
        for (const qint64 day : *place.workdays)
            workdays.insert(
                int(std::clamp<qint64>(day, std::numeric_limits<int>::min(), std::numeric_limits<int>::max())));
    }
    // True only for an explicit false; an absent setting keeps the country. The working week
    // already taken from the country stays.
    if (place.holidays == false)
        country.reset();
    if (place.daysOff)
        daysOff = QSet<QString>(place.daysOff->cbegin(), place.daysOff->cend());
}

bool Row::inHours(double hour) const
{
    // The end is exclusive. With 22–6, 23 is inside and 6 is not; equal bounds also take the
    // second test, so 8–8 covers the whole day.
    if (work.start < work.end)
        return work.start <= hour && hour < work.end;
    return hour >= work.start || hour < work.end;
}

QString Row::hoursText() const
{
    return hourText(work.start) + u'–' + hourText(work.end);
}

QString Row::daysText() const
{
    static constexpr int mondayFirst[] = {2, 3, 4, 5, 6, 7, 1};
    QList<int> days;
    // A set has no order, so walking this array sorts the days and drops numbers outside 1–7.
    for (const int day : mondayFirst) {
        if (workdays.contains(day))
            days.append(day);
    }
    const int n = int(days.size());
    // Must return before the search below, which would match an empty set at once and index
    // mondayFirst at -1.
    if (n == 0)
        return QStringLiteral("no working days");
    if (n == 7)
        return QStringLiteral("every day");

    const QSet<int> wanted = asSet(days);
    // Tries each weekday as the start of n days in a row, wrapping past Sunday. Days 1 to 5 match
    // at s = 6 and read Sun–Thu; Monday, Wednesday and Friday match nowhere and are listed by
    // name.
    for (int s = 0; s < 7; ++s) {
        QSet<int> run;
        for (int k = 0; k < n; ++k)
            run.insert(mondayFirst[(s + k) % 7]);
        if (run != wanted)
            continue;
        const QString first = weekdayShortName(mondayFirst[s]);
        return n == 1 ? first : first + u'–' + weekdayShortName(mondayFirst[(s + n - 1) % 7]);
    }

    QStringList names;
    for (const int day : days)
        names.append(weekdayShortName(day));
    return names.join(u' ');
}

QString Row::abbr(const QDateTime& at) const
{
    if (abbrOverride && !abbrOverride->isEmpty())
        return *abbrOverride;
    if (const auto own = tzAbbreviation(tz, at))
        return *own;
    if (!tz.isValid())
        return QString();
    return offsetText(tz.offsetFromUtc(at));
}

double Row::hours(const QDateTime& at) const
{
    const QTime time = local(at).time();
    if (!time.isValid())
        return 0;
    // Seconds are left out: 14:45:50 gives 14.75.
    return time.hour() + time.minute() / 60.0;
}

std::optional<QString> tzAbbreviation(const QTimeZone& zone, const QDateTime& at)
{
    const QByteArray id = zone.id();
    if (id == "GMT" || id == "UTC")
        return QStringLiteral("UTC");
    const QString name = zone.abbreviation(at);
    if (name.isEmpty() || name.startsWith(u'+') || name.startsWith(u'-'))
        return std::nullopt;
    return name;
}
