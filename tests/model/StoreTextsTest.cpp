/*
 * Pins down, character by character, the texts a Store produces: times, dates, offsets from home,
 * hour labels, ranges, and the summary, copied and email texts built for several places. Texts
 * writes a config with the given places, makes the store from it and then sets the format, so a
 * test needs one line of setup. Most tests are tables that pair a UTC moment with the exact string
 * expected. Tests of a single time, date or range use a free-standing row from rowIn(), while the
 * offset test and the texts for several places use the places held by the store.
 */
#include "StoreFixture.h"
#include "TestEnvironment.h"

namespace {

// A store on this computer in the first place's zone, which is home; the other places follow.
struct Texts {
    StoreFixture fixture;
    // Points at the store that make() returns; Texts does not delete it.
    Store* store = nullptr;

    // The list must not be empty, since its first place gives both the computer's zone and the
    // home. The fixture's clock starts at 15:00 UTC on 7 January 2025, but most tests pass their
    // own moment.
    explicit Texts(QList<Place> places, HourFormat format = HourFormat::h24, int minutes = 60)
        : fixture(places.first().zone, utc(2025, 1, 7, 15))
    {
        // The zone has to be read before the next line moves the list away.
        Config c = Config::defaults(places.first().zone);
        c.places = std::move(places);
        c.places.first().home = true;
        c.favourites.clear();
        c.meetingMinutes = minutes;
        // The file must be written before make() reads it. The format comes after, as it is set on
        // the running store and not through the config.
        fixture.writeConfig(c);
        store = &fixture.make();
        store->setFormat(format);
    }

    // Lets t->time() reach the store, while t.row() stays with the helper.
    Store* operator->() { return store; }

    Row row(const QString& label) const { return placeRow(*store, label); }
};

// Derives the short code from the label: "New York" gives "NEW" and "Singapore" gives "SIN".
Place at(const QString& label, const QString& zone)
{
    return makePlace(label, label.left(3).toUpper(), zone);
}

// Works on its own copy, so the shared places below keep their abbreviations for the other tests.
Place withAbbr(Place p, const QString& abbr)
{
    p.abbr = abbr;
    return p;
}

// Builds a row that belongs to no place in the store. Label and code are fixed, because the texts
// tested with it differ by zone only.
Row rowIn(const char* zone)
{
    return Row(0, QStringLiteral("Here"), QStringLiteral("HER"), QTimeZone(zone), std::nullopt, false);
}

// At 09:00 UTC in January these three read 09:00, 04:00 and 18:00, which is what the tables below
// expect.
const Place london = at("London", "Europe/London");
const Place newYork = at("New York", "America/New_York");
const Place tokyo = at("Tokyo", "Asia/Tokyo");

// Names written from right to left, the kind that a display may wrap in invisible direction marks.
const QString cairo = QStringLiteral("القاهرة");
const QString telAviv = QStringLiteral("תל אביב");

// Puts the right-to-left names at the head of the list and between two left-to-right ones, with
// the first as home.
QList<Place> places(const QString& home, const QString& middle)
{
    return {makePlace(home, QStringLiteral("CAI"), QStringLiteral("Africa/Cairo"), true),
        makePlace(QStringLiteral("London"), QStringLiteral("LDN"), QStringLiteral("Europe/London")),
        makePlace(middle, QStringLiteral("TLV"), QStringLiteral("Asia/Jerusalem")),
        makePlace(QStringLiteral("Tokyo"), QStringLiteral("TYO"), QStringLiteral("Asia/Tokyo"))};
}

} // namespace

// Makes the type usable as a table column and in QFETCH. It has to stand outside the unnamed
// namespace and before the first use.
Q_DECLARE_METATYPE(HourFormat)

