/*
 * Checks how TimeParser turns typed text into a UTC moment, and how its zone() resolves the place
 * part alone. Most tests are tables: a _data slot lists queries with their expected UTC wall
 * times, and the slot of the same name builds a fresh Parsing for each row and compares strings.
 * The parser reads home, places, view and shown day from the Store it is given, so Parsing sets
 * these up before any query. Without a day word the shown view picks the date; with one, the date
 * is counted from today in the zone the query names.
 */
#include "StoreFixture.h"
#include "TestEnvironment.h"

#include "model/TimeParser.h"

namespace {

// A store at home in zone (the computer is there too), with its default places unless given.
struct Parsing {
    StoreFixture fixture;
    Store* store = nullptr;

    // The defaults give the calendar view of today with the default places. An empty list means
    // "keep the defaults", so a store without places cannot be asked for here.
    Parsing(const QByteArray& zone, const QDateTime& now, bool rolling = false, int dayOffset = 0,
        const QList<Place>& places = {})
        : fixture(QString::fromUtf8(zone), now)
    {
        Config c = Config::defaults(QString::fromUtf8(zone));
        c.rolling = rolling;
        if (!places.isEmpty())
            c.places = places;
        fixture.writeConfig(c.tidied(QString::fromUtf8(zone)));
        store = &fixture.make();
        // The shown day is set on the finished store, not in the config. An offset of 0 leaves the
        // view on today.
        store->changeDay(dayOffset);
    }

    // The answer as a UTC wall time, "nothing" when there is none.
    QString parse(const QString& text) const
    {
        // Failures come back as words rather than as an empty optional, so that a table can list
        // them in the same column as the times and a mismatch prints readably.
        const std::optional<QDateTime> moment = TimeParser::parse(text, *store);
        if (!moment)
            return QStringLiteral("nothing");
        // Without this check a moment given in London time would print the same digits as UTC in
        // winter and pass unnoticed.
        if (moment->timeSpec() != Qt::UTC)
            return QStringLiteral("not in UTC");
        return moment->toString(QStringLiteral("yyyy-MM-dd HH:mm"));
    }
};

// At this moment it is 10:00 on Tuesday in New York but already midnight, the start of Wednesday,
// in Tokyo. Rows with a day word and a zone depend on that.
const QDateTime tuesday = utc(2025, 1, 7, 15); // Tue 7 Jan 2025, 15:00 in London, GMT = UTC

} // namespace

class TimeParserTest : public QObject {
    Q_OBJECT

private slots:
    // London home with London, New York, Singapore and Tokyo, the calendar-day view of today.
    void typedQueries_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("expected"); // UTC

        // A bare hour without a marker is read as a likely waking hour: 3 and 6 gain twelve hours,
        // while 7, 9 and 12 stand as written. The rows for 6 and 7 hold the boundary in place, and
        // 0 stays midnight instead of becoming noon.
        QTest::newRow("9 is the morning") << "9"
                                          << "2025-01-07 09:00";
        QTest::newRow("3 is the afternoon") << "3"
                                            << "2025-01-07 15:00";
        QTest::newRow("6 is the afternoon") << "6"
                                            << "2025-01-07 18:00";
        QTest::newRow("7 is the morning") << "7"
                                          << "2025-01-07 07:00";
        QTest::newRow("0 is midnight") << "0"
                                       << "2025-01-07 00:00";
        QTest::newRow("12 is noon") << "12"
                                    << "2025-01-07 12:00";
        QTest::newRow("23:59") << "23:59"
                               << "2025-01-07 23:59";
        // Hours end at 23. 24 is refused and does not roll over to midnight of the next day.
        QTest::newRow("24 is no hour") << "24"
                                       << "nothing";
        QTest::newRow("25 is no hour") << "25"
                                       << "nothing";

        // Two written hour digits mean the 24-hour clock, so the afternoon rule is off: 06 is
        // 06:00 where 6 is 18:00. The parser therefore has to remember how many digits were typed,
        // not just the number.
        QTest::newRow("leading zero keeps the morning: 06:00") << "06:00"
                                                               << "2025-01-07 06:00";
        QTest::newRow("leading zero keeps the morning: 06") << "06"
                                                            << "2025-01-07 06:00";
        QTest::newRow("leading zero keeps the morning: 0600") << "0600"
                                                              << "2025-01-07 06:00";
        QTest::newRow("one digit 6:00 is the evening") << "6:00"
                                                       << "2025-01-07 18:00";
        // Three digits split into one for the hour and two for the minutes. The hour then counts
        // as a single digit and moves to the afternoon, 6:00 becoming 18:00, unlike 0600 above.
        QTest::newRow("600 is 6:00") << "600"
                                     << "2025-01-07 18:00";
        QTest::newRow("00 is midnight") << "00"
                                        << "2025-01-07 00:00";

