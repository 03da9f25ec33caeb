/*
 * Turns the store's values into the labels, tooltips and sentences of the settings view. The
 * functions take what they need as arguments and keep nothing that changes between calls, so their
 * order does not matter. A query, a holiday's name and a place's label pass through embedded() on
 * their way into a text.
 */
#include "settings/SettingsTexts.h"

#include "model/Row.h"
#include "places/Country.h"
#include "places/OutsideText.h"

#include <QDate>
#include <QLocale>
#include <QRegularExpression>

namespace SettingsTexts {

namespace {

const QString dot = QStringLiteral(" \u00B7 ");

} // namespace

QString shortDay(const QString& key)
{
    // The pattern holds the key to its full shape and the parse holds it to the calendar:
    // "2025-02-30" has the shape but is no day, so it comes back as it is.
    static const QRegularExpression shape(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
    const QDate date = QDate::fromString(key, QStringLiteral("yyyy-MM-dd"));
    if (!shape.match(key).hasMatch() || !date.isValid())
        return key;
    // The locale is fixed, so the names of days and months stay English whatever language the
    // system uses.
    return QLocale(QLocale::English, QLocale::UnitedKingdom).toString(date, QStringLiteral("ddd d MMM"));
}

QString stepperText(double hours)
{
    const int minutes = workMinutes(hours);
    // For 8.5 hours the 510 minutes split into 8 and 30, giving "08:30"; a full 24 hours gives
    // "24:00", not "00:00".
    return QString::asprintf("%02d:%02d", minutes / 60, minutes % 60);
}

QString listHeader(int count, int most)
{
    return QStringLiteral("Your places  \u00B7  ") + QString::number(count) + QStringLiteral(" of ")
        + QString::number(most);
}

QString starTooltip(bool home, bool favourite)
{
    // Home is tested first, so its star never offers to unstar, whatever favourite says.
    return home     ? QStringLiteral("Home is always a favourite")
        : favourite ? QStringLiteral("Favourite \u2014 beside the notch. Click to unstar")
                    : QStringLiteral("Make this a favourite, beside the notch");
}

QString houseTooltip(bool home)
{
    return home ? QStringLiteral("Home") : QStringLiteral("Make this home");
}

QString placeDetail(
    const QString& zone, bool away, const QString& abbr, const QString& time, const QString& hours, const QString& days)
{
    QString zonePart = zone;
    zonePart.replace(u'_', u' ');
    // Only an empty zone takes these words; a zone such as "America/New_York" keeps its name with
    // the underscore turned into a space.
    if (zone.isEmpty())
        zonePart = away ? QStringLiteral("Home time while you travel") : QStringLiteral("Follows this computer");
    return QStringList{zonePart, abbr, time, QStringLiteral("works ") + hours + u' ' + days}.join(dot);
}

QString searchPlaceholder()
{
    return QStringLiteral("A city \u2014 Tokyo, Nairobi, Toronto\u2026");
}

QString searchStill(const QString& query)
{
    return query.isEmpty() ? searchPlaceholder() : embedded(query);
}

QString cityDetail(const QString& country, const QString& abbr, const QString& time, const QString& diff)
{
    QStringList parts;
    for (const QString& part : {country, abbr, time, diff}) {
        // Dropping empty parts before the join keeps two dots from standing side by side: "Japan",
        // "", "09:00" gives two parts and one dot.
        if (!part.isEmpty())
            parts.append(part);
    }
    return parts.join(dot);
}

Quoted lookUpQuotes(bool lookingUp)
{
    if (lookingUp)
        return {QStringLiteral("Looking up \u201C"), QStringLiteral("\u201D\u2026")};
    return {QStringLiteral("Not in the list \u2014 look up \u201C"), QStringLiteral("\u201D with GeoNames")};
}

QString closeWeekLabel(bool room)
{
    return room ? QStringLiteral("Add a place") : QStringLiteral("Close");
}

QString statusLine(const std::optional<QString>& country, bool holidaysOn, Calendar calendar,
    const QList<std::pair<QString, Holiday>>& next)
{
    // This test must come first, since the lines below read *country. The switch comes next, so a
    // place with holidays off says so whatever state its calendar is in.
    if (!country)
        return QStringLiteral("No country for this time zone.");
    const QString name = Country::name(*country);
    if (!holidaysOn)
        return QStringLiteral("Off \u2014 ") + name + QStringLiteral("'s holidays are left out.");
    switch (calendar) {
    case Calendar::known: {
        QStringList days;
        for (const auto& [key, holiday] : next)
            days.append(embedded(holiday.name) + u' ' + shortDay(key));
        return name + QStringLiteral(", from Google's public calendar. Next: ") + days.join(dot);
    }
    case Calendar::missing:
        return QStringLiteral("No holiday calendar found for ") + name + u'.';
    // Leaves the switch for the fetching sentence at the end. With no default case, a compiler can
    // warn when a new Calendar value is not handled here.
    case Calendar::fetching:
        break;
    }
    return QStringLiteral("Fetching ") + name + QStringLiteral("'s holidays\u2026");
}

std::optional<QString> resetLabel(bool stored, const std::optional<QString>& country)
{
    if (!stored)
        return std::nullopt;
    // Days count from Sunday as 1 here, so 2 to 6 is Monday to Friday; Qt's own numbering starts
    // with Monday at 1.
    const bool weekdays = Country::workingDays(country) == QList<int>{2, 3, 4, 5, 6};
    return QStringLiteral("Back to 8\u201318, ")
        + (weekdays ? QStringLiteral("Monday to Friday") : QStringLiteral("the usual week"))
        + QStringLiteral(", with holidays");
}

QStringList comingDaysOff(const QStringList& daysOff, const QString& today)
{
    QStringList coming;
    for (const QString& key : daysOff) {
        if (coming.size() == 5)
            break;
        // Keys written year first sort as text in date order, so no parsing is needed. With today
        // at "2025-12-25", "2025-12-24" is passed over and "2025-12-25" is kept. Past keys are
        // skipped rather than ending the loop, so the list need not be sorted.
        if (key >= today)
            coming.append(key);
    }
    return coming;
}

QString noDaysOff(const QString& label)
{
    return QStringLiteral("Office closures or leave that count as days off for ") + embedded(label)
        + QStringLiteral(".");
}

QString updateLabel(const std::optional<QString>& version)
{
    return version ? QStringLiteral("Update to ") + *version : QStringLiteral("Check for updates");
}

} // namespace SettingsTexts