class StoreTextsTest : public QObject {
    Q_OBJECT

private slots:
    void time_data()
    {
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<QDateTime>("moment");
        QTest::addColumn<QString>("h24");
        QTest::addColumn<QString>("h12");

        // In 12 hours both hour 0 and hour 12 are written as 12, so only AM or PM tells 00:07 from
        // 12:07.
        QTest::newRow("just after midnight") << QByteArray("Europe/London") << utc(2025, 1, 7, 0, 7) << "00:07"
                                             << "12:07 AM";
        QTest::newRow("midnight") << QByteArray("Europe/London") << utc(2025, 1, 7, 0, 0) << "00:00"
                                  << "12:00 AM";
        QTest::newRow("noon") << QByteArray("Europe/London") << utc(2025, 1, 7, 12, 0) << "12:00"
                              << "12:00 PM";
        QTest::newRow("half past noon") << QByteArray("Europe/London") << utc(2025, 1, 7, 12, 30) << "12:30"
                                        << "12:30 PM";
        QTest::newRow("afternoon") << QByteArray("Europe/London") << utc(2025, 1, 7, 13, 5) << "13:05"
                                   << "1:05 PM";
        QTest::newRow("morning without a leading zero in 12 hours")
            << QByteArray("Europe/London") << utc(2025, 1, 7, 9, 5) << "09:05"
            << "9:05 AM";
        QTest::newRow("last minute") << QByteArray("Europe/London") << utc(2025, 1, 7, 23, 59) << "23:59"
                                     << "11:59 PM";
        QTest::newRow("seconds are dropped, not rounded")
            << QByteArray("Europe/London") << utc(2025, 1, 7, 9, 5, 59) << "09:05"
            << "9:05 AM";
        QTest::newRow("the row's own time: New York") << QByteArray("America/New_York") << utc(2025, 1, 7, 9) << "04:00"
                                                      << "4:00 AM";
        // Offsets are not always whole hours: 09:00 UTC plus 5:30 is 14:30 here, and plus 5:45 is
        // 14:45 in the next case.
        QTest::newRow("half-hour zone") << QByteArray("Asia/Kolkata") << utc(2025, 1, 7, 9) << "14:30"
                                        << "2:30 PM";
        QTest::newRow("quarter-hour zone") << QByteArray("Asia/Kathmandu") << utc(2025, 1, 7, 9) << "14:45"
                                           << "2:45 PM";
        // London's clocks go back at 01:00 UTC on this day. 00:30 UTC is 01:30 in summer time and
        // 01:30 UTC is 01:30 again in winter time, so two moments share one text.
        QTest::newRow("clocks go back: first 01:30")
            << QByteArray("Europe/London") << utc(2025, 10, 26, 0, 30) << "01:30"
            << "1:30 AM";
        QTest::newRow("clocks go back: second 01:30")
            << QByteArray("Europe/London") << utc(2025, 10, 26, 1, 30) << "01:30"
            << "1:30 AM";
        // At this moment London jumps from 01:00 to 02:00, so no moment on that day reads 01:30.
        QTest::newRow("clocks go forward: 01:00 UTC is 02:00")
            << QByteArray("Europe/London") << utc(2025, 3, 30, 1) << "02:00"
            << "2:00 AM";
    }

    void time()
    {
        QFETCH(QByteArray, zone);
        QFETCH(QDateTime, moment);
        QFETCH(QString, h24);
        QFETCH(QString, h12);
        Texts t({london});
        const Row row = rowIn(zone.constData());
        QCOMPARE(t->time(moment, row), h24);
        // The utc format changes how hours are written, not whose time is shown: the New York row
        // still reads 04:00 at 09:00 UTC.
        t->setFormat(HourFormat::utc);
        QCOMPARE(t->time(moment, row), h24);
        t->setFormat(HourFormat::h12);
        QCOMPARE(t->time(moment, row), h12);
    }

