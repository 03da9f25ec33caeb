/*
 * Pins down how a store turns a planning zone and a moment into a strip of 24 hour columns, and
 * how proposals land on that strip. Tests build an Axis, which writes a config and starts a store
 * on a set clock, then compare the store's answers with UTC instants or local text. The calendar
 * view starts its strip at the first instant of the local day; the rolling view starts it twelve
 * hours before the current hour. The last test moves the clock at random through many zones and
 * checks general rules instead of fixed answers.
 */
#include "StoreFixture.h"
#include "TestEnvironment.h"

#include <QRandomGenerator>

namespace {

// A store planning from zone (the computer is there and home follows it), at a moment, in a view.
struct Axis {
    StoreFixture fixture;
    // Null until the constructor body has written the config and called make().
    Store* store = nullptr;

    Axis(const char* zone, const QDateTime& now, bool rolling = false, int minutes = 60)
        : fixture(QString::fromUtf8(zone), now)
    {
        Config c = Config::defaults(QString::fromUtf8(zone));
        c.rolling = rolling;
        c.meetingMinutes = minutes;
        // Must come before make(): the store takes rolling and meetingMinutes from this file when
        // it starts.
        fixture.writeConfig(c);
        store = &fixture.make();
    }

    // Lets a test write a->dayStart() for the store, while a.fixture still reaches the clock and
    // the config file.
    Store* operator->() { return store; }
    Store& operator*() { return *store; }
};

// The trailing t prints the zone's abbreviation, which tells the two passes of a repeated hour
// apart: in Havana 04:00 and 05:00 UTC on 3 November 2024 both read 00:00:00, first as CDT, then
// as CST. Comparing QDateTime values checks the instant alone and would not show the local time.
QString inZone(const QDateTime& moment, const char* zone)
{
    return moment.toTimeZone(QTimeZone(zone)).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss t"));
}

} // namespace

class StoreAxisTest : public QObject {
    Q_OBJECT

private slots:
    // A column is one real hour, so column 23 lies 23 hours after dayStart whatever the clocks do.
    // On days that are not 24 hours long it therefore drifts from the local hour 23.
    void dayStartAndLastColumn_data()
    {
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QDateTime>("dayStart");
        QTest::addColumn<QDateTime>("column23");

        // The day starts at 00:00 GMT; 23 hours later it is 23:00 UTC, which is already 00:00 BST
        // on the 31st.
        QTest::newRow("London, 23-hour day: column 23 is the next midnight")
            << QByteArray("Europe/London") << utc(2025, 3, 30, 12) << utc(2025, 3, 30, 0) << utc(2025, 3, 30, 23);
        // Midnight BST is 23:00 UTC on the evening before. Column 23 is then 22:00 GMT, and the
        // hour from 23:00 GMT has no column.
        QTest::newRow("London, 25-hour day loses its last local hour")
            << QByteArray("Europe/London") << utc(2025, 10, 26, 12) << utc(2025, 10, 25, 23) << utc(2025, 10, 26, 22);
        // At 04:00 UTC the clocks jump from 00:00 to 01:00, so the first instant of the 8th is
        // 01:00 local time.
        QTest::newRow("Santiago, a day without a midnight starts at 01:00")
            << QByteArray("America/Santiago") << utc(2024, 9, 8, 15) << utc(2024, 9, 8, 4) << utc(2024, 9, 9, 3);
        // Midnight at +05:45 is 18:15 UTC, so columns must follow local hours and not be rounded
        // to UTC ones.
        QTest::newRow("Kathmandu, quarter-hour zone")
            << QByteArray("Asia/Kathmandu") << utc(2025, 1, 8, 3) << utc(2025, 1, 7, 18, 15) << utc(2025, 1, 8, 17, 15);
        QTest::newRow("Havana, two midnights: the first, and the day loses its last local hour")
            << QByteArray("America/Havana") << utc(2024, 11, 3, 17) << utc(2024, 11, 3, 4) << utc(2024, 11, 4, 3);
        // The clocks go back from 01:00 to 00:00 at 01:00 UTC, so the earlier midnight is 00:00
        // UTC.
        QTest::newRow("Azores, two midnights: the first, +00")
            << QByteArray("Atlantic/Azores") << utc(2024, 10, 27, 13) << utc(2024, 10, 27, 0) << utc(2024, 10, 27, 23);
    }

