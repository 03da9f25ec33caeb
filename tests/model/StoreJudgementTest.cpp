/*
 * Checks how a Store judges time: whether a day is off for a place, which phase of the day a
 * moment falls in, which column is fairest for a meeting and which day-off notes a moment gets.
 * Data rows carry the places, a moment and the expected answer. A Planner turns them into a
 * configuration and holiday lists, writes both through its fixture and then makes the store. That
 * order matters: a test that changes the configuration afterwards has to write it again and call
 * reload(). The current time is passed in too, so results don't depend on the day the tests run.
 */
#include "StoreFixture.h"
#include "TestEnvironment.h"

namespace {

using Days = QList<std::tuple<QString, QString, QString>>; // day key, name, region ("" for national)

// A store on this computer in London (home follows it) with the given places, the first of them home.
struct Planner {
    // The fixture makes the store that the pointer below refers to, so both live in one object and
    // a test can't keep the pointer while dropping the fixture.
    StoreFixture fixture;
    Store* store = nullptr;

    // The list must hold at least one place, because first() below has nothing to refer to in an
    // empty one. The default moment is Tuesday 7 January 2025 at 15:00 UTC, a winter weekday when
    // London is at UTC, so its hours and the UTC hours in the tests are the same numbers.
    explicit Planner(QList<Place> places, const QDateTime& now = utc(2025, 1, 7, 15), bool rolling = false,
        const QHash<QString, Days>& holidays = {}, const QString& computerZone = QStringLiteral("Europe/London"))
        : fixture(computerZone, now)
    {
        Config c = Config::defaults(computerZone);
        c.rolling = rolling;
        c.places = std::move(places);
        // A test picks its home by order alone: whichever place it lists first becomes home,
        // whatever flag the place came with.
        c.places.first().home = true;
        c.favourites.clear();
        fixture.writeConfig(c);
        // The outer key is a country code such as GB, and one list serves the places of that
        // country. The lists are written before make(), like the configuration, so the store has
        // them from its first question on.
        for (auto it = holidays.cbegin(); it != holidays.cend(); ++it)
            fixture.writeHolidays(it.key(), it.value());
        store = &fixture.make();
    }

    // Lets a test ask the store with p->phase(...) while p.row(...) and p.fixture still reach the
    // planner itself.
    Store* operator->() { return store; }

    Row row(const QString& label) const { return placeRow(*store, label); }
};

Place at(const QString& label, const QString& zone, QList<double> work = {8, 18})
{
    // The short code is the first three characters in capitals, so New York becomes NEW. The tests
    // here look rows up by label, never by this code.
    Place p = makePlace(label, label.left(3).toUpper(), zone);
    p.work = std::move(work);
    return p;
}

Place withDays(Place p, QList<qint64> workdays)
{
    // Weekdays are numbered from 1 for Sunday to 7 for Saturday, so leaving 3 out of a Monday to
    // Friday list makes Tuesday a day the place doesn't work.
    p.workdays = std::move(workdays);
    return p;
}

Place withDaysOff(Place p, QStringList keys)
{
    // The keys are dates in the form 2025-01-08, read as the place's own calendar date and not as
    // the UTC one.
    p.daysOff = std::move(keys);
    return p;
}

Place holidaysOff(Place p)
{
    p.holidays = false;
    return p;
}

const QList<qint64> mondayToFriday{2, 3, 4, 5, 6};

} // namespace

// Readable failures: QCOMPARE finds these by argument-dependent lookup.
char* toString(Phase phase)
{
    // Indexed by the enum's value, so the names must stay in the order in which Phase declares its
    // values. A value without a name here would read past the end of the array.
    static const char* const names[] = {"work", "awake", "asleep", "off"};
    // Qt Test frees the returned text with delete[], which is why a copy from qstrdup is handed
    // out and not the literal itself.
    return qstrdup(names[int(phase)]);
}