        QTest::newRow("3am") << "3am"
                             << "2025-01-07 03:00";
        QTest::newRow("3 pm") << "3 pm"
                              << "2025-01-07 15:00";
        // Twelve is the odd case of the 12-hour clock: it counts as 0 before pm adds its twelve
        // hours, so 12am gives 0 and 12pm gives 12, not 24.
        QTest::newRow("12am is midnight") << "12am"
                                          << "2025-01-07 00:00";
        QTest::newRow("12pm is noon") << "12pm"
                                      << "2025-01-07 12:00";
        QTest::newRow("12 a.m. is midnight") << "12 a.m."
                                             << "2025-01-07 00:00";
        QTest::newRow("12:30am") << "12:30am"
                                 << "2025-01-07 00:30";
        QTest::newRow("9 p.m.") << "9 p.m."
                                << "2025-01-07 21:00";
        // A lone a or p is enough as a marker, so a half-typed "9p" on the way to "9pm" already
        // previews 21:00.
        QTest::newRow("9a") << "9a"
                            << "2025-01-07 09:00";
        QTest::newRow("9p") << "9p"
                            << "2025-01-07 21:00";
        // With a marker the hour must lie between 1 and 12. Outside that range the whole query
        // fails; the marker is not dropped to save the 13 or the 0.
        QTest::newRow("13pm is no hour") << "13pm"
                                         << "nothing";
        QTest::newRow("0am is no hour") << "0am"
                                        << "nothing";
        QTest::newRow("3PM in capitals") << "3PM"
                                         << "2025-01-07 15:00";

        QTest::newRow("930") << "930"
                             << "2025-01-07 09:30";
        // A colon, a dot and an h all separate hours from minutes, and all give the same result as
        // the run-together 930.
        QTest::newRow("9:30") << "9:30"
                              << "2025-01-07 09:30";
        QTest::newRow("9.30") << "9.30"
                              << "2025-01-07 09:30";
        QTest::newRow("9h30") << "9h30"
                              << "2025-01-07 09:30";
        QTest::newRow("9:05") << "9:05"
                              << "2025-01-07 09:05";
        // Minutes stop at 59. 9:60 is refused and not carried over to 10:00.
        QTest::newRow("9:60 has no such minute") << "9:60"
                                                 << "nothing";
        // Four digits split two and two, so this is hour 93 with minute 00, not 9:30 with a spare
        // zero.
        QTest::newRow("9300 is hour 93") << "9300"
                                         << "nothing";
        // The digits split first and the afternoon rule follows: 1:23, then 1 + 12 = 13.
        QTest::newRow("123 is 1:23, so 13:23") << "123"
                                               << "2025-01-07 13:23";
        // Minutes need two digits. With only one, the time ends at the 9 and the rest is taken as
        // place text, which must then resolve or the query fails.
        QTest::newRow("9:5 leaves a place :5 that names nothing") << "9:5"
                                                                  << "nothing";
        QTest::newRow("9:30pm") << "9:30pm"
                                << "2025-01-07 21:30";
        QTest::newRow("9:30 p") << "9:30 p"
                                << "2025-01-07 21:30";
        QTest::newRow("9:30apple: a letter after a is no marker") << "9:30apple"
                                                                  << "nothing";
        // The letters after "am" show that it is the start of a word, so no marker is taken.
        // Amsterdam is one hour ahead of UTC in January: 09:30 there is 08:30 UTC.
        QTest::newRow("9:30amsterdam is Amsterdam, not am") << "9:30amsterdam"
                                                            << "2025-01-07 08:30";