    void dayStartAndLastColumn()
    {
        QFETCH(QByteArray, zone);
        QFETCH(QDateTime, now);
        QFETCH(QDateTime, dayStart);
        QFETCH(QDateTime, column23);
        Axis a(zone.constData(), now);
        QCOMPARE(a->dayStart(), dayStart);
        QCOMPARE(a->instant(23), column23);
        // In the calendar view nothing is scrolled off the left edge, so all 24 columns are
        // offered.
        QCOMPARE(a->scroll(), 0.0);
        QCOMPARE(a->columns(), (ColumnRange{0, 23}));
        QCOMPARE(a->shownDay(), dayStart);
    }

    void havanaDayWithTwoMidnights()
    {
        // 12:00 CST on Sunday 3 November 2024; the clocks went back from 01:00 CDT to 00:00 CST at 05:00 UTC.
        Axis a("America/Havana", utc(2024, 11, 3, 17));
        QCOMPARE(inZone(a->dayStart(), "America/Havana"), QStringLiteral("2024-11-03 00:00:00 CDT"));
        QCOMPARE(inZone(a->instant(1), "America/Havana"), QStringLiteral("2024-11-03 00:00:00 CST"));
        // From column 1 on, the column number runs one ahead of the local hour, because midnight
        // took two columns.
        QCOMPARE(inZone(a->instant(6), "America/Havana"), QStringLiteral("2024-11-03 05:00:00 CST"));
        QCOMPARE(a->instant(6), utc(2024, 11, 3, 10));
        QCOMPARE(a->col(utc(2024, 11, 3, 4, 30)), 0);
        QCOMPARE(a->col(utc(2024, 11, 3, 17)), 13);
        // The day before ends where this one starts: the hour from 04:00 to 05:00 UTC is this day's first.
        QCOMPARE(a->dayStart(-1).addSecs(24 * 3600), a->dayStart());
        // Havana's day is 25 hours long, so the next one starts 25 hours after 04:00 UTC. Adding
        // 24 hours would land on 23:00 CST of the same day.
        QCOMPARE(a->dayStart(1), utc(2024, 11, 4, 5));
        a->changeDay(-1);
        QCOMPARE(a->dayStart(), utc(2024, 11, 2, 4));
        a->changeDay(1);
        QCOMPARE(a->dayStart(), utc(2024, 11, 3, 4));
    }

    void rollingViewInKolkata()
    {
        // 14:22 in Kolkata.
        Axis a("Asia/Kolkata", utc(2025, 1, 7, 8, 52), true);
        // The current hour began at 14:00, and the strip starts twelve hours earlier.
        QCOMPARE(inZone(a->dayStart(), "Asia/Kolkata"), QStringLiteral("2025-01-07 02:00:00 IST"));
        // Scroll is the part of the current hour already gone, in columns: 22 of 60 minutes.
        // Column 0 is thus partly out of view and is not offered.
        QCOMPARE(a->scroll(), 22.0 / 60.0);
        QCOMPARE(a->columns(), (ColumnRange{1, 23}));
        QCOMPARE(a->shownDay(), utc(2025, 1, 7, 8, 52));
        a->place(a->dayStart());
        // The earliest start is the first five-minute mark at or after 02:22, so placing at 02:00
        // is pushed to 02:25.
        QCOMPARE(inZone(*a->proposal(), "Asia/Kolkata"), QStringLiteral("2025-01-07 02:25:00 IST"));
        // The arguments are a horizontal position and a column width. Positions left of the first
        // offered column give 1, and a far too large one gives 23.
        QCOMPARE(a->column(-50, 28), 1);
        QCOMPARE(a->column(0, 28), 1);
        QCOMPARE(a->column(28 * 5, 28), 5);
        QCOMPARE(a->column(1e9, 28), 23);

        a->changeDay(1);
        QCOMPARE(a->dayStart(), a->instant(0));
        QCOMPARE(inZone(a->dayStart(), "Asia/Kolkata"), QStringLiteral("2025-01-08 02:00:00 IST"));
        // In the rolling view the shown day keeps the time of day of now, here moved on by one
        // day.
        QCOMPARE(a->shownDay(), utc(2025, 1, 8, 8, 52));
    }

    void rollingOnTheHour()
    {
        Axis a("Asia/Kolkata", utc(2025, 1, 7, 8, 30), true); // 14:00 IST
        QCOMPARE(a->scroll(), 0.0);
        QCOMPARE(a->columns(), (ColumnRange{0, 23}));
        // Ten minutes before the strip is clamped to its very start, since with no scroll the
        // first mark is 02:00 itself.
        a->place(a->dayStart().addSecs(-600));
        QCOMPARE(inZone(*a->proposal(), "Asia/Kolkata"), QStringLiteral("2025-01-07 02:00:00 IST"));
    }

