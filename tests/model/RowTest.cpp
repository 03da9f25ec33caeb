/*
 * Tests how a Row is derived from a Place and a resolved time zone, and how it turns a moment into
 * text and numbers. The constructor settles working hours, working days, days off and country;
 * inHours(), hoursText() and daysText() then read those fields, while abbr() and hours() work from
 * the zone and the moment passed in. Fixed moments are used throughout, so results do not depend
 * on when the tests run. In text columns "-" stands for no value, because an empty string is an
 * input of its own in some rows.
 */
#include "TestEnvironment.h"

#include "model/Row.h"

// Lets QVariant carry these types, which is how test columns hand values to QFETCH. The macro has
// to stand outside any namespace.
Q_DECLARE_METATYPE(Place)
Q_DECLARE_METATYPE(WorkHours)

namespace {

// Moments are built with an explicit zone, so the zone of the machine running the tests does not
// shift them.
QDateTime utc(int y, int m, int d, int h, int min, int s = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, min, s), QTimeZone::utc());
}

// The zone is given twice: as text in the Place, and resolved as the QTimeZone that the time
// calculations use.
Row placeRow(const QByteArray& zone)
{
    return Row(0, Place{"Here", "HRE", QString::fromUtf8(zone)}, QTimeZone(zone), true);
}

// The hours are written after construction, so values such as -3 or 30 reach the methods under
// test without passing through a Place.
Row withWork(double start, double end)
{
    Row row = placeRow("Europe/London");
    row.work = {start, end};
    return row;
}

} // namespace

class RowTest : public QObject {
    Q_OBJECT
private slots:
    void fromPlace_data();
    void fromPlace();
    void withoutPlace();
    void inHours_data();
    void inHours();
    void hoursText_data();
    void hoursText();
    void daysText_data();
    void daysText();
    void abbr_data();
    void abbr();
    void tzAbbreviationLeavesNumericNamesOut();
    void hours_data();
    void hours();
};

void RowTest::fromPlace_data()
{
    QTest::addColumn<Place>("place");
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<WorkHours>("work");
    QTest::addColumn<QSet<int>>("workdays");
    QTest::addColumn<QString>("country"); // "-": none

    // Weekdays are numbered from Sunday as 1 to Saturday as 7, so Monday to Friday is 2 to 6. Qt's
    // own numbering starts with Monday as 1, so the two must not be mixed.
    const QSet<int> mondayToFriday{2, 3, 4, 5, 6};
    const QSet<int> sundayToThursday{1, 2, 3, 4, 5};
    QTest::newRow("defaults") << Place{"London", "LON", "Europe/London"} << QByteArray("Europe/London")
                              << WorkHours{8, 18} << mondayToFriday << "GB";
    QTest::newRow("two numbers give the hours")
        << Place{"London", "LON", "Europe/London", {}, {}, QList<double>{9.5, 17.75}} << QByteArray("Europe/London")
        << WorkHours{9.5, 17.75} << mondayToFriday << "GB";
    // Only a list of exactly two numbers is taken as start and end. Any other length falls back to
    // 8 to 18 rather than using part of the list.
    QTest::newRow("three numbers count as absent")
        << Place{"London", "LON", "Europe/London", {}, {}, QList<double>{9, 17, 20}} << QByteArray("Europe/London")
        << WorkHours{8, 18} << mondayToFriday << "GB";
    QTest::newRow("one number counts as absent")
        << Place{"London", "LON", "Europe/London", {}, {}, QList<double>{9}} << QByteArray("Europe/London")
        << WorkHours{8, 18} << mondayToFriday << "GB";
    // Without workdays of its own, a place takes the week of the country its zone belongs to, here
    // Sunday to Thursday.
    QTest::newRow("country week") << Place{"Riyadh", "RUH", "Asia/Riyadh"} << QByteArray("Asia/Riyadh")
                                  << WorkHours{8, 18} << sundayToThursday << "SA";
    // Turning holidays off clears the country in the row, but the week is still chosen from that
    // country. The week therefore has to be settled from the zone, not from the cleared field.
    QTest::newRow("holidays off keeps the country week")
        << Place{"Riyadh", "RUH", "Asia/Riyadh", {}, {}, {}, {}, false} << QByteArray("Asia/Riyadh") << WorkHours{8, 18}
        << sundayToThursday << "-";
    QTest::newRow("holidays on is the default")
        << Place{"Riyadh", "RUH", "Asia/Riyadh", {}, {}, {}, {}, true} << QByteArray("Asia/Riyadh") << WorkHours{8, 18}
        << sundayToThursday << "SA";
    // The set removes the second 4. The 9 is kept here, and daysText() leaves it out later.
    QTest::newRow("own week replaces the country's, odd numbers carried")
        << Place{"Riyadh", "RUH", "Asia/Riyadh", {}, {}, {}, QList<qint64>{2, 4, 4, 9}} << QByteArray("Asia/Riyadh")
        << WorkHours{8, 18} << QSet<int>{2, 4, 9} << "SA";
    // 4294967298 is 2^32 + 2, so cutting it to 32 bits would give 2, a Monday. It is held at the
    // largest int instead, which matches no weekday.
    QTest::newRow("a number beyond int never wraps onto a weekday")
        << Place{"London", "LON", "Europe/London", {}, {}, {}, QList<qint64>{4294967298LL}}
        << QByteArray("Europe/London") << WorkHours{8, 18} << QSet<int>{2147483647} << "GB";
    // An empty list is a choice in its own right, meaning no working days. Only an absent list
    // leads to the default week.
    QTest::newRow("empty own week") << Place{"London", "LON", "Europe/London", {}, {}, {}, QList<qint64>{}}
                                    << QByteArray("Europe/London") << WorkHours{8, 18} << QSet<int>{} << "GB";
    // The Place names no zone, so the country can come only from the resolved QTimeZone.
    QTest::newRow("following the computer takes the resolved zone's country")
        << Place{"Home", "HOM", ""} << QByteArray("Asia/Calcutta") << WorkHours{8, 18} << mondayToFriday << "IN";
    // A zone that is a bare offset belongs to no country, so the week falls back to Monday to
    // Friday.
    QTest::newRow("zone without a country") << Place{"Somewhere", "SMW", "Etc/GMT+5"} << QByteArray("Etc/GMT+5")
                                            << WorkHours{8, 18} << mondayToFriday << "-";
}