        // New York is five hours behind UTC in January, so 15:00 there is 20:00 UTC.
        QTest::newRow("3pm est is New York") << "3pm est"
                                             << "2025-01-07 20:00";
        QTest::newRow("3pm z is UTC") << "3pm z"
                                      << "2025-01-07 15:00";
        // Singapore is eight hours ahead: 09:00 there is 01:00 UTC. The code and the start of the
        // label must lead to the same place.
        QTest::newRow("9 sin is the Singapore place's code") << "9 sin"
                                                             << "2025-01-07 01:00";
        QTest::newRow("9 si begins the Singapore label") << "9 si"
                                                         << "2025-01-07 01:00";
        // The default places hold no Istanbul, so the zone word decides: 09:00 minus 5:30 is
        // 03:30. placesComeFirst shows the opposite outcome once Istanbul is among the places.
        QTest::newRow("9 ist is India, not Istanbul") << "9 ist"
                                                      << "2025-01-07 03:30";
        QTest::newRow("9 india") << "9 india"
                                 << "2025-01-07 03:30";
        // The afternoon rule applies to the hour as typed, before the zone is taken into account:
        // 6:15 becomes 18:15 in India, and 18:15 minus 5:30 is 12:45 UTC.
        QTest::newRow("6:15 india: one digit, so 18:15") << "6:15 india"
                                                         << "2025-01-07 12:45";
        // Offsets need not be whole or half hours: 09:00 minus 5:45 is 03:15 UTC.
        QTest::newRow("9 kathmandu, quarter-hour zone") << "9 kathmandu"
                                                        << "2025-01-07 03:15";
        // Small words around the place, such as in, at and for before it and time or local after
        // it, are dropped before the lookup.
        QTest::newRow("10 in gmt time") << "10 in gmt time"
                                        << "2025-01-07 10:00";
        QTest::newRow("10 gmt local") << "10 gmt local"
                                      << "2025-01-07 10:00";
        QTest::newRow("9 at lon") << "9 at lon"
                                  << "2025-01-07 09:00";
        QTest::newRow("9 for tokyo") << "9 for tokyo"
                                     << "2025-01-07 00:00";
        QTest::newRow("9 (lon): punctuation around the place") << "9 (lon)"
                                                               << "2025-01-07 09:00";
        QTest::newRow("9 LON in capitals") << "9 LON"
                                           << "2025-01-07 09:00";
        // Without a day word the date is chosen so that the moment falls on the shown London day.
        // 09:00 on 7 January in Tokyo is 00:00 UTC that day and fits; 09:00 on the 8th is already
        // the first minute of the next London day.
        QTest::newRow("9 tok: Tokyo's 09:00 opens London's day") << "9 tok"
                                                                 << "2025-01-07 00:00";
        QTest::newRow("9 sf: a catalogue code") << "9 sf"
                                                << "2025-01-07 17:00";
        // Both readings are possible, and the hour tells them apart: Manchester gives 09:00 UTC,
        // while Manila, eight hours ahead, would give 01:00 as in the row below.
        QTest::newRow("9 man: Manchester's code before Manila's name") << "9 man"
                                                                       << "2025-01-07 09:00";
        QTest::newRow("9 manila: the search") << "9 manila"
                                              << "2025-01-07 01:00";
        // The day word may come last, after the place. Once it is taken out, "ny" remains to be
        // looked up, and 07:30 there is 12:30 UTC.
        QTest::newRow("7:30am ny tue") << "7:30am ny tue"
                                       << "2025-01-07 12:30";

        QTest::newRow("tomorrow 8") << "tomorrow 8"
                                    << "2025-01-08 08:00";
        QTest::newRow("9am tomorrow") << "9am tomorrow"
                                      << "2025-01-08 09:00";
        // In Los Angeles it is still 07:00 on Tuesday, so tomorrow is Wednesday 8 January. 17:00
        // there, eight hours behind UTC, is 01:00 UTC on the 9th.
        QTest::newRow("tmrw 5pm pst") << "tmrw 5pm pst"
                                      << "2025-01-09 01:00";
        QTest::newRow("today 9am lies in the past") << "today 9am"
                                                    << "2025-01-07 09:00";
        // Day words set the date and leave the hour alone. Tonight is thus the same as today, and
        // 8 follows the usual rule for bare hours.
        QTest::newRow("tonight 8 is still 08:00") << "tonight 8"
                                                  << "2025-01-07 08:00";
        QTest::newRow("next tue 9 on a Tuesday is a week ahead") << "next tue 9"
                                                                 << "2025-01-14 09:00";
        QTest::newRow("tue 9 on a Tuesday is today") << "tue 9"
                                                     << "2025-01-07 09:00";
        // One dot after a day word is accepted, as in an abbreviation, but the word still has to
        // be followed by a space.
        QTest::newRow("tue. 9") << "tue. 9"
                                << "2025-01-07 09:00";
        QTest::newRow("TUE. 9") << "TUE. 9"
                                << "2025-01-07 09:00";
        // With no space the text is one piece and stays in the query, which then does not begin
        // with a time.
        QTest::newRow("tue.9 is no day word") << "tue.9"
                                              << "nothing";
        // On its own, next has nothing to count from. It is taken out, and the query reads as
        // plain 9.
        QTest::newRow("next without a day") << "next 9"
                                            << "2025-01-07 09:00";

