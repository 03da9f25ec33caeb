#pragma once

#include "model/Config.h"

#include <QDateTime>
#include <QSet>
#include <QString>
#include <QTimeZone>
#include <optional>

// Working hours in decimal hours of the local day; a start after the end runs past midnight.
struct WorkHours {
    double start = 8;
    double end = 18;

    bool operator==(const WorkHours&) const = default;
};

// One place made ready for display and planning. Every local date, weekday, hour and minute of the row
// is taken in tz (Gregorian), which is built once with the row and never per cell.
struct Row {
    static constexpr int utcID = 1000;
    static constexpr int hereID = 2000;

    int id = 0;
    QString label;
    QString shortCode;
    QTimeZone tz;
    std::optional<QString> abbrOverride; // shown instead of the zone's abbreviation when not empty
    bool isHome = false;
    WorkHours work;
    QSet<int> workdays; // 1 = Sunday … 7 = Saturday; other numbers are carried but match no day
    std::optional<QString> country; // whose public holidays apply
    QSet<QString> daysOff; // day keys "yyyy-mm-dd"

    Row() = default;

    // A zone without a configured place: the UTC row, the row of this computer's zone, a city being added.
    Row(int rowId, QString rowLabel, QString rowShortCode, const QTimeZone& zone, std::optional<QString> abbr,
        bool home);

    // A configured place whose zone is already resolved to zone.
    Row(int rowId, const Place& place, const QTimeZone& zone, bool home);

    bool operator==(const Row&) const = default;

    bool inHours(double hour) const;
    QString hoursText() const; // 8–18, 9:30–17:45
    QString daysText() const; // Mon–Fri, Mon Wed Fri

    QString abbr(const QDateTime& at) const;
    QDateTime local(const QDateTime& at) const { return at.toTimeZone(tz); }
    double hours(const QDateTime& at) const;
};

// Decimal hours as whole minutes of the day: NaN is 0, the value is held within 0–24 and rounded.
int workMinutes(double hours);

// The zone's own abbreviation at a moment from the zone data ("IST", "BST"), or nothing when the data
// only holds a numeric name such as "+08".
std::optional<QString> tzAbbreviation(const QTimeZone& zone, const QDateTime& at);