void RowTest::fromPlace()
{
    QFETCH(Place, place);
    QFETCH(QByteArray, zone);
    QFETCH(WorkHours, work);
    QFETCH(QSet<int>, workdays);
    QFETCH(QString, country);

    const Row row(3, place, QTimeZone(zone), false);
    QCOMPARE(row.id, 3);
    QCOMPARE(row.label, place.label);
    QCOMPARE(row.shortCode, place.shortCode);
    // The zone id must be kept as given, including an older alias such as Asia/Calcutta.
    QCOMPARE(row.tz.id(), zone);
    QVERIFY(!row.isHome);
    QCOMPARE(row.work, work);
    QCOMPARE(row.workdays, workdays);
    QCOMPARE(row.country.value_or("-"), country);
}

void RowTest::withoutPlace()
{
    // This constructor takes no Place, so hours, week and days off are the defaults. UTC has no
    // country to supply anything else.
    const Row utcRow(Row::utcID, "UTC", "UTC", QTimeZone::utc(), std::nullopt, false);
    QCOMPARE(utcRow.id, 1000);
    QVERIFY(!utcRow.country);
    QCOMPARE(utcRow.workdays, (QSet<int>{2, 3, 4, 5, 6}));
    QCOMPARE(utcRow.work, (WorkHours{8, 18}));
    QVERIFY(utcRow.daysOff.isEmpty());

    // Even without a Place the country is found from the zone, and with it the Saturday to
    // Wednesday week.
    const Row here(Row::hereID, "Tehran", "THR", QTimeZone("Asia/Tehran"), QString("IRST"), true);
    QCOMPARE(here.id, 2000);
    QVERIFY(here.isHome);
    QCOMPARE(here.country.value_or("-"), "IR");
    QCOMPARE(here.daysText(), "Sat–Wed");
    QCOMPARE(here.abbrOverride, QString("IRST"));

    Place place{"Berlin", "BER", "Europe/Berlin"};
    place.abbr = "HQ";
    // The repeated date collapses in the set, so three entries become two.
    place.daysOff = QStringList{"2024-12-24", "2024-12-31", "2024-12-24"};
    const Row fromPlace(1, place, QTimeZone("Europe/Berlin"), false);
    QCOMPARE(fromPlace.abbrOverride, QString("HQ"));
    QCOMPARE(fromPlace.daysOff, (QSet<QString>{"2024-12-24", "2024-12-31"}));
}