    // With the current hour starting at 21:00, the strip runs from 09:00 to 09:00 the next day.
    // Its start belongs to it and its end does not, so exactly 12 hours after falls on the next
    // strip while exactly 12 hours before stays on this one.
    void showInTheRollingView_data()
    {
        QTest::addColumn<qint64>("after"); // seconds after the start of the current hour
        QTest::addColumn<int>("dayOffset");
        QTest::addColumn<int>("col");
        QTest::newRow("12 hours after: next strip, column 0") << qint64(12 * 3600) << 1 << 0;
        QTest::newRow("11:59 after: this strip, column 23") << qint64(12 * 3600 - 60) << 0 << 23;
        QTest::newRow("12 hours before stays on this strip") << qint64(-12 * 3600) << 0 << 0;
        QTest::newRow("12:01 before: the strip before, column 23") << qint64(-12 * 3600 - 60) << -1 << 23;
        QTest::newRow("36 hours after") << qint64(36 * 3600) << 2 << 0;
    }

    void showInTheRollingView()
    {
        QFETCH(qint64, after);
        QFETCH(int, dayOffset);
        QFETCH(int, col);
        Axis a("Europe/London", utc(2025, 1, 7, 21, 10), true);
        const QDateTime hourStart = utc(2025, 1, 7, 21);
        const QDateTime target = hourStart.addSecs(after);
        a->show(target);
        QCOMPARE(a->dayOffset(), dayOffset);
        // show() keeps the moment exact. At 12 hours before, the target is 09:00, which place()
        // would have moved to 09:10 because ten minutes are scrolled away.
        QCOMPARE(*a->proposal(), target);
        QCOMPARE(a->col(target), col);
        QVERIFY(a->hoverCol() == std::nullopt);
    }

    void showInTheCalendarView()
    {
        Axis a("Europe/London", utc(2025, 1, 7, 15));
        // Neither on the five-minute grid nor early enough for an hour to end by midnight: show()
        // must keep even the 17 seconds.
        const QDateTime lateYesterday = utc(2025, 1, 6, 23, 2, 17);
        a->setHoverCol(4);
        a->show(lateYesterday);
        QCOMPARE(a->dayOffset(), -1);
        QCOMPARE(*a->proposal(), lateYesterday);
        QVERIFY(!a->hoverCol());
    }

    // Placing rounds to the nearest five minutes, then holds the start back so that the whole
    // meeting fits in the strip. At 23:50 the latest start is 23:00 for 60 minutes and 23:45 for
    // 15.
    void snapping_data()
    {
        QTest::addColumn<QTime>("time");
        QTest::addColumn<int>("minutes");
        QTest::addColumn<QTime>("placed");
        QTest::newRow("half way rounds up") << QTime(10, 2, 30) << 60 << QTime(10, 5);
        QTest::newRow("just under half way rounds down") << QTime(10, 2, 29) << 60 << QTime(10, 0);
        QTest::newRow("an hour must end by midnight") << QTime(23, 50) << 60 << QTime(23, 0);
        QTest::newRow("a quarter hour fits at 23:45") << QTime(23, 50) << 15 << QTime(23, 45);
    }

    void snapping()
    {
        QFETCH(QTime, time);
        QFETCH(int, minutes);
        QFETCH(QTime, placed);
        Axis a("Europe/London", utc(2025, 1, 7, 15), false, minutes);
        a->place(QDateTime(QDate(2025, 1, 7), time, Qt::UTC));
        QCOMPARE(*a->proposal(), QDateTime(QDate(2025, 1, 7), placed, Qt::UTC));
    }

    void placeAtTheEdgesOfA25HourDay()
    {
        Axis a("Europe/London", utc(2025, 10, 26, 12));
        // The limit is 24 hours after the day's start, not the local midnight. The latest one-hour
        // start is 23 hours after 00:00 BST, which is 22:00 GMT.
        a->place(a->dayStart().addSecs(25 * 3600));
        QCOMPARE(inZone(*a->proposal(), "Europe/London"), QStringLiteral("2025-10-26 22:00:00 GMT"));
        a->place(a->dayStart().addSecs(-3600));
        QCOMPARE(inZone(*a->proposal(), "Europe/London"), QStringLiteral("2025-10-26 00:00:00 BST"));
        // The repeated hour: 01:00 BST and 01:00 GMT are columns 1 and 2.
        a->propose(2);
        QCOMPARE(inZone(*a->proposal(), "Europe/London"), QStringLiteral("2025-10-26 01:00:00 GMT"));
    }