char* toString(const std::optional<DayOff>& off)
{
    // An empty optional has no kind to look up, so it must be answered before anything is read
    // through off. A failed comparison then shows none against, say, weekend(Saturday, ).
    if (!off)
        return qstrdup("none");
    static const char* const kinds[] = {"weekend", "holiday", "regional", "ownDay"};
    // The three values go into one arg() call, so a title that happened to contain %3 would not be
    // filled in again. The temporary byte array lives until the end of the full expression, long
    // enough for qstrdup to copy it.
    return qstrdup(QStringLiteral("%1(%2, %3)")
                       .arg(QLatin1String(kinds[int(off->kind)]), off->title, off->region)
                       .toUtf8()
                       .constData());
}

// Test data travels through columns by meta type, so the types used as columns have to be known to
// Qt's meta-type system before addColumn and QFETCH name them.
Q_DECLARE_METATYPE(std::optional<DayOff>)
Q_DECLARE_METATYPE(Phase)

class StoreJudgementTest : public QObject {
    Q_OBJECT

private slots:
    // Taken together the rows fix an order of precedence: the place's own day off, then a national
    // holiday, then the weekend, then a regional holiday. A regional holiday therefore shows only
    // on a day the place works, while a national one shows even on a Sunday.
    void dayOff_data()
    {
        QTest::addColumn<Place>("place");
        QTest::addColumn<QDateTime>("moment");
        QTest::addColumn<std::optional<DayOff>>("expected");

        // In London: Wed 8 Jan a national holiday, Tue 7 Jan a regional one, Sat 11 Jan a regional one,
        // Sun 12 Jan a national one.
        const Place london = at("London", "Europe/London");
        // The value streamed in must have exactly the column's type. That is why the empty case
        // spells out std::optional<DayOff>() and the others wrap their DayOff in std::optional, as
        // a bare DayOff would be refused.
        QTest::newRow("ordinary working day") << london << utc(2025, 1, 9, 12) << std::optional<DayOff>();
        QTest::newRow("own day off wins over a public holiday")
            << withDaysOff(london, {"2025-01-08"}) << utc(2025, 1, 8, 12) << std::optional(DayOff::ownDay());
        QTest::newRow("national holiday")
            << london << utc(2025, 1, 8, 12) << std::optional(DayOff::holiday("Test Day"));
        QTest::newRow("regional holiday on a working weekday")
            << london << utc(2025, 1, 7, 12) << std::optional(DayOff::regional("Burns Eve", "Scotland"));
        QTest::newRow("regional holiday never hides a weekend")
            << london << utc(2025, 1, 11, 12) << std::optional(DayOff::weekend("Saturday"));
        QTest::newRow("national holiday on a Sunday is still a holiday")
            << london << utc(2025, 1, 12, 12) << std::optional(DayOff::holiday("Sunday Feast"));
        QTest::newRow("holidays switched off: a working day")
            << holidaysOff(london) << utc(2025, 1, 8, 12) << std::optional<DayOff>();
        QTest::newRow("holidays switched off: the weekend stays")
            << holidaysOff(london) << utc(2025, 1, 12, 12) << std::optional(DayOff::weekend("Sunday"));
        // With Tuesday (3) missing from the workdays, 7 January is a weekend day for this London,
        // and Burns Eve gives way to it although the place is open to holidays.
        QTest::newRow("regional holiday on a day the place does not work is its weekend")
            << withDays(london, {2, 4, 5, 6}) << utc(2025, 1, 7, 12) << std::optional(DayOff::weekend("Tuesday"));
        QTest::newRow("a regional holiday on a Saturday the place works counts") << withDays(london,
            {2, 3, 4, 5, 6, 7}) << utc(2025, 1, 11, 12) << std::optional(DayOff::regional("Saturday Fair", "Wales"));
        // No workdays are given here, so Friday as a day off has to come from the place itself.
        // Under a Monday to Friday week, 10 January would be a working day.
        QTest::newRow("Friday is the weekend in Riyadh")
            << at("Riyadh", "Asia/Riyadh") << utc(2025, 1, 10, 12) << std::optional(DayOff::weekend("Friday"));
        // 16:00 UTC on Friday plus nine hours is 01:00 on Saturday in Tokyo. Judged by the UTC
        // date, the answer would be no day off.
        QTest::newRow("the day is the place's own: Saturday already in Tokyo")
            << at("Tokyo", "Asia/Tokyo") << utc(2025, 1, 10, 16) << std::optional(DayOff::weekend("Saturday"));
        // Auckland is 13 hours ahead in January, so 12:00 UTC on the 8th is 01:00 on the 9th
        // there, the date listed as its day off.
        QTest::newRow("own day off by the place's date, not UTC's") << withDaysOff(at("Auckland", "Pacific/Auckland"),
            {"2025-01-09"}) << utc(2025, 1, 8, 12) << std::optional(DayOff::ownDay());
    }