    void date_data()
    {
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<QDateTime>("moment");
        QTest::addColumn<QString>("expected");

        QTest::newRow("London") << QByteArray("Europe/London") << utc(2025, 1, 7, 9) << "Tue 7 Jan";
        // September is the one month in this table with four letters; June and July are cut to
        // three.
        QTest::newRow("September is Sept") << QByteArray("Asia/Singapore") << utc(2025, 9, 2, 9) << "Tue 2 Sept";
        QTest::newRow("June") << QByteArray("Europe/London") << utc(2025, 6, 14, 9) << "Sat 14 Jun";
        QTest::newRow("July, two-digit day") << QByteArray("Europe/London") << utc(2025, 7, 31, 9) << "Thu 31 Jul";
        // The date is taken in the row's zone: 16:00 UTC plus nine hours is 01:00 on the 8th.
        QTest::newRow("already tomorrow in Tokyo") << QByteArray("Asia/Tokyo") << utc(2025, 1, 7, 16) << "Wed 8 Jan";
        QTest::newRow("still yesterday in New York")
            << QByteArray("America/New_York") << utc(2025, 1, 7, 3) << "Mon 6 Jan";
        // 18:14 UTC plus 5:45 is 23:59 and one minute later it is 00:00, so these two cases stand
        // on either side of the change of date.
        QTest::newRow("Kathmandu just before its midnight")
            << QByteArray("Asia/Kathmandu") << utc(2025, 1, 7, 18, 14) << "Tue 7 Jan";
        QTest::newRow("Kathmandu at its midnight")
            << QByteArray("Asia/Kathmandu") << utc(2025, 1, 7, 18, 15) << "Wed 8 Jan";
        // Auckland is 13 hours ahead in its summer, so 11:00 UTC on 31 December is exactly
        // midnight there, in the new year.
        QTest::newRow("new year in Auckland") << QByteArray("Pacific/Auckland") << utc(2024, 12, 31, 11) << "Wed 1 Jan";
    }

    void date()
    {
        QFETCH(QByteArray, zone);
        QFETCH(QDateTime, moment);
        QFETCH(QString, expected);
        Texts t({london});
        QCOMPARE(t->date(moment, rowIn(zone.constData())), expected);
    }

    void dateIsEnglishWhateverTheUsersLanguage()
    {
        Texts t({london});
        // A default-constructed QLocale is the current default, kept here so that it can be put
        // back.
        const QLocale before;
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        const QString text = t->date(utc(2025, 9, 2, 9), rowIn("Europe/Berlin"));
        // Restored before the comparison, because a failing QCOMPARE returns from the function at
        // once and would leave German set for the tests that follow.
        QLocale::setDefault(before);
        QCOMPARE(text, QStringLiteral("Tue 2 Sept"));
    }

    void diff_data()
    {
        QTest::addColumn<QString>("home");
        QTest::addColumn<QString>("zone");
        QTest::addColumn<QDateTime>("moment");
        QTest::addColumn<QString>("expected");

        // The true minus sign, U+2212, not the hyphen on the keyboard.
        const QString minus = QStringLiteral("\u2212");
        QTest::newRow("the home row itself") << "Europe/London"
                                             << "Europe/London" << utc(2025, 1, 7, 12) << "";
        // The text is empty because the offsets are equal, not because the zones are the same.
        QTest::newRow("same offset, other zone") << "Europe/London"
                                                 << "Africa/Accra" << utc(2025, 1, 7, 12) << "";
        QTest::newRow("whole hours ahead") << "Europe/London"
                                           << "Asia/Tokyo" << utc(2025, 1, 7, 12) << "+9h";
        QTest::newRow("whole hours behind") << "Europe/London"
                                            << "America/New_York" << utc(2025, 1, 7, 12) << minus + "5h";
        // Whole hours end in "h"; anything else is written as hours and two-digit minutes, without
        // the "h".
        QTest::newRow("half-hour zone") << "Europe/London"
                                        << "Asia/Kolkata" << utc(2025, 1, 7, 12) << "+5:30";
        QTest::newRow("quarter-hour zone") << "Europe/London"
                                           << "Asia/Kathmandu" << utc(2025, 1, 7, 12) << "+5:45";
        // Karachi is at +5:00 and Kolkata at +5:30. The hour part is 0, so the sign has to come
        // from the whole difference and not from the hours.
        QTest::newRow("half an hour behind") << "Asia/Kolkata"
                                             << "Asia/Karachi" << utc(2025, 1, 7, 12) << minus + "0:30";
        QTest::newRow("half an hour ahead") << "Asia/Dubai"
                                            << "Asia/Kabul" << utc(2025, 1, 7, 12) << "+0:30";
        QTest::newRow("three and a half behind") << "Europe/London"
                                                 << "America/St_Johns" << utc(2025, 1, 7, 12) << minus + "3:30";
        QTest::newRow("from a home ahead of UTC") << "Asia/Tokyo"
                                                  << "Europe/London" << utc(2025, 1, 7, 12) << minus + "9h";
        // New York changes its clocks at 07:00 UTC on this day, so one minute moves the offset
        // from five hours to four. London follows three weeks later and the offset goes back to
        // five.
        QTest::newRow("New York before its clocks change")
            << "Europe/London"
            << "America/New_York" << utc(2025, 3, 9, 6, 59) << minus + "5h";
        QTest::newRow("New York changed, London not yet") << "Europe/London"
                                                          << "America/New_York" << utc(2025, 3, 9, 7) << minus + "4h";
        QTest::newRow("still four hours mid-March") << "Europe/London"
                                                    << "America/New_York" << utc(2025, 3, 20, 12) << minus + "4h";
        QTest::newRow("London changed too") << "Europe/London"
                                            << "America/New_York" << utc(2025, 3, 30, 1) << minus + "5h";
    }

