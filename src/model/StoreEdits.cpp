// The editing operations of the store: each one is a single pass through edit(), and a refused one
// touches neither the configuration, the file nor the observers.
#include "model/Store.h"

#include "places/Country.h"

#include <QSet>
#include <algorithm>
#include <cmath>

namespace {

// A nudged end of the working hours stays within the day; hand-edited files may hold any number.
double clampHour(double hour)
{
    // A NaN fails both comparisons and would come back unchanged, so nudgeWork turns it away
    // before calling this.
    if (hour <= 0)
        return 0;
    if (hour > 24)
        return 24;
    return hour;
}

} // namespace

// An unset home flag and an explicit false both count as not home, and so does an index out of
// range; callers that need a real place still check validIndex themselves.
bool Store::isHome(int index) const
{
    return validIndex(index) && m_config.places.at(index).home == true;
}

bool Store::isFavourite(int index) const
{
    if (!validIndex(index))
        return false;
    const QString& label = m_config.places.at(index).label;
    // Favourites are stored as labels, not indexes, so two places whose labels match are
    // favourites together.
    return std::any_of(m_config.favourites.cbegin(), m_config.favourites.cend(),
        [&](const QString& favourite) { return Config::same(favourite, label); });
}

bool Store::has(const City& city) const
{
    // Zone and name must both match: a city of the same name in another zone still counts as
    // missing.
    return std::any_of(m_config.places.cbegin(), m_config.places.cend(),
        [&](const Place& p) { return p.zone == city.zone && Config::same(p.label, city.name); });
}

void Store::toggleFavourite(int index)
{
    if (!validIndex(index) || isHome(index))
        return;
    edit([index](Config& c) {
        const QString label = c.places.at(index).label;
        const auto sameLabel = [&](const QString& favourite) { return Config::same(favourite, label); };
        // Switching off drops each matching entry. Switching on replaces the whole list: with home
        // A and favourite B, toggling C leaves A and C, and B is no longer a favourite.
        if (std::any_of(c.favourites.cbegin(), c.favourites.cend(), sameLabel))
            c.favourites.removeIf(sameLabel);
        else
            c.favourites = {c.places.at(c.homeIndex()).label, label};
    });
}

void Store::setHome(int index)
{
    if (!validIndex(index) || isHome(index))
        return;
    edit([index](Config& c) {
        // Read before the loop below, which clears the old home flag that homeIndex() looks for.
        const QString previous = c.places.at(c.homeIndex()).label;
        for (int i = 0; i < c.places.size(); ++i)
            c.places[i].home = i == index ? std::optional<bool>(true) : std::nullopt;
        c.favourites = {c.places.at(index).label, previous};
    });
}

void Store::rename(int index, const QString& name)
{
    if (!validIndex(index))
        return;
    edit([index, &name](Config& c) {
        Place& place = c.places[index];
        // Favourites follow the place by its label, so they are updated while place.label still
        // holds the old name; after the assignment below, nothing would match.
        for (QString& favourite : c.favourites) {
            if (Config::same(favourite, place.label))
                favourite = name;
        }
        place.label = name;
    });
}

void Store::remove(int index)
{
    // The home place cannot be removed; another place has to be made home first.
    if (!validIndex(index) || isHome(index))
        return;
    edit([index](Config& c) { c.places.removeAt(index); });
}

void Store::add(const City& city)
{
    // A hand-edited file may already hold more than the limit; it is kept, but never grown.
    if (m_config.places.size() >= maxPlaces)
        return;
    edit([&city](Config& c) {
        Place place;
        place.label = city.name;
        place.shortCode = city.shortCode;
        place.zone = city.zone;
        c.places.append(place);
    });
}

void Store::move(int index, int offset)
{
    // Wide enough that no index and offset can overflow.
    const qint64 target = qint64(index) + qint64(offset);
    // The range is checked on the wide value, which makes the narrowing to int below lossless.
    if (!validIndex(index) || target < 0 || target >= m_config.places.size())
        return;
    const int other = int(target);
    // Home keeps its position: it can neither be moved nor be swapped away by a neighbour.
    if (isHome(index) || isHome(other))
        return;
    // The two places trade positions and those between stay: index 1 with offset 2 swaps 1 and 3,
    // and 2 does not move.
    edit([index, other](Config& c) { c.places.swapItemsAt(index, other); });
}