    void dayOff()
    {
        QFETCH(Place, place);
        QFETCH(QDateTime, moment);
        QFETCH(std::optional<DayOff>, expected);
        const QHash<QString, Days> holidays{{"GB",
            {{"2025-01-08", "Test Day", ""}, {"2025-01-07", "Burns Eve", "Scotland"},
                {"2025-01-11", "Saturday Fair", "Wales"}, {"2025-01-12", "Sunday Feast", ""}}}};
        // The planner's clock stays at 7 January while the moments asked about run to the 12th, so
        // dayOff() must judge the moment it is given and not the current day.
        Planner p({place}, utc(2025, 1, 7, 15), false, holidays);
        QCOMPARE(p->dayOff(p.row(place.label), moment), expected);
    }

    // An ordinary day splits at four points: asleep until 06:00, awake until work starts, work
    // until it ends, awake again until 23:00. Each boundary belongs to the phase that begins
    // there, hence the pairs of rows one minute apart.
    void phase_data()
    {
        QTest::addColumn<QList<double>>("work");
        QTest::addColumn<QDateTime>("moment");
        QTest::addColumn<bool>("mid");
        QTest::addColumn<Phase>("expected");

        // London in January is at UTC. Tue 7 a working day, Sat 11 the weekend, Wed 8 a public holiday,
        // Thu 9 the place's own day off.
        const QList<double> day{8, 18};
        QTest::newRow("08:00 work") << day << utc(2025, 1, 7, 8) << false << Phase::work;
        QTest::newRow("17:59 work") << day << utc(2025, 1, 7, 17, 59) << false << Phase::work;
        QTest::newRow("18:00 awake") << day << utc(2025, 1, 7, 18) << false << Phase::awake;
        QTest::newRow("22:59 awake") << day << utc(2025, 1, 7, 22, 59) << false << Phase::awake;
        QTest::newRow("23:00 asleep") << day << utc(2025, 1, 7, 23) << false << Phase::asleep;
        QTest::newRow("05:59 asleep") << day << utc(2025, 1, 7, 5, 59) << false << Phase::asleep;
        QTest::newRow("06:00 awake") << day << utc(2025, 1, 7, 6) << false << Phase::awake;
        QTest::newRow("seconds are ignored: 17:59:59 work")
            << day << utc(2025, 1, 7, 17, 59, 59) << false << Phase::work;
        // With mid set, the moment is the start of an hour-wide cell and is judged half an hour
        // later. 17:00 becomes 17:30, still work, and 07:30 becomes 08:00, the first minute of
        // work.
        QTest::newRow("mid: the 17:00 cell is judged at 17:30") << day << utc(2025, 1, 7, 17) << true << Phase::work;
        QTest::newRow("mid: the 07:00 cell is judged at 07:30") << day << utc(2025, 1, 7, 7) << true << Phase::awake;
        QTest::newRow("mid: the 07:30 cell is judged at 08:00") << day << utc(2025, 1, 7, 7, 30) << true << Phase::work;
        // 23:45 plus half an hour is 00:15 on Wednesday the 8th. That lies inside the 22 to 6
        // shift, but the date is now a holiday, so the phase is off; without the shift to the
        // middle it would be work on Tuesday.
        QTest::newRow("mid: the 23:00 cell before a holiday is judged on it")
            << QList<double>{22, 6} << utc(2025, 1, 7, 23, 45) << true << Phase::off;

        // An end smaller than the start means that work runs over midnight. This shift covers the
        // whole stretch from 23:00 to 06:00, so no sleeping time is left in the day.
        const QList<double> night{22, 6};
        QTest::newRow("night shift 23:00 work") << night << utc(2025, 1, 7, 23) << false << Phase::work;
        QTest::newRow("night shift 05:59 work") << night << utc(2025, 1, 7, 5, 59) << false << Phase::work;
        QTest::newRow("night shift 06:00 awake") << night << utc(2025, 1, 7, 6) << false << Phase::awake;
        QTest::newRow("night shift 21:59 awake, never asleep")
            << night << utc(2025, 1, 7, 21, 59) << false << Phase::awake;

        // Work is tested before sleep: 23:29 lies after 23:00 and still counts as work. Sleep
        // starts once work ends at 23:30 and gives way again at 05:00, an hour before the usual
        // waking time.
        const QList<double> longDay{5, 23.5};
        QTest::newRow("5-23:30 at 23:29 work") << longDay << utc(2025, 1, 7, 23, 29) << false << Phase::work;
        QTest::newRow("5-23:30 at 23:30 asleep") << longDay << utc(2025, 1, 7, 23, 30) << false << Phase::asleep;
        QTest::newRow("5-23:30 at 00:00 asleep") << longDay << utc(2025, 1, 7, 0) << false << Phase::asleep;
        QTest::newRow("5-23:30 at 04:59 asleep") << longDay << utc(2025, 1, 7, 4, 59) << false << Phase::asleep;

        // A weekend and a holiday differ within working hours: the weekend counts as awake, while
        // a national holiday or an own day off counts as off. Outside those hours the day off
        // changes nothing, and evening and night are judged as usual.
        QTest::newRow("weekend in working hours awake") << day << utc(2025, 1, 11, 10) << false << Phase::awake;
        QTest::newRow("weekend at night asleep") << day << utc(2025, 1, 11, 2) << false << Phase::asleep;
        QTest::newRow("holiday in working hours off") << day << utc(2025, 1, 8, 10) << false << Phase::off;
        QTest::newRow("holiday in the evening awake") << day << utc(2025, 1, 8, 20) << false << Phase::awake;
        QTest::newRow("holiday at night asleep") << day << utc(2025, 1, 8, 3) << false << Phase::asleep;
        QTest::newRow("own day off in working hours off") << day << utc(2025, 1, 9, 10) << false << Phase::off;
        // Friday the 10th is a holiday in one region only, which doesn't stop the place from
        // working, so the phase stays work.
        QTest::newRow("regional holiday in working hours work") << day << utc(2025, 1, 10, 10) << false << Phase::work;
    }

