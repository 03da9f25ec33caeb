// Home, travel and the row lists of the store.
#include "model/Store.h"

#include "places/Cities.h"
#include "platform/SystemZone.h"

namespace {

// America/Port_of_Spain reads as "Port of Spain".
QString nameFromIdentifier(const QString& id)
{
    const QStringList pieces = id.split(u'/', Qt::SkipEmptyParts);
    // An empty identifier, or one made of slashes only, has no last piece to take and is returned
    // as it is.
    if (pieces.isEmpty())
        return id;
    return QString(pieces.last()).replace(u'_', u' ');
}

} // namespace

QString Store::computerZoneId() const
{
    return m_zone.id();
}

QTimeZone Store::computerZone() const
{
    // A system that names no usable zone is treated as UTC rather than failing every row.
    return zone(computerZoneId()).value_or(QTimeZone::utc());
}

QTimeZone Store::homeZone() const
{
    // The home place's own zone comes first, then the first entry of homeZones, then the
    // computer's zone. An identifier that cannot be resolved falls through to the next step.
    const Place& home = m_config.places.at(m_config.homeIndex());
    if (!home.zone.isEmpty()) {
        if (const auto z = zone(home.zone))
            return *z;
    }
    if (!m_config.homeZones.isEmpty()) {
        if (const auto z = zone(m_config.homeZones.first()))
            return *z;
    }
    return computerZone();
}

bool Store::macElsewhere() const
{
    const QString computer = computerZoneId();
    if (computer == QString::fromUtf8(homeZone().id()))
        return false;
    // Identifiers are compared here, not offsets; a computer zone listed in homeZones counts as
    // being at home.
    return !m_config.homeZones.contains(computer);
}

bool Store::away() const
{
    // Another zone with the same offset at m_now is not away: with home in Europe/Paris, a
    // computer in Europe/Berlin changes nothing.
    return macElsewhere() && computerZone().offsetFromUtc(m_now) != homeZone().offsetFromUtc(m_now);
}

bool Store::planningHere() const
{
    // The stored answer counts only for the zone it was given in; in a third zone
    // travelUndecided() becomes true again.
    return away() && m_config.travel && m_config.travel->zone == computerZoneId() && m_config.travel->here;
}

bool Store::travelUndecided() const
{
    return away() && (!m_config.travel || m_config.travel->zone != computerZoneId());
}

QString Store::hereName() const
{
    const QString computer = computerZoneId();
    // The first place stored with the computer's zone lends its label, then the catalogue's name
    // is tried, then the identifier itself.
    for (const Place& p : m_config.places) {
        if (p.zone == computer)
            return p.label;
    }
    if (const std::optional<QString> name = Cities::nameOfZone(computer))
        return *name;
    return nameFromIdentifier(computer);
}

QString Store::homeName() const
{
    return m_config.places.at(m_config.homeIndex()).label;
}

void Store::planFromHere(bool here)
{
    const QString computer = computerZoneId();
    // Declining is stored too: here is false then, but the zone matches, so the question counts as
    // decided.
    edit([&](Config& c) { c.travel = Travel{computer, here}; });
    backToNow();
    fetchHolidays();
}

QList<Row> Store::places() const
{
    const bool elsewhere = macElsewhere();
    const QTimeZone computer = computerZone();
    // When the computer counts as at home, places without a zone take the computer's zone, even if
    // homeZone() would give another one from homeZones.
    const QTimeZone home = elsewhere ? homeZone() : computer;
    QList<Row> out;
    out.reserve(m_config.places.size());
    for (int i = 0; i < m_config.places.size(); ++i) {
        const Place& p = m_config.places[i];
        const QTimeZone tz = p.zone.isEmpty() ? home : zone(p.zone).value_or(computer);
        // Each row's id is its index in the configuration and no place is skipped, so
        // places().at(index) matches m_config.places.at(index).
        out.append(Row(i, p, tz, p.home == true));
    }
    return out;
}

QList<Row> Store::planRows() const
{
    QList<Row> rows = places();
    if (!planningHere())
        return rows;
    // Cleared first, so that the row put in front below is the only home.
    for (Row& r : rows)
        r.isHome = false;
    const QByteArray computer = computerZoneId().toUtf8();
    const auto found = std::find_if(rows.begin(), rows.end(), [&](const Row& r) { return r.tz.id() == computer; });
    if (found != rows.end()) {
        // Copied before the erase, which invalidates the iterator.
        Row here = *found;
        rows.erase(found);
        here.isHome = true;
        rows.prepend(here);
    } else {
        const QString name = hereName();
        // No place is in the computer's zone, so a row is made up for it, with hereID instead of
        // an index into the places.
        rows.prepend(Row(Row::hereID, name, shortLabel(name), computerZone(), std::nullopt, true));
    }
    return rows;
}

QList<Row> Store::rows() const
{
    QList<Row> rows = planRows();
    if (m_format != HourFormat::utc)
        return rows;
    const Row utc(Row::utcID, QStringLiteral("UTC"), QStringLiteral("UTC"), QTimeZone::utc(), QString(), false);
    const auto home = std::find_if(rows.begin(), rows.end(), [](const Row& r) { return r.isHome; });
    // UTC goes right below the home row: home at 0 puts it at 1. Without a home row it goes to the
    // top.
    rows.insert(home == rows.end() ? 0 : (home - rows.begin()) + 1, utc);
    return rows;
}

QList<Row> Store::notchRows() const
{
    // Taken from places(), not planRows(), so the configured home leads even while planning from
    // elsewhere.
    const QList<Row> all = places();
    const int homeIndex = m_config.homeIndex();
    QList<Row> out{all.at(homeIndex)};
    const QString& homeLabel = m_config.places.at(homeIndex).label;
    for (const QString& favourite : m_config.favourites) {
        if (Config::same(favourite, homeLabel))
            continue;
        const auto named
            = std::find_if(all.begin(), all.end(), [&](const Row& r) { return Config::same(r.label, favourite); });
        if (named != all.end())
            out.append(*named);
        // Only the first favourite other than home is tried, whether or not a place has its name.
        break;
    }
    if (out.size() == 1) {
        // With no favourite found, the first other place fills the second row; a single place
        // leaves one row.
        const auto other = std::find_if(all.begin(), all.end(), [&](const Row& r) { return r.id != out.first().id; });
        if (other != all.end())
            out.append(*other);
    }
    return out;
}

bool Store::isHidden(const Row& row) const
{
    // Hiding goes by lower-cased label, so rows with the same label are hidden and shown together.
    return m_hidden.contains(row.label.toLower());
}

void Store::toggleHidden(const Row& row)
{
    const QString key = row.label.toLower();
    if (!m_hidden.remove(key))
        m_hidden.insert(key);
    announce();
    emit hiddenChanged();
}

QList<Row> Store::visiblePlaces() const
{
    const QList<Row> all = planRows();
    QList<Row> shown;
    for (const Row& r : all) {
        if (!isHidden(r))
            shown.append(r);
    }
    // Hiding the last visible row shows them all again, so callers do not get an empty list on
    // that account.
    return shown.isEmpty() ? all : shown;
}

Row Store::homeRow() const
{
    const QList<Row> rows = planRows();
    const auto home = std::find_if(rows.begin(), rows.end(), [](const Row& r) { return r.isHome; });
    // While planning from here this is the computer's row, so diff() measures from there.
    return home != rows.end() ? *home : rows.first();
}
