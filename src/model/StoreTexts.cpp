// Clock times, dates, offsets and hour labels, and the texts copied for an e-mail or as plain text.
#include "model/Store.h"

#include "places/OutsideText.h"

#include <QLocale>
#include <QStringList>
#include <cstdlib>

namespace {

// Every time is the row's own; seconds are never shown.
QString clockText(const QDateTime& date, const Row& row, bool twelve)
{
    const QTime local = row.local(date).time();
    const int h = local.isValid() ? local.hour() : 0;
    const int m = local.isValid() ? local.minute() : 0;
    if (!twelve)
        return QString::asprintf("%02d:%02d", h, m);
    // Written by hand: the locale's own day-period texts differ between systems.
    const int h12 = h % 12 == 0 ? 12 : h % 12;
    return QString::asprintf("%d:%02d %s", h12, m, h < 12 ? "AM" : "PM");
}

QString lengthText(int minutes)
{
    return minutes == 60 ? QStringLiteral("1 hour") : QString::number(minutes) + QStringLiteral(" minutes");
}

} // namespace

QString Store::time(const QDateTime& date, const Row& row) const
{
    return clockText(date, row, m_format.twelve());
}

QString Store::date(const QDateTime& date, const Row& row) const
{
    // British English whatever the user's language: "Tue 7 Jan", "Tue 2 Sept".
    static const QLocale british(QLocale::English, QLocale::UnitedKingdom);
    return british.toString(row.local(date), QStringLiteral("ddd d MMM"));
}

QString Store::diff(const Row& row, const QDateTime& date) const
{
    const int d = row.tz.offsetFromUtc(date) / 60 - homeRow().tz.offsetFromUtc(date) / 60;
    if (d == 0)
        return QString();
    const int a = std::abs(d);
    const QString body = a % 60 == 0 ? QString::number(a / 60) + u'h' : QString::asprintf("%d:%02d", a / 60, a % 60);
    return (d > 0 ? QStringLiteral("+") : QStringLiteral("\u2212")) + body;
}

QString Store::hourLabel(int hour) const
{
    if (!m_format.twelve())
        return QString::number(hour);
    const int h12 = (hour % 12 + 12) % 12;
    return QString::number(h12 == 0 ? 12 : h12) + (hour < 12 ? u'a' : u'p');
}

QString Store::summary(const QDateTime& date) const
{
    QStringList pieces;
    for (const Row& row : visiblePlaces())
        pieces.append(embedded(row.label) + u' ' + time(date, row));
    return pieces.join(QStringLiteral("  \u00b7  "));
}

QString Store::asText(const QDateTime& date) const
{
    QStringList lines;
    for (const Row& row : visiblePlaces())
        lines.append(row.label + u' ' + time(date, row) + u' ' + this->date(date, row) + QStringLiteral(" (")
            + row.abbr(date) + u')');
    return lines.join(u'\n');
}

QString Store::range(const QDateTime& date, const Row& row) const
{
    return time(date, row) + u'\u2013' + time(date.addSecs(qint64(duration()) * 60), row);
}

QString Store::emailText(const QDateTime& date) const
{
    const int minutes = duration();
    const QDateTime end = date.addSecs(qint64(minutes) * 60);
    QStringList lines{QStringLiteral("Proposed time (") + lengthText(minutes) + QStringLiteral("):")};
    // Each line carries the start's date in its own zone, also when the meeting ends the next day there.
    for (const Row& row : visiblePlaces())
        lines.append(row.label + QStringLiteral(": ") + time(date, row) + u'\u2013' + time(end, row) + u' '
            + row.abbr(date) + QStringLiteral(", ") + this->date(date, row));
    return lines.join(u'\n');
}