    void phase()
    {
        QFETCH(QList<double>, work);
        QFETCH(QDateTime, moment);
        QFETCH(bool, mid);
        QFETCH(Phase, expected);
        const QHash<QString, Days> holidays{
            {"GB", {{"2025-01-08", "Test Day", ""}, {"2025-01-10", "Fair Day", "Cornwall"}}}};
        Planner p(
            {withDaysOff(at("London", "Europe/London", work), {"2025-01-09"})}, utc(2025, 1, 7, 15), false, holidays);
        QCOMPARE(p->phase(p.row("London"), moment, mid), expected);
    }

    void phaseInAQuarterHourZone()
    {
        // Kathmandu is 5:45 ahead: 02:15 UTC is 08:00 there.
        Planner p({at("Kathmandu", "Asia/Kathmandu")});
        const Row row = p.row("Kathmandu");
        // 02:14 UTC is 07:59 in Kathmandu and 02:15 is 08:00, so the phase turns at a quarter past
        // the UTC hour. In the last check 01:45 UTC is 07:30, and the half hour for the cell's
        // middle brings it to 08:00.
        QCOMPARE(p->phase(row, utc(2025, 1, 7, 2, 14)), Phase::awake);
        QCOMPARE(p->phase(row, utc(2025, 1, 7, 2, 15)), Phase::work);
        QCOMPARE(p->phase(row, utc(2025, 1, 7, 1, 45), true), Phase::work);
    }