        // After the day words are gone the text must begin with the time; a place in front of it
        // is not searched past.
        QTest::newRow("lon 9: the time comes first") << "lon 9"
                                                     << "nothing";
        QTest::newRow("9 lon") << "9 lon"
                               << "2025-01-07 09:00";
        // Pasted text may hold other kinds of space. They count like an ordinary one, both before
        // a marker and before a place.
        QTest::newRow("a no-break space before pm") << QStringLiteral("9\u00a0pm") << "2025-01-07 21:00";
        QTest::newRow("a no-break space before the place") << QStringLiteral("9\u00a0lon") << "2025-01-07 09:00";
        QTest::newRow("a tab before pm") << "9\tpm"
                                         << "2025-01-07 21:00";
        // Only the ASCII digits count. QChar::isDigit() also accepts these characters, so a parser
        // built on it would fail this row and the two after it.
        QTest::newRow("fullwidth 9 is no hour") << QStringLiteral("\uff19") << "nothing";
        QTest::newRow("Arabic-Indic 9 is no hour") << QStringLiteral("\u0669") << "nothing";
        QTest::newRow("fullwidth minutes are no minutes") << QStringLiteral("9:\uff13\uff10") << "nothing";
        QTest::newRow("empty text") << ""
                                    << "nothing";
        QTest::newRow("spaces only") << "   "
                                     << "nothing";
        // Text after the time that names no zone fails the whole query. Falling back to home would
        // preview a time the user did not mean.
        QTest::newRow("9 xyz names no zone") << "9 xyz"
                                             << "nothing";
        QTest::newRow("9 zzz names no zone") << "9 zzz"
                                             << "nothing";
        // A date without a time is no moment, so no default hour is filled in.
        QTest::newRow("day words alone") << "next tue"
                                         << "nothing";
    }

    void typedQueries()
    {
        QFETCH(QString, query);
        QFETCH(QString, expected);
        // No rolling view and no day offset: a query without a day word is placed on 7 January in
        // London.
        const Parsing p("Europe/London", tuesday);
        QCOMPARE(p.parse(query), expected);
    }

    void views_data()
    {
        QTest::addColumn<QByteArray>("home");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<bool>("rolling");
        QTest::addColumn<int>("dayOffset");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("expected"); // UTC

        const QByteArray london("Europe/London");
        const QDateTime at1422 = utc(2025, 1, 7, 14, 22);
        // While the rolling view shows today, a time means its next occurrence after now. At
        // 14:22, 09:00 has passed, so the answer is tomorrow; 15:00 is still to come.
        QTest::newRow("rolling at 14:22: 9 is tomorrow") << london << at1422 << true << 0 << "9"
                                                         << "2025-01-08 09:00";
        QTest::newRow("rolling at 14:22: 15 is today") << london << at1422 << true << 0 << "15"
                                                       << "2025-01-07 15:00";
        QTest::newRow("rolling at 14:22: 3 is today") << london << at1422 << true << 0 << "3"
                                                      << "2025-01-07 15:00";
        // The afternoon rule comes before the comparison with now: 1 is 13:00, which has passed,
        // and so moves to the next day as 13:00, not as 01:00.
        QTest::newRow("rolling at 14:22: 1 is tomorrow 13:00") << london << at1422 << true << 0 << "1"
                                                               << "2025-01-08 13:00";
        // The comparison is strict. 14:22 itself already counts as passed and moves a full day on,
        // while 14:23 stays today.
        QTest::newRow("rolling at 14:22: the same minute is not after now") << london << at1422 << true << 0 << "14:22"
                                                                            << "2025-01-08 14:22";
        QTest::newRow("rolling at 14:22: a minute later is today") << london << at1422 << true << 0 << "14:23"
                                                                   << "2025-01-07 14:23";
        // The comparison is made on moments, not on clock readings. 09:00 in Tokyo on the 7th was
        // 00:00 UTC, over fourteen hours ago, so the next one is 00:00 UTC on the 8th.
        QTest::newRow("rolling at 14:22: Tokyo's 09:00 has passed today") << london << at1422 << true << 0 << "9 tokyo"
                                                                          << "2025-01-08 00:00";
        // With a day word the date is fixed, so a time that has passed is kept instead of moving
        // to tomorrow.
        QTest::newRow("rolling: a day word ignores the view") << london << at1422 << true << 0 << "today 9"
                                                              << "2025-01-07 09:00";
        // Away from today the rule changes from "next after now" to "inside the shown strip",
        // which here runs from 02:00 on 8 January to 02:00 on the 9th.
        QTest::newRow("rolling a day ahead: the strip from 02:00") << london << at1422 << true << 1 << "9"
                                                                   << "2025-01-08 09:00";
        // The start of the strip belongs to it, so 2am is the 8th and not the 9th.
        QTest::newRow("rolling a day ahead: the strip's first minute") << london << at1422 << true << 1 << "2am"
                                                                       << "2025-01-08 02:00";
        // 01:00 on the 8th lies before the strip begins, so the one on the 9th is taken.
        QTest::newRow("rolling a day ahead: 1am lies at its far end") << london << at1422 << true << 1 << "1am"
                                                                      << "2025-01-09 01:00";

        // The calendar view covers the shown day from midnight to midnight. The rows for 0 and
        // 23:59 hold both ends: neither may slip to a neighbouring day.
        QTest::newRow("calendar day showing tomorrow: 9") << london << tuesday << false << 1 << "9"
                                                          << "2025-01-08 09:00";
        QTest::newRow("calendar day showing tomorrow: 0") << london << tuesday << false << 1 << "0"
                                                          << "2025-01-08 00:00";
        QTest::newRow("calendar day showing tomorrow: 23:59") << london << tuesday << false << 1 << "23:59"
                                                              << "2025-01-08 23:59";
        // A negative offset works the same way: 7 - 1 = 6 January, although the whole day has
        // passed.
        QTest::newRow("calendar day showing yesterday: 9") << london << tuesday << false << -1 << "9"
                                                           << "2025-01-06 09:00";

        // 15:00 UTC is midnight in Tokyo, so today there is Wednesday 8 January.
        const QByteArray tokyo("Asia/Tokyo");
        // The shown Wednesday in Tokyo runs from 15:00 UTC on the 7th to 15:00 UTC on the 8th.
        // 19:00 on Tuesday in New York is 00:00 UTC on the 8th and lies inside it; 19:00 on
        // Wednesday would lie outside.
        QTest::newRow("home Tokyo: 7pm est is New York's evening before") << tokyo << tuesday << false << 0 << "7pm est"
                                                                          << "2025-01-08 00:00";
        QTest::newRow("home Tokyo: 9") << tokyo << tuesday << false << 0 << "9"
                                       << "2025-01-08 00:00";
        // 19:00 UTC on the 7th is inside the same Tokyo day, so the London date is one behind the
        // home date.
        QTest::newRow("home Tokyo: 7pm london") << tokyo << tuesday << false << 0 << "7pm london"
                                                << "2025-01-07 19:00";
    }

    void views()
    {
        QFETCH(QByteArray, home);
        QFETCH(QDateTime, now);
        QFETCH(bool, rolling);
        QFETCH(int, dayOffset);
        QFETCH(QString, query);
        QFETCH(QString, expected);
        const Parsing p(home, now, rolling, dayOffset);
        QCOMPARE(p.parse(query), expected);
    }

    void wallTimesAcrossClockChanges_data()
    {
        QTest::addColumn<QByteArray>("home");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("expected"); // UTC

        // London, Sunday 30 March 2025: 01:00 GMT jumps to 02:00 BST, a 23-hour day.
        const QByteArray london("Europe/London");
        const QDateTime spring = utc(2025, 3, 30, 12);
        // A wall time that the jump skips becomes the first moment after the gap, 01:00 UTC.
        QTest::newRow("London spring: skipped 1am is 02:00 BST") << london << spring << "1am"
                                                                 << "2025-03-30 01:00";
        // The half hour is not carried across the gap: the answer is 02:00 BST, not 02:30. So 1am,
        // 1:30am and 2am all share one moment.
        QTest::newRow("London spring: skipped 1:30am too") << london << spring << "1:30am"
                                                           << "2025-03-30 01:00";
        QTest::newRow("London spring: 2am") << london << spring << "2am"
                                            << "2025-03-30 01:00";
        // Before the jump London is still on GMT, so the offset has to come from the time asked
        // for, not from noon that day when BST holds.
        QTest::newRow("London spring: 0:30 before the jump") << london << spring << "0:30"
                                                             << "2025-03-30 00:30";
        QTest::newRow("London spring: 11pm BST") << london << spring << "11pm"
                                                 << "2025-03-30 22:00";
        // A day word takes the date from the calendar rather than from the strip, so the skipped
        // hour is checked on this path too. Now is still on GMT here, the day asked for is not.
        QTest::newRow("London spring: tomorrow 1:30am from the day before")
            << london << utc(2025, 3, 29, 12) << "tomorrow 1:30am"
            << "2025-03-30 01:00";

        // London, Sunday 26 October 2025: 02:00 BST goes back to 01:00 GMT, a 25-hour day.
        const QDateTime autumn = utc(2025, 10, 26, 12);
        // 1:30 occurs at 00:30 UTC in BST and again at 01:30 UTC in GMT. The earlier one is taken.
        QTest::newRow("London autumn: repeated 1:30am is the first, BST") << london << autumn << "1:30am"
                                                                          << "2025-10-26 00:30";
        QTest::newRow("London autumn: 1am BST") << london << autumn << "1am"
                                                << "2025-10-26 00:00";
        // 2am comes only once: the moment that would have been 02:00 BST reads 01:00 GMT instead.
        QTest::newRow("London autumn: 2am GMT") << london << autumn << "2am"
                                                << "2025-10-26 02:00";
        // This day begins in BST, so its midnight is 23:00 UTC on the date before.
        QTest::newRow("London autumn: midnight BST") << london << autumn << "0"
                                                     << "2025-10-25 23:00";
        // The strip runs from 23:00 UTC on the 25th to 23:00 UTC on the 26th, with the end left
        // out. 22:30 still fits; 23:00 is exactly the end and does not.
        QTest::newRow("London autumn: 10:30pm GMT") << london << autumn << "10:30pm"
                                                    << "2025-10-26 22:30";
        // The strip holds 24 hours from midnight, which ends at 23:00 GMT on this day.
        QTest::newRow("London autumn: 11pm lies past the strip") << london << autumn << "11pm"
                                                                 << "nothing";
        QTest::newRow("London autumn: tomorrow 1:30am from the day before")
            << london << utc(2025, 10, 25, 12) << "tomorrow 1:30am"
            << "2025-10-26 00:30";

        // New York, Sunday 9 March 2025: 02:00 EST jumps to 03:00 EDT.
        const QByteArray newYork("America/New_York");
        const QDateTime nySpring = utc(2025, 3, 9, 15);
        // The gap ends at 07:00 UTC, so 2am, 2:30am and 3am must all give that moment.
        QTest::newRow("New York spring: skipped 2:30am is 03:00 EDT") << newYork << nySpring << "2:30am"
                                                                      << "2025-03-09 07:00";
        QTest::newRow("New York spring: skipped 2am") << newYork << nySpring << "2am"
                                                      << "2025-03-09 07:00";
        QTest::newRow("New York spring: 3am EDT") << newYork << nySpring << "3am"
                                                  << "2025-03-09 07:00";
        // The last minute before the jump: 1:59 plus five hours is 06:59 UTC, one minute short of
        // the gap's end.
        QTest::newRow("New York spring: 1:59am EST") << newYork << nySpring << "1:59am"
                                                     << "2025-03-09 06:59";
        QTest::newRow("New York spring: midnight EST") << newYork << nySpring << "0"
                                                       << "2025-03-09 05:00";
        QTest::newRow("New York spring: 9 EDT") << newYork << nySpring << "9"
                                                << "2025-03-09 13:00";
        // After the jump New York is four hours behind UTC, so 23:30 is 03:30 UTC on the next
        // date.
        QTest::newRow("New York spring: 11:30pm EDT") << newYork << nySpring << "11:30pm"
                                                      << "2025-03-10 03:30";
        // The gap counts in the zone the query names, even though home has no clock change that
        // day.
        QTest::newRow("London home, New York's skipped 2:30am") << london << utc(2025, 3, 9, 12) << "2:30am ny"
                                                                << "2025-03-09 07:00";

        // Santiago, Sunday 8 September 2024: midnight -04 jumps to 01:00 -03, a day without a midnight.
        const QByteArray santiago("America/Santiago");
        const QDateTime noMidnight = utc(2024, 9, 8, 15);
        // The day itself starts at 01:00 local, 04:00 UTC. Code that builds the start of the day
        // as 00:00 would ask for a time that does not exist, so midnight, 0:30 and 1am all have to
        // meet at 04:00 UTC.
        QTest::newRow("Santiago: skipped midnight is 01:00") << santiago << noMidnight << "0"
                                                             << "2024-09-08 04:00";
        QTest::newRow("Santiago: skipped 0:30") << santiago << noMidnight << "0:30"
                                                << "2024-09-08 04:00";
        QTest::newRow("Santiago: 1am") << santiago << noMidnight << "1am"
                                       << "2024-09-08 04:00";
        QTest::newRow("Santiago: 9") << santiago << noMidnight << "9"
                                     << "2024-09-08 12:00";
        // Three hours behind UTC after the jump: 23:30 is 02:30 UTC on the 9th.
        QTest::newRow("Santiago: 11:30pm") << santiago << noMidnight << "11:30pm"
                                           << "2024-09-09 02:30";
        // The same skipped times are reached through day words, once as the current Sunday and
        // once as tomorrow seen from Saturday.
        QTest::newRow("Santiago: sun 0:15 on that Sunday") << santiago << noMidnight << "sun 0:15"
                                                           << "2024-09-08 04:00";
        QTest::newRow("Santiago: tomorrow 0 from the day before") << santiago << utc(2024, 9, 7, 15) << "tomorrow 0"
                                                                  << "2024-09-08 04:00";

        // Havana, Sunday 3 November 2024: 01:00 CDT goes back to 00:00 CST, so midnight comes twice and the
        // strip starts at the first (04:00 UTC).
        const QByteArray havana("America/Havana");
        const QDateTime twoMidnights = utc(2024, 11, 3, 17);
        // The two midnights are 04:00 UTC, four hours behind, and 05:00 UTC, five hours behind.
        // Starting the strip at the second would lose the first hour of the day.
        QTest::newRow("Havana: midnight is the first, CDT") << havana << twoMidnights << "0"
                                                            << "2024-11-03 04:00";
        QTest::newRow("Havana: 0:30 is the first, CDT") << havana << twoMidnights << "0:30"
                                                        << "2024-11-03 04:30";
        // 1am comes only once, in CST: the clock goes back on reaching 01:00 CDT. Hence 01:00 plus
        // five hours, 06:00 UTC.
        QTest::newRow("Havana: 1am CST") << havana << twoMidnights << "1am"
                                         << "2024-11-03 06:00";
        // The strip ends 24 hours after 04:00 UTC. 22:30 CST is 03:30 UTC and fits, while 23:00
        // CST is 04:00 UTC, the excluded end.
        QTest::newRow("Havana: 10:30pm CST") << havana << twoMidnights << "10:30pm"
                                             << "2024-11-04 03:30";
        QTest::newRow("Havana: 11pm lies past the strip") << havana << twoMidnights << "11pm"
                                                          << "nothing";
        QTest::newRow("Havana: tomorrow 0:30 from the day before") << havana << utc(2024, 11, 2, 17) << "tomorrow 0:30"
                                                                   << "2024-11-03 04:30";
    }

    void wallTimesAcrossClockChanges()
    {
        QFETCH(QByteArray, home);
        QFETCH(QDateTime, now);
        QFETCH(QString, query);
        QFETCH(QString, expected);
        const Parsing p(home, now);
        QCOMPARE(p.parse(query), expected);
    }

    // Monday 6 January 2025, 15:00 in London.
    void onAMonday_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("expected"); // UTC
        // A weekday means its nearest date from today on, with today included.
        QTest::newRow("mon 9 is today") << "mon 9"
                                        << "2025-01-06 09:00";
        // Next excludes today, so on a Monday it moves Monday by a week. It does not add a week to
        // other days: "next tue" below is still tomorrow, the 7th.
        QTest::newRow("next mon 9 is a week later") << "next mon 9"
                                                    << "2025-01-13 09:00";
        QTest::newRow("next counts wherever it stands") << "mon next 9"
                                                        << "2025-01-13 09:00";
        QTest::newRow("next tue 9 is tomorrow") << "next tue 9"
                                                << "2025-01-07 09:00";
        // The word on and the comma are dropped along with the day word, so that the text left
        // over begins with the 9.
        QTest::newRow("on tue, 9 is tomorrow") << "on tue, 9"
                                               << "2025-01-07 09:00";
        QTest::newRow("Tue. 9") << "Tue. 9"
                                << "2025-01-07 09:00";
        QTest::newRow("Tue.9 stays in the text") << "Tue.9"
                                                 << "nothing";
        QTest::newRow("sun 9 is six days ahead") << "sun 9"
                                                 << "2025-01-12 09:00";
        // Day words do not add up. The last one read replaces those before it, so Monday, today,
        // remains.
        QTest::newRow("a later day word wins") << "tue mon 9"
                                               << "2025-01-06 09:00";
        // Already Tuesday in Tokyo: Monday there is six days off.
        QTest::newRow("the weekday is the zone's own") << "mon 9 tokyo"
                                                       << "2025-01-13 00:00";
        // Today in Tokyo is Tuesday the 7th, so tomorrow is the 8th, and 09:00 there is 00:00 UTC.
        // Counted from London's Monday it would come out a day earlier.
        QTest::newRow("tomorrow is the zone's own") << "tomorrow 9 tokyo"
                                                    << "2025-01-08 00:00";
    }

    void onAMonday()
    {
        QFETCH(QString, query);
        QFETCH(QString, expected);
        const Parsing p("Europe/London", utc(2025, 1, 6, 15));
        QCOMPARE(p.parse(query), expected);
    }

    void placesComeFirst_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("expected"); // UTC
        // "est" begins Estes Park, so 15:00 is Denver time, seven hours behind UTC. As a zone word
        // for New York it would give 20:00.
        QTest::newRow("a label beginning with the text beats a zone word") << "3pm est"
                                                                           << "2025-01-07 22:00"; // Estes Park, Denver
        // Istanbul is three hours ahead, which gives 06:00; India would give 03:30.
        QTest::newRow("Istanbul the place beats India the zone word") << "9 ist"
                                                                      << "2025-01-07 06:00";
        QTest::newRow("a place's code matches whole") << "9 syd"
                                                      << "2025-01-07 00:00"; // the office in Tokyo
        // "sy" is neither a whole code nor the start of a label here, so the wider search finds
        // Sydney, eleven hours ahead. 09:00 there on the 8th is 22:00 UTC on the 7th, inside the
        // shown London day.
        QTest::newRow("a place's code does not match in part") << "9 sy"
                                                               << "2025-01-07 22:00"; // Sydney
        QTest::newRow("the first place whose label begins with it") << "9 o"
                                                                    << "2025-01-07 00:00";
        QTest::newRow("the home place") << "9 l"
                                        << "2025-01-07 09:00";
    }

    void placesComeFirst()
    {
        QFETCH(QString, query);
        QFETCH(QString, expected);
        // Labels, codes and zones disagree on purpose, as with the code SYD on a place in Tokyo,
        // so that the resulting hour shows which rule matched. Keep that in mind when adding a
        // place, since a new label may also begin with one of the queries.
        const QList<Place> places{
            makePlace("London", "LON", "", true),
            makePlace("Estes Park", "EP", "America/Denver"),
            makePlace("Istanbul", "TR", "Europe/Istanbul"),
            makePlace("Office", "SYD", "Asia/Tokyo"),
        };
        const Parsing p("Europe/London", tuesday, false, 0, places);
        QCOMPARE(p.parse(query), expected);
    }

    void zoneWords_data()
    {
        // The words are tested through zone() alone, without a time, so a failure points to the
        // lookup and not to the reading of hours.
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("zone");
        // Summer and winter words share one zone: est and edt both mean New York. The word
        // therefore does not fix the offset; the date does, and "est" typed in July follows New
        // York's summer time.
        const std::pair<const char*, QStringList> table[] = {
            {"Asia/Kolkata", {"ist", "india"}},
            {"America/New_York", {"est", "edt", "et", "eastern"}},
            {"America/Chicago", {"cst", "cdt", "ct", "central"}},
            {"America/Denver", {"mst", "mdt", "mt", "mountain"}},
            {"America/Los_Angeles", {"pst", "pdt", "pt", "pacific"}},
            {"Europe/London", {"gmt", "bst", "uk"}},
            {"Europe/Paris", {"cet", "cest"}},
            {"Asia/Singapore", {"sgt"}},
            {"Asia/Hong_Kong", {"hkt"}},
            {"Asia/Tokyo", {"jst"}},
            {"Asia/Seoul", {"kst"}},
            {"Asia/Dubai", {"gst"}},
            {"Australia/Sydney", {"aest", "aedt"}},
            {"UTC", {"utc", "z"}},
        };
        // Counts the rows as they are added, so that a word lost from the table is noticed. Adding
        // or removing a word means changing the total below as well.
        int count = 0;
        for (const auto& [zone, words] : table) {
            for (const QString& word : words) {
                QTest::newRow(qPrintable(word)) << word << QString::fromLatin1(zone);
                ++count;
            }
        }
        QCOMPARE(count, 32);
    }

    void zoneWords()
    {
        QFETCH(QString, word);
        QFETCH(QString, zone);
        const Parsing p("Europe/London", tuesday);
        const std::optional<QTimeZone> found = TimeParser::zone(word, *p.store);
        // QVERIFY leaves the function when it fails, so the optional is not dereferenced while
        // empty.
        QVERIFY(found);
        // The zone id is compared and not the offset, since Singapore and Hong Kong, for example,
        // share the same offset.
        QCOMPARE(QString::fromUtf8(found->id()), zone);
    }

    void zoneTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("zone"); // empty: nothing
        // No place text means home, which is how a plain "9" gets its zone. Text that holds
        // nothing but punctuation and spaces counts as none.
        QTest::newRow("empty is home") << ""
                                       << "Europe/London";
        QTest::newRow("punctuation only is home") << " , "
                                                  << "Europe/London";
        QTest::newRow("in tokyo time") << "in tokyo time"
                                       << "Asia/Tokyo";
        QTest::newRow("at new york local") << "at new york local"
                                           << "America/New_York";
        // Spaces are trimmed again after the small word is removed; otherwise the second space
        // would stay in front of "lon".
        QTest::newRow("spaces after a prefix") << "for  lon "
                                               << "Europe/London";
        QTest::newRow("line breaks around") << "\nsgt\n"
                                            << "Asia/Singapore";
        QTest::newRow("a catalogue alias") << "bombay"
                                           << "Asia/Kolkata";
        QTest::newRow("a zone city outside the catalogue") << "tomsk"
                                                           << "Asia/Tomsk";
        // Unlike empty text, an unknown name does not fall back to home.
        QTest::newRow("no such place") << "xyz"
                                       << "";
    }

    void zoneTexts()
    {
        QFETCH(QString, text);
        QFETCH(QString, zone);
        const Parsing p("Europe/London", tuesday);
        const std::optional<QTimeZone> found = TimeParser::zone(text, *p.store);
        // Qt compares a null string as equal to an empty one, so a missing zone matches a row
        // whose expected zone is empty.
        QCOMPARE(found ? QString::fromUtf8(found->id()) : QString(), zone);
    }

    void parsingChangesNothing()
    {
        Parsing p("Europe/London", tuesday);
        // The proposal is made before the spy is attached, so its own change signal is not counted
        // below.
        p.store->propose(4);
        QSignalSpy changed(p.store, &Store::changed);
        // Already Wednesday in Tokyo, so tomorrow there is Thursday.
        QCOMPARE(p.parse(QStringLiteral("tomorrow 9 tokyo")), QStringLiteral("2025-01-09 00:00"));
        QCOMPARE(changed.count(), 0);
        QCOMPARE(*p.store->proposal(), utc(2025, 1, 7, 4));
        QCOMPARE(p.store->dayOffset(), 0);
    }
};

// Q_OBJECT is used in a .cpp file, so the moc output has to be included here, after the class it
// describes.
TAVIMORE_TEST_MAIN(QCoreApplication, TimeParserTest)
#include "TimeParserTest.moc"