    void diff()
    {
        QFETCH(QString, home);
        QFETCH(QString, zone);
        QFETCH(QDateTime, moment);
        QFETCH(QString, expected);
        // The order counts: the first place becomes home, and the offset of the second is measured
        // from it.
        Texts t({at("Home", home), at("There", zone)});
        const QString text = t->diff(t.row("There"), moment);
        QCOMPARE(text, expected);
        // A plain hyphen must not slip in where the minus sign belongs.
        QVERIFY(!text.contains(u'-'));
    }

    void hourLabel_data()
    {
        QTest::addColumn<HourFormat>("format");
        QTest::addColumn<int>("hour");
        QTest::addColumn<QString>("expected");

        // The explicit HourFormat(...) gives the value exactly the column's type, which QtTest
        // requires of the data in a row. The label has no leading zero, unlike a time: hour 0 is
        // "0", not "00".
        QTest::newRow("24h midnight") << HourFormat(HourFormat::h24) << 0 << "0";
        QTest::newRow("24h morning") << HourFormat(HourFormat::h24) << 7 << "7";
        QTest::newRow("24h noon") << HourFormat(HourFormat::h24) << 12 << "12";
        QTest::newRow("24h afternoon") << HourFormat(HourFormat::h24) << 13 << "13";
        QTest::newRow("utc writes 24 hours") << HourFormat(HourFormat::utc) << 13 << "13";
        // Hour 0 is "12a" and hour 12 is "12p"; from 13 on, 12 is taken off, so 23 becomes "11p".
        QTest::newRow("12h midnight") << HourFormat(HourFormat::h12) << 0 << "12a";
        QTest::newRow("12h one") << HourFormat(HourFormat::h12) << 1 << "1a";
        QTest::newRow("12h eleven") << HourFormat(HourFormat::h12) << 11 << "11a";
        QTest::newRow("12h noon") << HourFormat(HourFormat::h12) << 12 << "12p";
        QTest::newRow("12h one in the afternoon") << HourFormat(HourFormat::h12) << 13 << "1p";
        QTest::newRow("12h eleven at night") << HourFormat(HourFormat::h12) << 23 << "11p";
    }

    void hourLabel()
    {
        QFETCH(HourFormat, format);
        QFETCH(int, hour);
        QFETCH(QString, expected);
        Texts t({london}, format);
        QCOMPARE(t->hourLabel(hour), expected);
    }

