#pragma once

#include <QDate>
#include <QString>

// Weekday numbers throughout the program: 1 = Sunday … 7 = Saturday. Qt counts Monday = 1, so every
// conversion goes through here. An invalid date gives 0, which is no weekday.
inline int weekday(const QDate& date)
{
    return date.isValid() ? date.dayOfWeek() % 7 + 1 : 0;
}

// "Sun" … "Sat" by weekday number; empty outside 1 to 7. English whatever the user's language.
QString weekdayShortName(int weekday);

// "Sunday" … "Saturday" by weekday number; empty outside 1 to 7.
QString weekdayName(int weekday);