    // A column's cost in one place is the distance in hours from its working window. The column
    // with the smallest worst cost wins, then the one with the smallest total, then the earliest.
    // Home's day starts at 00:00 UTC in these rows, so the expected column is also the UTC hour.
    void fairestCol_data()
    {
        QTest::addColumn<QList<Place>>("places");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QStringList>("hidden");
        QTest::addColumn<QString>("holiday"); // "" none, "national", "regional": Auckland, Thu 6 Feb 2025
        QTest::addColumn<int>("expected");

        const QDateTime tuesday = utc(2025, 1, 7, 15);
        const QDateTime wednesday = utc(2025, 2, 5, 15);
        const Place london = at("London", "Europe/London");
        const Place newYork = at("New York", "America/New_York");
        const Place bangalore = at("Bangalore", "Asia/Kolkata");
        const Place auckland = at("Auckland", "Pacific/Auckland");

        // 08:00 UTC costs 0, 0 and 1 (17:00 in the UTC+9 place); 08:00 and 09:00 cost nothing at all.
        QTest::newRow("three zones: the earlier of two free hours")
            << QList<Place>{withDays(at("Home", "UTC"), mondayToFriday),
                   withDays(at("Lagos", "Africa/Lagos"), mondayToFriday),
                   withDays(at("Tokyo", "Asia/Tokyo"), mondayToFriday)}
            << tuesday << QStringList() << "" << 8;
        // At 13:00 it is 18:30 in Bangalore, a cost of 0.5, and 08:00 in New York. At 12:00
        // Bangalore is free at 17:30, but New York is at 07:00 and costs 1, so 13:00 has the
        // smaller worst cost.
        QTest::newRow("London, Bangalore, New York: 13:00 is half an hour late in Bangalore")
            << QList<Place>{london, bangalore, newYork} << tuesday << QStringList() << "" << 13;
        // The clock stands at 15:00 and the answer is still 08:00, when it is 13:30 in Bangalore
        // and both places are free.
        QTest::newRow("hours already past count in the calendar view")
            << QList<Place>{london, bangalore} << tuesday << QStringList() << "" << 8;
        // The hidden names are in lower case while the labels are not, so hiding has to match
        // without regard to case.
        QTest::newRow("hiding New York leaves London and Bangalore")
            << QList<Place>{london, bangalore, newYork} << tuesday << QStringList{"new york"} << "" << 8;
        QTest::newRow("every row hidden: all count again")
            << QList<Place>{london, bangalore, newYork} << tuesday << QStringList{"london", "bangalore", "new york"}
            << "" << 13;
        // 05:00 UTC costs 3 in London, 3 in LA, 0 in Tokyo (worst 3, total 6); 20:00 costs 2, 0, 3 (total 5).
        QTest::newRow("equal worst: the smaller total wins over the earlier hour")
            << QList<Place>{london, at("Tokyo", "Asia/Tokyo"), at("Los Angeles", "America/Los_Angeles")} << tuesday
            << QStringList() << "" << 20;
        // Auckland is 13 hours ahead: from 11:00 UTC it is already Thursday there.
        QTest::newRow("London evening, Auckland next morning")
            << QList<Place>{london, auckland} << wednesday << QStringList() << "" << 18;
        // With Thursday off, Wednesday evening in Auckland is the better choice: 06:00 UTC costs 2
        // in London and 1 at 19:00 there. 07:00 costs 1 and 2, the same worst and total, and comes
        // later.
        QTest::newRow("a holiday in Auckland moves the meeting back to its Wednesday")
            << QList<Place>{london, auckland} << wednesday << QStringList() << "national" << 6;
        // The hour is added to the distance. At 18:00 UTC Auckland then costs 1 + 1 = 2, but at
        // 19:00 it costs 0 + 1, and London costs 1, so the worst is 1 and the answer moves one
        // column on.
        QTest::newRow("a regional holiday only costs an hour")
            << QList<Place>{london, auckland} << wednesday << QStringList() << "regional" << 19;
        // On London's Friday, Auckland's Saturday begins at 11:00 UTC: its working window there costs 4.
        QTest::newRow("Auckland's Saturday morning loses to two hours late on its Friday")
            << QList<Place>{london, auckland} << utc(2025, 1, 10, 15) << QStringList() << "" << 6;
        QTest::newRow("Auckland working Saturdays keeps London's evening")
            << QList<Place>{london, withDays(auckland, {2, 3, 4, 5, 6, 7})} << utc(2025, 1, 10, 15) << QStringList()
            << "" << 18;
        // 09:00 lies half an hour before the window and costs 0.5, while 10:00 costs nothing.
        QTest::newRow("a half-hour start: the first whole hour inside")
            << QList<Place>{at("Home", "Europe/London", {9.5, 17.5})} << tuesday << QStringList() << "" << 10;
    }