    void durations()
    {
        Axis a("Europe/London", utc(2025, 1, 7, 15), false, 15);
        a->place(utc(2025, 1, 7, 23, 45));
        QCOMPARE(*a->proposal(), utc(2025, 1, 7, 23, 45));
        // A longer meeting pulls the proposal back: 23:45 plus an hour would pass midnight, so the
        // start becomes 23:00.
        a->setDuration(60);
        QCOMPARE(*a->proposal(), utc(2025, 1, 7, 23, 0));
        QCOMPARE(a->config().meetingMinutes, 60);
        QVERIFY(a.fixture.configBytes().contains("\"meetingMinutes\": 60"));

        QList<int> seen;
        a->setDuration(15);
        for (int i = 0; i < 4; ++i) {
            a->cycleDuration();
            seen.append(a->duration());
        }
        // The lengths go round in steps of 15 minutes, and 60 wraps to 15.
        QCOMPARE(seen, (QList<int>{30, 45, 60, 15}));
    }

    // A length outside the cycle is read as 60, but the stored 20 stays in the config until a
    // change replaces it. Cycling goes on from the 60 that is read, so the next length is 15.
    void oddStoredLengthReadsAsAnHour()
    {
        Axis a("Europe/London", utc(2025, 1, 7, 15), false, 20);
        QCOMPARE(a->duration(), 60);
        QCOMPARE(a->config().meetingMinutes, 20);
        a->cycleDuration();
        QCOMPARE(a->config().meetingMinutes, 15);
    }

    void proposeClampsToOfferedColumns()
    {
        Axis a("Asia/Kolkata", utc(2025, 1, 7, 8, 52), true);
        // At 14:22 column 0 is partly scrolled away, so the first column that can be proposed is
        // 1.
        a->propose(0);
        QCOMPARE(*a->proposal(), a->instant(1));
        a->propose(40);
        QCOMPARE(*a->proposal(), a->instant(23));
        a->propose(-5);
        QCOMPARE(*a->proposal(), a->instant(1));
    }

    // With nothing proposed, the step needs a base: the start of the current hour today, the start
    // of the day on a later day, and the latest start on an earlier day, where five minutes more
    // change nothing.
    void stepWithoutAProposal_data()
    {
        QTest::addColumn<int>("days");
        QTest::addColumn<QDateTime>("proposal");
        QTest::newRow("today: the current hour plus five minutes") << 0 << utc(2025, 1, 7, 15, 5);
        QTest::newRow("a later day: 00:05") << 1 << utc(2025, 1, 8, 0, 5);
        QTest::newRow("an earlier day: the latest start") << -1 << utc(2025, 1, 6, 23, 0);
    }

    void stepWithoutAProposal()
    {
        QFETCH(int, days);
        QFETCH(QDateTime, proposal);
        Axis a("Europe/London", utc(2025, 1, 7, 15, 40));
        a->changeDay(days);
        a->step(5);
        QCOMPARE(*a->proposal(), proposal);
        a->step(60);
        // A further hour is added to the proposal but stops at 23:00, so the case of the earlier
        // day stays where it was.
        QCOMPARE(*a->proposal(), std::min(proposal.addSecs(3600), a->dayStart().addSecs(23 * 3600)));
    }

    // What is kept is elapsed time since the day's start, 9.5 hours, and not the reading of the
    // clock. On 30 March that is 09:30 UTC, or 10:30 BST; on 26 October the day starts at 23:00
    // UTC the evening before, which gives 08:30 GMT.
    void changeDayKeepsTheDistanceFromMidnight_data()
    {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QString>("after");
        QTest::newRow("ordinary day") << utc(2025, 1, 7, 12) << "2025-01-08 09:30:00 GMT";
        QTest::newRow("clocks go forward") << utc(2025, 3, 29, 12) << "2025-03-30 10:30:00 BST";
        QTest::newRow("clocks go back") << utc(2025, 10, 25, 12) << "2025-10-26 08:30:00 GMT";
    }

    void changeDayKeepsTheDistanceFromMidnight()
    {
        QFETCH(QDateTime, now);
        QFETCH(QString, after);
        Axis a("Europe/London", now);
        a->place(a->dayStart().addSecs(9 * 3600 + 1800));
        a->setHoverCol(3);
        a->changeDay(1);
        QCOMPARE(inZone(*a->proposal(), "Europe/London"), after);
        QVERIFY(!a->hoverCol());
        QCOMPARE(a->dayOffset(), 1);
    }