void Store::setAppearance(const QString& value)
{
    edit([&value](Config& c) { c.appearance = value; });
}

void Store::markWelcomed()
{
    edit([](Config& c) { c.welcomed = true; });
}

void Store::nudgeWork(int index, bool start, double step)
{
    if (!validIndex(index))
        return;
    // Taken from the row, which has a window even when the place stores none, so the first nudge
    // starts from the hours in effect.
    const WorkHours window = places().at(index).work;
    edit([&](Config& c) {
        WorkHours moved = window;
        double& side = start ? moved.start : moved.end;
        // A step that is not a number would be written as null and spoil the file; the hours stay.
        if (std::isnan(side + step))
            return;
        side = clampHour(side + step);
        // Equal ends would read as the whole day in distance(), so that step changes nothing: 9 to
        // 10 with the start nudged by 1 stays as it was. A start beyond the end is kept, as a
        // window that runs past midnight.
        if (moved.start == moved.end)
            return;
        Place& place = c.places[index];
        // The default window is stored as no setting at all.
        if (moved == WorkHours{})
            place.work.reset();
        else
            place.work = QList<double>{moved.start, moved.end};
    });
    fetchHolidays();
}

void Store::toggleWorkday(int index, int weekday)
{
    if (!validIndex(index))
        return;
    const Row row = places().at(index);
    const Place& stored = m_config.places.at(index);
    // The stored numbers as they are, so odd hand-edited ones are carried unchanged, never narrowed.
    QSet<qint64> days;
    if (stored.workdays)
        days = QSet<qint64>(stored.workdays->cbegin(), stored.workdays->cend());
    else
        for (const int day : row.workdays)
            days.insert(day);
    // A day that was present is removed; one that was not is inserted, which makes this a toggle.
    if (!days.remove(weekday))
        days.insert(weekday);

    // The zone's own country, also when the place's holidays are off.
    QSet<qint64> standard;
    for (const int day : Country::workingDays(Country::code(QString::fromUtf8(row.tz.id()))))
        standard.insert(day);

    edit([&](Config& c) {
        Place& place = c.places[index];
        // Sets compare without regard to order. If the standard days are 2 to 6 and the place
        // stores 2 to 5, toggling 6 gives the standard again and the place's own list is dropped.
        if (days == standard) {
            place.workdays.reset();
        } else {
            // A QSet has no fixed order, so the days are sorted before they are stored. With every
            // day switched off an empty list is stored, which is not the same as no list.
            QList<qint64> sorted(days.cbegin(), days.cend());
            std::sort(sorted.begin(), sorted.end());
            place.workdays = sorted;
        }
    });
    fetchHolidays();
}

void Store::setHolidays(int index, bool on)
{
    if (!validIndex(index))
        return;
    // On is the unset state; only off is written out, as an explicit false.
    edit([&](Config& c) { c.places[index].holidays = on ? std::nullopt : std::optional<bool>(false); });
    fetchHolidays();
}

void Store::addDayOff(int index, const QString& key)
{
    if (!validIndex(index))
        return;
    edit([&](Config& c) {
        Place& place = c.places[index];
        QStringList keys = place.daysOff.value_or(QStringList());
        keys.append(key);
        // Adding a day that is already listed leaves a single entry.
        keys.removeDuplicates();
        std::sort(keys.begin(), keys.end());
        place.daysOff = keys;
    });
    fetchHolidays();
}

void Store::removeDayOff(int index, const QString& key)
{
    if (!validIndex(index))
        return;
    edit([&](Config& c) {
        Place& place = c.places[index];
        QStringList keys = place.daysOff.value_or(QStringList());
        keys.removeAll(key);
        // The last key takes the whole setting with it, so no empty list is left behind.
        if (keys.isEmpty())
            place.daysOff.reset();
        else
            place.daysOff = keys;
    });
    fetchHolidays();
}

void Store::resetWeek(int index)
{
    if (!validIndex(index))
        return;
    edit([index](Config& c) {
        Place& place = c.places[index];
        // Hours, workdays and the holiday switch go back to unset; the place's own days off are
        // kept.
        place.work.reset();
        place.workdays.reset();
        place.holidays.reset();
    });
    fetchHolidays();
}
