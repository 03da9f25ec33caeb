#pragma once

#include <QString>

// Why a day is not an ordinary working day in a place. Build it with the four makers, so
// equality (same kind, same payload) holds.
struct DayOff {
    enum class Kind { weekend, holiday, regional, ownDay };

    Kind kind = Kind::ownDay;
    QString title{}; // the weekday name ("Sunday" … "Saturday") or the holiday name; empty for ownDay
    QString region{}; // regional only

    static DayOff weekend(const QString& weekday);
    static DayOff holiday(const QString& name);
    static DayOff regional(const QString& name, const QString& region);
    static DayOff ownDay();

    // Certainly off; a regional holiday only may be, since the place may lie outside its region.
    bool off() const;
    // The weekday or holiday name; "Day off" for a day the user added.
    QString name() const;

    bool operator==(const DayOff&) const = default;
};