    // With neither a hovered column nor a proposal, the focus is the present moment, to the
    // minute. A hovered column replaces it, and a proposal made afterwards takes over from that.
    void focus()
    {
        Axis a("Europe/London", utc(2025, 1, 7, 15, 10));
        QCOMPARE(a->focus(), utc(2025, 1, 7, 15, 10));
        a->setHoverCol(9);
        QCOMPARE(a->focus(), utc(2025, 1, 7, 9));
        a->propose(11);
        QCOMPARE(a->focus(), utc(2025, 1, 7, 11));
    }

    void backToNowAndRolling()
    {
        Axis a("Europe/London", utc(2025, 1, 7, 15), false, 30);
        a->changeDay(3);
        a->propose(5);
        a->setTimeQuery(QStringLiteral("9"));
        a->backToNow();
        QVERIFY(!a->proposal() && !a->hoverCol() && !a->timeQuery());
        QCOMPARE(a->dayOffset(), 0);
        // Going back to now clears what was being planned but keeps settings such as the meeting
        // length.
        QCOMPARE(a->duration(), 30);
        QVERIFY(!a->config().rolling);

        a->changeDay(2);
        a->setRolling(true);
        QVERIFY(a->config().rolling);
        // Switching the view also returns to today's strip, so the two days moved above are
        // dropped.
        QCOMPARE(a->dayOffset(), 0);
        QVERIFY(a.fixture.configBytes().contains("\"rolling\": true"));
    }

    // Random moments in many zones across clock changes: columns map back to themselves, and every
    // placed proposal lies on the five-minute grid inside the offered columns.
    void axisHoldsEverywhere()
    {
        const char* zones[] = {"Europe/London", "Europe/Paris", "Europe/Moscow", "America/New_York", "America/Santiago",
            "America/St_Johns", "America/Sao_Paulo", "America/Los_Angeles", "America/Havana", "Pacific/Auckland",
            "Pacific/Chatham", "Pacific/Apia", "Pacific/Kiritimati", "Pacific/Marquesas", "Australia/Lord_Howe",
            "Australia/Adelaide", "Asia/Kolkata", "Asia/Kathmandu", "Asia/Tehran", "Asia/Gaza", "Asia/Beirut",
            "Africa/Cairo", "Africa/Casablanca", "Asia/Tokyo", "Asia/Dubai", "Atlantic/Azores", "America/Asuncion",
            "America/Nuuk", "Antarctica/Troll", "UTC"};
        // The fixed seed gives the same moments on each run, so a failure can be repeated.
        QRandomGenerator random(20250107);
        const qint64 from = utc(2023, 1, 1).toSecsSinceEpoch();
        const qint64 to = utc(2027, 1, 1).toSecsSinceEpoch();
        for (const char* zone : zones) {
            for (const bool rolling : {false, true}) {
                Axis a(zone, utc(2023, 1, 1), rolling, 45);
                for (int sample = 0; sample < 40; ++sample) {
                    a.fixture.clock.set(QDateTime::fromSecsSinceEpoch(random.bounded(from, to), Qt::UTC));
                    // Lets the store take in the moment just set on the clock before anything is
                    // measured.
                    a->tick();
                    // bounded() leaves out its upper end, so the wanted offset is -2 to 2.
                    // Subtracting the current offset makes that the result, instead of letting the
                    // samples wander further away.
                    a->changeDay(int(random.bounded(-2, 3)) - a->dayOffset());
                    for (int c = 0; c <= 23; ++c)
                        QVERIFY2(a->col(a->instant(c)) == c, zone);
                    const QDateTime start = a->dayStart();
                    // Reaches from two hours before the strip to almost two hours past it, so both
                    // clamps are exercised.
                    const QDateTime target = start.addSecs(random.bounded(-7200, 26 * 3600));
                    a->place(target);
                    const qint64 offset = start.secsTo(*a->proposal());
                    // The first five-minute mark still in view, in seconds after the strip's
                    // start. A scroll of 22/60 gives 4.4 marks, rounded up to 5, so 1500 seconds;
                    // in the calendar view it is 0.
                    const qint64 lo = qint64(std::ceil(a->scroll() * 12)) * 300;
                    QVERIFY2(offset % 300 == 0, zone);
                    // The 45-minute meeting must also end within 24 hours of that first mark.
                    QVERIFY2(offset >= lo && offset + 45 * 60 <= lo + 86400, zone);
                }
            }
        }
    }
};

TAVIMORE_TEST_MAIN(QCoreApplication, StoreAxisTest)
#include "StoreAxisTest.moc"