// Start is inside and end is outside. When start is later than end the span runs over midnight:
// with 22 to 6, hour 23 passes because it is at least 22, hour 3 because it is below 6, and hour
// 12 fails both. Equal ends mean the whole day, not an empty span.
void RowTest::inHours_data()
{
    QTest::addColumn<WorkHours>("work");
    QTest::addColumn<double>("hour");
    QTest::addColumn<bool>("inside");

    QTest::newRow("day: start is inside") << WorkHours{8, 18} << 8.0 << true;
    QTest::newRow("day: last minute is inside") << WorkHours{8, 18} << 17.99 << true;
    QTest::newRow("day: end is outside") << WorkHours{8, 18} << 18.0 << false;
    QTest::newRow("day: before start") << WorkHours{8, 18} << 7.99 << false;
    QTest::newRow("night: late evening") << WorkHours{22, 6} << 23.0 << true;
    QTest::newRow("night: early morning") << WorkHours{22, 6} << 3.0 << true;
    QTest::newRow("night: start") << WorkHours{22, 6} << 22.0 << true;
    QTest::newRow("night: end is outside") << WorkHours{22, 6} << 6.0 << false;
    QTest::newRow("night: noon is outside") << WorkHours{22, 6} << 12.0 << false;
    QTest::newRow("equal ends: midnight") << WorkHours{8, 8} << 0.0 << true;
    QTest::newRow("equal ends: noon") << WorkHours{8, 8} << 12.0 << true;
    QTest::newRow("equal ends: last minute") << WorkHours{8, 8} << 23.99 << true;
}

void RowTest::inHours()
{
    QFETCH(WorkHours, work);
    QFETCH(double, hour);
    QFETCH(bool, inside);
    QCOMPARE(withWork(work.start, work.end).inHours(hour), inside);
}

void RowTest::hoursText_data()
{
    QTest::addColumn<WorkHours>("work");
    QTest::addColumn<QString>("text");

    QTest::newRow("whole hours") << WorkHours{8, 18} << "8–18";
    QTest::newRow("half and three quarters") << WorkHours{9.5, 17.75} << "9:30–17:45";
    // 9.1 hours are 546 minutes, which is 9:06. Minutes are left out when they are zero, as for
    // the 18 beside it.
    QTest::newRow("a tenth is six minutes") << WorkHours{9.1, 18} << "9:06–18";
    QTest::newRow("past midnight") << WorkHours{22, 6} << "22–6";
    QTest::newRow("whole day") << WorkHours{0, 24} << "0–24";
    // Rounding has to happen on the total minutes before they are split: 8.9999 × 60 is 539.994,
    // which rounds to 540 and gives 9. Rounding the minutes alone would give 60 of them after the
    // 8.
    QTest::newRow("nearly nine rounds to nine, never 8:60") << WorkHours{8.9999, 17.99999} << "9–18";
    QTest::newRow("just past eight rounds to eight") << WorkHours{8.0001, 18} << "8–18";
    // Values are held within 0 to 24 before they are written.
    QTest::newRow("out of the day is clamped") << WorkHours{-3, 30} << "0–24";
    // 23.999 hours round to 1440 minutes, written as 24 and not wrapped to 0. 24.5 is cut to the
    // same limit.
    QTest::newRow("nearly midnight") << WorkHours{23.999, 24.5} << "24–24";
}

void RowTest::hoursText()
{
    QFETCH(WorkHours, work);
    QFETCH(QString, text);
    QCOMPARE(withWork(work.start, work.end).hoursText(), text);
}