    void range_data()
    {
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<QDateTime>("moment");
        QTest::addColumn<int>("minutes");
        QTest::addColumn<HourFormat>("format");
        QTest::addColumn<QString>("expected");

        const HourFormat h24 = HourFormat::h24;
        const HourFormat h12 = HourFormat::h12;
        QTest::newRow("an hour") << QByteArray("Europe/London") << utc(2025, 1, 7, 9) << 60 << h24 << "09:00–10:00";
        QTest::newRow("an hour in 12 hours")
            << QByteArray("Europe/London") << utc(2025, 1, 7, 9) << 60 << h12 << "9:00 AM–10:00 AM";
        QTest::newRow("across noon in 12 hours")
            << QByteArray("Europe/London") << utc(2025, 1, 7, 11, 30) << 60 << h12 << "11:30 AM–12:30 PM";
        // The end is a bare time, with nothing to mark that it falls on the next day.
        QTest::newRow("across midnight") << QByteArray("Europe/London") << utc(2025, 1, 7, 23, 30) << 60 << h24
                                         << "23:30–00:30";
        QTest::newRow("a quarter hour") << QByteArray("Europe/London") << utc(2025, 1, 7, 9) << 15 << h24
                                        << "09:00–09:15";
        QTest::newRow("45 minutes across midnight")
            << QByteArray("Europe/London") << utc(2025, 1, 7, 23, 30) << 45 << h24 << "23:30–00:15";
        // 20 is not a length the store accepts, so the range falls back to 60 minutes.
        QTest::newRow("a stored length of 20 reads as an hour")
            << QByteArray("Europe/London") << utc(2025, 1, 7, 9) << 20 << h24 << "09:00–10:00";
        // The length is time that passes, not a sum on the clock face: 60 minutes after 00:30 is
        // 01:30 UTC, which London reads as 02:30.
        QTest::newRow("the hour the clocks skip")
            << QByteArray("Europe/London") << utc(2025, 3, 30, 0, 30) << 60 << h24 << "00:30–02:30";
        // The start is 01:30 in summer time and the end, an hour later, is 01:30 in winter time,
        // so a full hour looks empty.
        QTest::newRow("the hour the clocks repeat")
            << QByteArray("Europe/London") << utc(2025, 10, 26, 0, 30) << 60 << h24 << "01:30–01:30";
        QTest::newRow("the row's own zone")
            << QByteArray("Asia/Kathmandu") << utc(2025, 1, 7, 9) << 30 << h24 << "14:45–15:15";
    }

    void range()
    {
        QFETCH(QByteArray, zone);
        QFETCH(QDateTime, moment);
        QFETCH(int, minutes);
        QFETCH(HourFormat, format);
        QFETCH(QString, expected);
        // The length goes in through the config, since range() itself is given only the start and
        // the row.
        Texts t({london}, format, minutes);
        QCOMPARE(t->range(moment, rowIn(zone.constData())), expected);
    }

    void summary_data()
    {
        QTest::addColumn<HourFormat>("format");
        QTest::addColumn<QStringList>("hidden");
        QTest::addColumn<QString>("expected");

        // Places are joined by a middle dot with two spaces on each side, in the order of the
        // config.
        QTest::newRow("every place") << HourFormat(HourFormat::h24) << QStringList()
                                     << "London 09:00  ·  New York 04:00  ·  Tokyo 18:00";
        QTest::newRow("12 hours") << HourFormat(HourFormat::h12) << QStringList()
                                  << "London 9:00 AM  ·  New York 4:00 AM  ·  Tokyo 6:00 PM";
        // Choosing the utc format adds no row for UTC to the texts.
        QTest::newRow("no UTC row in the utc format")
            << HourFormat(HourFormat::utc) << QStringList() << "London 09:00  ·  New York 04:00  ·  Tokyo 18:00";
        QTest::newRow("a hidden place is left out")
            << HourFormat(HourFormat::h24) << QStringList{"new york"} << "London 09:00  ·  Tokyo 18:00";
        QTest::newRow("one place left: no separator")
            << HourFormat(HourFormat::h24) << QStringList{"new york", "tokyo"} << "London 09:00";
        // Hiding everything would leave an empty text, so in that case the hidden set is ignored.
        QTest::newRow("every place hidden: all show")
            << HourFormat(HourFormat::h24) << QStringList{"london", "new york", "tokyo"}
            << "London 09:00  ·  New York 04:00  ·  Tokyo 18:00";
    }

    void summary()
    {
        QFETCH(HourFormat, format);
        QFETCH(QStringList, hidden);
        QFETCH(QString, expected);
        Texts t({london, newYork, tokyo}, format);
        // The tables give the labels in lower case, the form in which the store keeps hidden
        // places.
        for (const QString& label : hidden)
            t->hide(label);
        QCOMPARE(t->summary(utc(2025, 1, 7, 9)), expected);
    }

