#pragma once

#include <QDate>
#include <QDateTime>
#include <QTimeZone>

// Local days and wall times in a zone, with the rules the planner relies on across clock changes.
namespace WallClock {

// The moment a local day begins, its first moment: at(day, 0, 0, zone), so the first of two midnights
// when the clocks go back onto midnight, and the first moment after the gap when midnight is skipped.
QDateTime startOfDay(const QDate& day, const QTimeZone& zone);

// The local date of a moment.
QDate dateOf(const QDateTime& moment, const QTimeZone& zone);

// hour:minute on a local day. A time the day skips gives the first moment after the gap;
// a time the day has twice gives the first of the two.
QDateTime at(const QDate& day, int hour, int minute, const QTimeZone& zone);

} // namespace WallClock
