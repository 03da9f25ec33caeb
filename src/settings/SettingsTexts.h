#pragma once

#include "places/Holiday.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>

// The settings view's own words, and the choices between them, as plain functions of the store's values.
namespace SettingsTexts {

// --- Days and hours
// A day key as "Thu 25 Dec"; a key that is no date comes back unchanged.
QString shortDay(const QString& key);
// A stepper's hours as "08:30"; out-of-day and NaN values are held within 0–24 first.
QString stepperText(double hours);

// --- Place list
QString listHeader(int count, int most);
QString starTooltip(bool home, bool favourite);
QString houseTooltip(bool home);
// A row's summary: its zone (or what a place without one follows), abbreviation, time and working week.
QString placeDetail(const QString& zone, bool away, const QString& abbr, const QString& time, const QString& hours,
    const QString& days);

// --- Adding a place
QString searchPlaceholder();
// What the still search field shows in pictures: the query, or the placeholder while there is none.
QString searchStill(const QString& query);
// A found city's country, abbreviation, time and difference from home; the empty ones left out.
QString cityDetail(const QString& country, const QString& abbr, const QString& time, const QString& diff);
// The look-up button's words either side of the quoted query.
struct Quoted {
    QString before;
    QString after;

    bool operator==(const Quoted&) const = default;
};
Quoted lookUpQuotes(bool lookingUp);

// --- Week editor
QString closeWeekLabel(bool room);
// How far the holiday service has come with a country's calendar.
enum class Calendar { fetching, missing, known };
// The holidays card's status line for a place in the country (none: its zone has no country), with its
// switch, the calendar and the next holidays in it by day key.
QString statusLine(const std::optional<QString>& country, bool holidaysOn, Calendar calendar,
    const QList<std::pair<QString, Holiday>>& next);
// The reset button's label: none while the place stores neither hours, days nor holidays off.
std::optional<QString> resetLabel(bool stored, const std::optional<QString>& country);
// The days off to list from today on, in stored order, at most five.
QStringList comingDaysOff(const QStringList& daysOff, const QString& today);
QString noDaysOff(const QString& label);

// --- Bottom bar
QString updateLabel(const std::optional<QString>& version);

} // namespace SettingsTexts