    void asText_data()
    {
        QTest::addColumn<QList<Place>>("places");
        QTest::addColumn<HourFormat>("format");
        QTest::addColumn<QStringList>("hidden");
        QTest::addColumn<QString>("expected");

        QTest::newRow("two lines, no line feed at the end")
            << QList<Place>{london, newYork} << HourFormat(HourFormat::h24) << QStringList()
            << "London 09:00 Tue 7 Jan (GMT)\nNew York 04:00 Tue 7 Jan (EST)";
        // Singapore's zone has no letter abbreviation, so its offset is written as GMT+8 instead.
        QTest::newRow("a numeric zone name reads as a GMT offset")
            << QList<Place>{london, at("Singapore", "Asia/Singapore")} << HourFormat(HourFormat::h24) << QStringList()
            << "London 09:00 Tue 7 Jan (GMT)\nSingapore 17:00 Tue 7 Jan (GMT+8)";
        QTest::newRow("an override wins over the zone's name")
            << QList<Place>{london, withAbbr(at("Office", "Asia/Kolkata"), "HQ")} << HourFormat(HourFormat::h24)
            << QStringList() << "London 09:00 Tue 7 Jan (GMT)\nOffice 14:30 Tue 7 Jan (HQ)";
        // Auckland is 13 hours ahead, so 09:00 UTC is 22:00 there and still the same date.
        QTest::newRow("each date in its own zone, 12 hours")
            << QList<Place>{london, at("Auckland", "Pacific/Auckland")} << HourFormat(HourFormat::h12) << QStringList()
            << "London 9:00 AM Tue 7 Jan (GMT)\nAuckland 10:00 PM Tue 7 Jan (NZDT)";
        QTest::newRow("no UTC row in the utc format")
            << QList<Place>{london, newYork} << HourFormat(HourFormat::utc) << QStringList()
            << "London 09:00 Tue 7 Jan (GMT)\nNew York 04:00 Tue 7 Jan (EST)";
        // The place left out here is the home, so home gets no exception from hiding.
        QTest::newRow("a hidden place is left out") << QList<Place>{london, newYork} << HourFormat(HourFormat::h24)
                                                    << QStringList{"london"} << "New York 04:00 Tue 7 Jan (EST)";
    }

    void asText()
    {
        // This local hides the places() function of the unnamed namespace inside the slot.
        QFETCH(QList<Place>, places);
        QFETCH(HourFormat, format);
        QFETCH(QStringList, hidden);
        QFETCH(QString, expected);
        Texts t(places, format);
        for (const QString& label : hidden)
            t->hide(label);
        QCOMPARE(t->asText(utc(2025, 1, 7, 9)), expected);
    }

    void emailTextByteForByte()
    {
        Texts t({london, newYork});
        // The three escaped bytes are the en dash in UTF-8. The literal is broken right after them
        // because a hex escape takes in every hex digit that follows, and the digits of "10:00"
        // would become part of it.
        QCOMPARE(t->emailText(utc(2025, 1, 7, 9)).toUtf8(),
            QByteArray("Proposed time (1 hour):\n"
                       "London: 09:00\xe2\x80\x93"
                       "10:00 GMT, Tue 7 Jan\n"
                       "New York: 04:00\xe2\x80\x93"
                       "05:00 EST, Tue 7 Jan"));
    }

