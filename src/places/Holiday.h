#pragma once

#include <QDate>
#include <QJsonObject>
#include <QJsonValue>
#include <QMap>
#include <QString>
#include <optional>

// One public holiday as the feed words it; several on one day are already joined into one name.
struct Holiday {
    QString name;
    std::optional<QString> regional{}; // absent for a national holiday, else the feed's region text

    bool operator==(const Holiday&) const = default;
};

// A country's holidays by day key; sorted, so day order is key order.
using HolidayDays = QMap<QString, Holiday>;

// Real names and region lists are far shorter; a longer text from a feed or a cache is cut to this
// many characters, so that one huge name cannot slow every later step.
constexpr qsizetype holidayTextLimit = 1000;
// The text cut to holidayTextLimit, never between the two halves of a character.
QString clippedHolidayText(QString text);

// "name", and "regional" only when there is a region (never null).
QJsonObject encodeHoliday(const Holiday& holiday);

// "name" must be a string; "regional" a string, null or absent. Anything else gives nothing. Both are
// clipped.
std::optional<Holiday> decodeHoliday(const QJsonValue& value);

// The day key "yyyy-mm-dd" of a Gregorian date, zero-filled; an invalid date gives "0000-00-00".
QString dayKey(const QDate& date);