    void fairestCol()
    {
        QFETCH(QList<Place>, places);
        QFETCH(QDateTime, now);
        QFETCH(QStringList, hidden);
        QFETCH(QString, holiday);
        QFETCH(int, expected);
        // One date serves both holiday cases, and the region text alone makes the difference.
        // Without a match the lists stay empty and 6 February is an ordinary Thursday.
        QHash<QString, Days> holidays;
        if (holiday == "national")
            holidays.insert("NZ", {{"2025-02-06", "Waitangi Day", ""}});
        else if (holiday == "regional")
            holidays.insert("NZ", {{"2025-02-06", "Waitangi Day", "Northland"}});
        Planner p(places, now, false, holidays);
        // Rows are hidden on the finished store, so fairestCol() has to take the hidden set into
        // account at the time of the call.
        for (const QString& label : hidden)
            p->hide(label);
        QCOMPARE(p->fairestCol(), expected);
    }

    void fairestInTheRollingView_data()
    {
        QTest::addColumn<QList<double>>("work");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<int>("days");
        QTest::addColumn<int>("expected");

        // London at 14:22: column 0 is 02:00, the current hour is column 12.
        const QDateTime at1422 = utc(2025, 1, 7, 14, 22);
        // The end of the window is still free, so both 15:00 today (column 13) and 14:00 tomorrow
        // (column 36) cost nothing, and the earlier one wins.
        QTest::newRow("the current hour is not a candidate, 15:00 is") << QList<double>{14, 15} << at1422 << 0 << 13;
        QTest::newRow("reaches tomorrow's 13:00") << QList<double>{13, 14} << at1422 << 0 << 35;
        // The window holds one whole hour, 14:00. Today's is the current hour and isn't offered,
        // so the answer is 24 columns further on, at 12 + 24 = 36.
        QTest::newRow("the last candidate is tomorrow's 14:00") << QList<double>{13.75, 14.25} << at1422 << 0 << 36;
        // One day on, column 0 is 02:00 and would be free, but at 14:22 it is left out. The next
        // is 03:00, the end of the window. The row below starts on the hour, and there column 0
        // can be taken.
        QTest::newRow("another day: its columns, column 0 not offered while scrolled")
            << QList<double>{2, 3} << at1422 << 1 << 1;
        QTest::newRow("another day on the hour: column 0 is offered")
            << QList<double>{2, 3} << utc(2025, 1, 7, 14) << 1 << 0;
    }

    void fairestInTheRollingView()
    {
        QFETCH(QList<double>, work);
        QFETCH(QDateTime, now);
        QFETCH(int, days);
        QFETCH(int, expected);
        // Working on all seven days keeps weekends out of the cost, so only the hour decides.
        Planner p({withDays(at("London", "Europe/London", work), {1, 2, 3, 4, 5, 6, 7})}, now, true);
        p->changeDay(days);
        QCOMPARE(p->fairestCol(), expected);
    }

    // Columns count elapsed hours from the start of the strip, not hours on a clock face. On the
    // 25-hour day London's midnight is 23:00 UTC the evening before, so 09:00 at UTC comes 10
    // hours later; on the 23-hour day it comes after 8.
    void fairestAcrossClockChanges_data()
    {
        QTest::addColumn<QString>("homeZone");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<bool>("rolling");
        QTest::addColumn<QDateTime>("fairest");

        // London works only 09:00-10:00, every day of the week; home sets the axis.
        QTest::newRow("23-hour day: 09:00 is column 8")
            << "Europe/London" << utc(2025, 3, 30, 3) << false << utc(2025, 3, 30, 8);
        QTest::newRow("25-hour day: 09:00 is column 10")
            << "Europe/London" << utc(2025, 10, 26, 3) << false << utc(2025, 10, 26, 9);
        QTest::newRow("the change in another row than home's")
            << "Asia/Tokyo" << utc(2025, 3, 30, 3) << false << utc(2025, 3, 30, 8);
        QTest::newRow("rolling across the change, into the next day")
            << "Europe/London" << utc(2025, 3, 29, 20, 10) << true << utc(2025, 3, 30, 8);
        QTest::newRow("rolling across the change back")
            << "Europe/London" << utc(2025, 10, 25, 20, 10) << true << utc(2025, 10, 26, 9);
    }