    void emailText_data()
    {
        QTest::addColumn<QList<Place>>("places");
        QTest::addColumn<QDateTime>("moment");
        QTest::addColumn<int>("minutes");
        QTest::addColumn<HourFormat>("format");
        QTest::addColumn<QStringList>("hidden");
        QTest::addColumn<QString>("expected");

        const HourFormat h24 = HourFormat::h24;
        // Lengths under an hour are named in minutes, while 60 is written as "1 hour".
        QTest::newRow("15 minutes") << QList<Place>{london} << utc(2025, 1, 7, 9) << 15 << h24 << QStringList()
                                    << "Proposed time (15 minutes):\nLondon: 09:00–09:15 GMT, Tue 7 Jan";
        QTest::newRow("30 minutes") << QList<Place>{london} << utc(2025, 1, 7, 9) << 30 << h24 << QStringList()
                                    << "Proposed time (30 minutes):\nLondon: 09:00–09:30 GMT, Tue 7 Jan";
        QTest::newRow("45 minutes") << QList<Place>{london} << utc(2025, 1, 7, 9) << 45 << h24 << QStringList()
                                    << "Proposed time (45 minutes):\nLondon: 09:00–09:45 GMT, Tue 7 Jan";
        // In Tokyo the meeting runs from 23:30 to 00:30, and only the date of its start is given.
        QTest::newRow("the start's date when it ends the next day there")
            << QList<Place>{london, tokyo} << utc(2025, 1, 7, 14, 30) << 60 << h24 << QStringList()
            << "Proposed time (1 hour):\nLondon: 14:30–15:30 GMT, Tue 7 Jan\nTokyo: 23:30–00:30 JST, Tue 7 Jan";
        // The end is already in summer time, yet the line says GMT, because the abbreviation
        // belongs to the start.
        QTest::newRow("the abbreviation at the start, across a clock change")
            << QList<Place>{london} << utc(2025, 3, 30, 0, 30) << 60 << h24 << QStringList()
            << "Proposed time (1 hour):\nLondon: 00:30–02:30 GMT, Sun 30 Mar";
        // The override takes the place of EST, and noon in New York is written 12:00 PM.
        QTest::newRow("12 hours and an override")
            << QList<Place>{london, withAbbr(newYork, "HQ")} << utc(2025, 1, 7, 17) << 60 << HourFormat(HourFormat::h12)
            << QStringList()
            << "Proposed time (1 hour):\nLondon: 5:00 PM–6:00 PM GMT, Tue 7 Jan\nNew York: 12:00 PM–1:00 PM HQ, Tue 7 "
               "Jan";
        QTest::newRow("hidden left out, no UTC row")
            << QList<Place>{london, newYork, tokyo} << utc(2025, 1, 7, 9) << 60 << HourFormat(HourFormat::utc)
            << QStringList{"new york"}
            << "Proposed time (1 hour):\nLondon: 09:00–10:00 GMT, Tue 7 Jan\nTokyo: 18:00–19:00 JST, Tue 7 Jan";
    }

    void emailText()
    {
        QFETCH(QList<Place>, places);
        QFETCH(QDateTime, moment);
        QFETCH(int, minutes);
        QFETCH(HourFormat, format);
        QFETCH(QStringList, hidden);
        QFETCH(QString, expected);
        // Places, format and length are fixed here before any place is hidden; emailText() then
        // needs only the moment.
        Texts t(places, format, minutes);
        for (const QString& label : hidden)
            t->hide(label);
        QCOMPARE(t->emailText(moment), expected);
    }

    void textsWhilePlanningFromHere()
    {
        // Away in Singapore and planning from there: its row leads, and offsets count from it.
        StoreFixture f(QStringLiteral("Asia/Singapore"), utc(2025, 1, 7, 9));
        Config c = Config::defaults(QStringLiteral("Europe/London"));
        c.places = {london, newYork};
        c.places.first().home = true;
        f.writeConfig(c);
        Store& s = f.make();
        s.planFromHere(true);
        // Singapore is not among the configured places; its row comes from the computer's zone.
        QCOMPARE(s.summary(utc(2025, 1, 7, 9)), QStringLiteral("Singapore 17:00  ·  London 09:00  ·  New York 04:00"));
        QCOMPARE(
            s.asText(utc(2025, 1, 7, 9)).section(u'\n', 0, 0), QStringLiteral("Singapore 17:00 Tue 7 Jan (GMT+8)"));
        // Row 0 is Singapore, so row 1 is London. It would have no offset from itself as home, but
        // counted from Singapore it is eight hours behind.
        QCOMPARE(s.diff(s.planRows().at(1), utc(2025, 1, 7, 9)), QStringLiteral("\u22128h"));
    }

    void copiedTextsKeepTheNamesAsTheyAre()
    {
        Texts r(places(cairo, telAviv));
        // The proposal must be set first, since the lines below dereference it. Hour 14 is counted
        // in the home zone, so the Cairo line starts at 14:00.
        r.store->propose(14);
        const QString email = r.store->emailText(*r.store->proposal());
        QVERIFY(email.contains(u'\n' + cairo + QStringLiteral(": 14:00–15:00")));
        // U+2068 is the invisible mark that isolates a name's direction on screen. In copied text
        // it would travel into other programs, so both texts must be free of it.
        QVERIFY(!email.contains(u'\u2068'));
        QVERIFY(!r.store->asText(*r.store->proposal()).contains(u'\u2068'));
    }
};

TAVIMORE_TEST_MAIN(QCoreApplication, StoreTextsTest)
#include "StoreTextsTest.moc"