// The week is treated as a circle, so a single unbroken run becomes a range even when it passes
// from Saturday to Sunday. Days with gaps are listed instead, starting from Monday in these rows.
void RowTest::daysText_data()
{
    QTest::addColumn<QSet<int>>("days");
    QTest::addColumn<QString>("text");

    QTest::newRow("Monday to Friday") << QSet<int>{2, 3, 4, 5, 6} << "Mon–Fri";
    QTest::newRow("Sunday to Thursday") << QSet<int>{1, 2, 3, 4, 5} << "Sun–Thu";
    QTest::newRow("Saturday to Wednesday") << QSet<int>{7, 1, 2, 3, 4} << "Sat–Wed";
    QTest::newRow("weekend only") << QSet<int>{7, 1} << "Sat–Sun";
    QTest::newRow("Sunday and Monday run across the week's end") << QSet<int>{1, 2} << "Sun–Mon";
    // The numbers 5, 6, 7, 1, 2 are one run across the end of the week. Reading them in numeric
    // order would break it in two.
    QTest::newRow("Thursday round to Monday") << QSet<int>{5, 6, 7, 1, 2} << "Thu–Mon";
    QTest::newRow("one day") << QSet<int>{4} << "Wed";
    QTest::newRow("gaps are listed") << QSet<int>{2, 4, 6} << "Mon Wed Fri";
    QTest::newRow("two apart") << QSet<int>{3, 5} << "Tue Thu";
    // No days and all seven days get wording of their own, since neither has a meaningful first
    // and last day.
    QTest::newRow("none") << QSet<int>{} << "no working days";
    QTest::newRow("all seven") << QSet<int>{1, 2, 3, 4, 5, 6, 7} << "every day";
    QTest::newRow("numbers outside the week are left out") << QSet<int>{0, 2, 9} << "Mon";
    // The test for an empty week has to come after the numbers outside 1 to 7 are removed, or this
    // set would give an empty text.
    QTest::newRow("only numbers outside the week") << QSet<int>{0, 8} << "no working days";
}

void RowTest::daysText()
{
    QFETCH(QSet<int>, days);
    QFETCH(QString, text);
    Row row = placeRow("Europe/London");
    row.workdays = days;
    QCOMPARE(row.daysText(), text);
}

void RowTest::abbr_data()
{
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<QDateTime>("at");
    QTest::addColumn<QString>("override"); // "-": none
    QTest::addColumn<QString>("text");

    const QDateTime january = utc(2024, 1, 15, 12, 0);
    const QDateTime july = utc(2024, 7, 15, 12, 0);
    QTest::newRow("Kolkata") << QByteArray("Asia/Kolkata") << january << "-"
                             << "IST";
    QTest::newRow("London in January") << QByteArray("Europe/London") << january << "-"
                                       << "GMT";
    QTest::newRow("London in July") << QByteArray("Europe/London") << july << "-"
                                    << "BST";
    // The clocks change at 01:00 UTC on this date, so one minute apart the abbreviation goes from
    // GMT to BST. It has to be looked up for the given moment, not once per zone.
    QTest::newRow("London just before the clocks go forward")
        << QByteArray("Europe/London") << utc(2024, 3, 31, 0, 59) << "-"
        << "GMT";
    QTest::newRow("London just after") << QByteArray("Europe/London") << utc(2024, 3, 31, 1, 0) << "-"
                                       << "BST";
    QTest::newRow("New York in July") << QByteArray("America/New_York") << july << "-"
                                      << "EDT";
    QTest::newRow("St John's, half-hour and named") << QByteArray("America/St_Johns") << january << "-"
                                                    << "NST";
    // The time zone data has only a numeric name here, so the text is built from the offset
    // instead.
    QTest::newRow("Singapore has only a numeric name") << QByteArray("Asia/Singapore") << january << "-"
                                                       << "GMT+8";
    QTest::newRow("Dubai") << QByteArray("Asia/Dubai") << july << "-"
                           << "GMT+4";
    // Minutes appear only when the offset has them: 5 hours 45 minutes here, but plain GMT+8 for
    // Singapore.
    QTest::newRow("Kathmandu, quarter hour") << QByteArray("Asia/Kathmandu") << january << "-"
                                             << "GMT+5:45";
    QTest::newRow("Sao Paulo, west of Greenwich") << QByteArray("America/Sao_Paulo") << january << "-"
                                                  << "GMT-3";
    // The sign is written once for the whole offset. Nine and a half hours west is -9:30, so hours
    // and minutes have to be taken from the absolute value.
    QTest::newRow("Marquesas, west and half an hour") << QByteArray("Pacific/Marquesas") << january << "-"
                                                      << "GMT-9:30";
    QTest::newRow("UTC") << QByteArray("UTC") << january << "-"
                         << "UTC";
    QTest::newRow("GMT reads as UTC") << QByteArray("GMT") << january << "-"
                                      << "UTC";
    QTest::newRow("override wins") << QByteArray("Europe/London") << january << "HQ"
                                   << "HQ";
    // An override that is set but empty counts as no override, so the zone's own name is used.
    QTest::newRow("empty override is ignored") << QByteArray("Asia/Kolkata") << january << ""
                                               << "IST";
    QTest::newRow("empty override before the fallback") << QByteArray("Asia/Singapore") << january << ""
                                                        << "GMT+8";
}