    void fairestAcrossClockChanges()
    {
        QFETCH(QString, homeZone);
        QFETCH(QDateTime, now);
        QFETCH(bool, rolling);
        QFETCH(QDateTime, fairest);
        const QList<qint64> everyDay{1, 2, 3, 4, 5, 6, 7};
        QList<Place> places{withDays(at("London", "Europe/London", {9, 10}), everyDay)};
        // Prepending matters, because the planner makes the first place home and home sets the
        // axis. The window from 0 to 23.75 takes in each whole hour of the day, so this row adds
        // no cost and London alone decides.
        if (homeZone != "Europe/London")
            places.prepend(withDays(at("Home", homeZone, {0, 23.75}), everyDay));
        Planner p(places, now, rolling, {}, homeZone);
        // Comparing instants lets one expectation serve both views and both homes, whose columns
        // start at different times.
        QCOMPARE(p->instant(p->fairestCol()), fairest);
    }

    void jumpToFairestInTheRollingView()
    {
        // London and Tokyo at 14:22 on Tuesday: the first free hour is 08:00 on Wednesday, column 30.
        Planner p({at("London", "Europe/London"), at("Tokyo", "Asia/Tokyo")}, utc(2025, 1, 7, 14, 22), true);
        QCOMPARE(p->fairestCol(), 30);
        // A hover column is set first so that the check below can show that the jump clears it. A
        // column number left over from the old strip would point at another hour after the day has
        // changed.
        p->setHoverCol(5);
        p->jumpToFairest();
        QCOMPARE(p->dayOffset(), 1);
        QCOMPARE(p->proposal(), std::optional(utc(2025, 1, 8, 8)));
        QVERIFY(!p->hoverCol());

        // On that strip the same hour is among the offered columns and is proposed whole.
        QCOMPARE(p->fairestCol(), 6);
        p->step(25);
        p->jumpToFairest();
        QCOMPARE(p->dayOffset(), 1);
        QCOMPARE(p->proposal(), std::optional(utc(2025, 1, 8, 8)));
    }

    void jumpToFairestInTheCalendarView()
    {
        Planner p({at("London", "Europe/London"), at("Bangalore", "Asia/Kolkata"), at("New York", "America/New_York")});
        // The calendar view searches the day on show. Two days on is Thursday 9 January, and the
        // jump proposes 13:00 on that day without moving the offset.
        p->changeDay(2);
        p->jumpToFairest();
        QCOMPARE(p->dayOffset(), 2);
        QCOMPARE(p->proposal(), std::optional(utc(2025, 1, 9, 13)));
    }

    void fairestWhilePlanningFromHere()
    {
        // The computer is in Dubai and plans from there; no place has that zone, so a Dubai row leads the
        // strip and counts. London alone would take 08:00; with Dubai (4 ahead) 08:00 London is free there too,
        // and the axis is Dubai's day: column 0 is 20:00 UTC the evening before.
        Planner p({at("London", "Europe/London"), at("Bangalore", "Asia/Kolkata")}, utc(2025, 1, 7, 9), false, {},
            QStringLiteral("Asia/Dubai"));
        Config c = p->config();
        // The computer counts as at home when the home zones hold its own zone, so they are set to
        // London alone. The new list takes effect with reload(), and planning from here comes
        // after that.
        c.homeZones = QStringList{"Europe/London"};
        p.fixture.writeConfig(c);
        p->reload();
        QVERIFY(p->away());
        p->planFromHere(true);
        QCOMPARE(p->homeRow().id, Row::hereID);
        QCOMPARE(p->dayStart(), utc(2025, 1, 6, 20));
        QCOMPARE(p->instant(p->fairestCol()), utc(2025, 1, 7, 8));
    }