void RowTest::abbr()
{
    QFETCH(QByteArray, zone);
    QFETCH(QDateTime, at);
    QFETCH(QString, override);
    QFETCH(QString, text);
    // Only "-" becomes an absent override. An empty text is passed on as a present but empty one,
    // which is what the two empty rows rely on.
    const Row row(0, "Here", "HRE", QTimeZone(zone), override == "-" ? std::nullopt : std::optional(override), false);
    QCOMPARE(row.abbr(at), text);
}

void RowTest::tzAbbreviationLeavesNumericNamesOut()
{
    const QDateTime at = utc(2024, 1, 15, 12, 0);
    QCOMPARE(tzAbbreviation(QTimeZone("Asia/Kolkata"), at), QString("IST"));
    QCOMPARE(tzAbbreviation(QTimeZone("Europe/London"), at), QString("GMT"));
    QCOMPARE(tzAbbreviation(QTimeZone("GMT"), at), QString("UTC"));
    // A numeric name yields nothing here; abbr() is what adds the GMT offset for such zones.
    QVERIFY(!tzAbbreviation(QTimeZone("Asia/Singapore"), at));
    QVERIFY(!tzAbbreviation(QTimeZone("America/Sao_Paulo"), at));
    // An invalid zone gives no abbreviation, and a default-built Row gives an empty text rather
    // than an invented offset.
    QVERIFY(!tzAbbreviation(QTimeZone(), at));
    QCOMPARE(Row().abbr(at), QString());
}

void RowTest::hours_data()
{
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<QDateTime>("at");
    QTest::addColumn<double>("hours");

    QTest::newRow("UTC noon") << QByteArray("UTC") << utc(2024, 1, 15, 12, 0) << 12.0;
    // 12:15:59 gives 12.25: the quarter hour counts and the 59 seconds do not, so the value moves
    // in steps of whole minutes.
    QTest::newRow("seconds are ignored") << QByteArray("UTC") << utc(2024, 1, 15, 12, 15, 59) << 12.25;
    QTest::newRow("Kolkata is half an hour off") << QByteArray("Asia/Kolkata") << utc(2024, 1, 15, 0, 0) << 5.5;
    QTest::newRow("Kathmandu is a quarter off") << QByteArray("Asia/Kathmandu") << utc(2024, 1, 15, 0, 0) << 5.75;
    QTest::newRow("London before the clocks go forward")
        << QByteArray("Europe/London") << utc(2024, 3, 31, 0, 30) << 0.5;
    // 01:30 UTC is already in summer time, one hour ahead, so the local clock shows 2:30.
    QTest::newRow("London after: 1 o'clock is skipped")
        << QByteArray("Europe/London") << utc(2024, 3, 31, 1, 30) << 2.5;
    QTest::newRow("New York's repeated hour, first time")
        << QByteArray("America/New_York") << utc(2024, 11, 3, 5, 30) << 1.5;
    // 05:30 UTC at four hours behind and 06:30 UTC at five hours behind both read 1:30. The result
    // is a clock reading, so it cannot tell the two moments apart.
    QTest::newRow("New York's repeated hour, second time")
        << QByteArray("America/New_York") << utc(2024, 11, 3, 6, 30) << 1.5;
    // 9:00 in Paris is 8:00 UTC in January, and Tokyo is nine hours ahead, which gives 17. The
    // moment is converted, and its own clock reading is not reused.
    QTest::newRow("a moment given in another zone")
        << QByteArray("Asia/Tokyo") << QDateTime(QDate(2024, 1, 15), QTime(9, 0), QTimeZone("Europe/Paris")) << 17.0;
}

void RowTest::hours()
{
    QFETCH(QByteArray, zone);
    QFETCH(QDateTime, at);
    QFETCH(double, hours);
    QCOMPARE(placeRow(zone).hours(at), hours);
}

TAVIMORE_TEST_MAIN(QCoreApplication, RowTest)
#include "RowTest.moc"