    // Places that are off for the same reason share one note, and names must match exactly to be
    // joined. The word everywhere needs at least two counted places, with the same note for all of
    // them; otherwise the places are listed. A regional holiday is marked with maybe.
    void offNotes_data()
    {
        QTest::addColumn<QList<Place>>("places");
        QTest::addColumn<QDateTime>("moment");
        QTest::addColumn<QStringList>("hidden");
        QTest::addColumn<QStringList>("expected");

        const Place london = at("London", "Europe/London");
        const Place paris = at("Paris", "Europe/Paris");
        const Place newYork = at("New York", "America/New_York");
        const Place bangalore = at("Bangalore", "Asia/Kolkata");
        const QDateTime saturday = utc(2025, 1, 11, 12);
        const QDateTime christmas = utc(2025, 12, 25, 12);

        QTest::newRow("two places on a Saturday")
            << QList<Place>{london, paris} << saturday << QStringList() << QStringList{"Saturday everywhere"};
        QTest::newRow("a shared holiday, the third place has none") << QList<Place>{
            london, paris, newYork} << christmas << QStringList() << QStringList{"Christmas Day in London, Paris"};
        QTest::newRow("one place on its own day off")
            << QList<Place>{withDaysOff(at("Home", "Europe/London"), {"2025-01-07"})} << utc(2025, 1, 7, 12)
            << QStringList() << QStringList{"Day off in Home"};
        QTest::newRow("a regional holiday may be off") << QList<Place>{london, bangalore} << utc(2025, 9, 5, 6)
                                                       << QStringList() << QStringList{"maybe Onam in Bangalore"};
        QTest::newRow("different names: a note each, in row order")
            << QList<Place>{newYork, london, bangalore} << utc(2025, 1, 1, 12) << QStringList()
            << QStringList{"New Year's Day in New York, London", "New Year in Bangalore"};
        QTest::newRow("names differing only in case stay apart") << QList<Place>{london, paris,
            newYork} << utc(2025, 5, 1, 12) << QStringList() << QStringList{"May Day in London", "May day in Paris"};
        QTest::newRow("nothing off") << QList<Place>{london, paris} << utc(2025, 1, 7, 12) << QStringList()
                                     << QStringList();
        QTest::newRow("the hidden place is left out, and one alone is never everywhere")
            << QList<Place>{london, paris} << saturday << QStringList{"paris"} << QStringList{"Saturday in London"};
        QTest::newRow("every place hidden: all count again")
            << QList<Place>{london, paris} << saturday << QStringList{"london", "paris"}
            << QStringList{"Saturday everywhere"};
        // 01:00 UTC on Saturday is 06:30 on Saturday in Bangalore but 20:00 on Friday in New York,
        // so just one of the two is off.
        QTest::newRow("each place's own date: Saturday in Bangalore, Friday evening in New York") << QList<Place>{
            bangalore, newYork} << utc(2025, 1, 11, 1) << QStringList() << QStringList{"Saturday in Bangalore"};
    }

    void offNotes()
    {
        QFETCH(QList<Place>, places);
        QFETCH(QDateTime, moment);
        QFETCH(QStringList, hidden);
        QFETCH(QStringList, expected);
        // The lists differ on purpose in small ways: GB and FR spell May Day with different
        // capitals, US has no Christmas entry, and IN has its own name for 1 January.
        const QHash<QString, Days> holidays{
            {"GB",
                {{"2025-12-25", "Christmas Day", ""}, {"2025-01-01", "New Year's Day", ""},
                    {"2025-05-01", "May Day", ""}}},
            {"FR", {{"2025-12-25", "Christmas Day", ""}, {"2025-05-01", "May day", ""}}},
            {"US", {{"2025-01-01", "New Year's Day", ""}}},
            {"IN", {{"2025-09-05", "Onam", "Kerala"}, {"2025-01-01", "New Year", ""}}},
        };
        Planner p(places, utc(2025, 1, 7, 15), false, holidays);
        for (const QString& label : hidden)
            p->hide(label);
        QCOMPARE(p->offNotes(moment), expected);
    }
};

// The class uses Q_OBJECT inside a .cpp file, so the code that moc generates has to be included
// here, after the class is complete.
TAVIMORE_TEST_MAIN(QCoreApplication, StoreJudgementTest)
#include "StoreJudgementTest.moc"
