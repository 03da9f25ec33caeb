/*
 * Checks the conversion between wall-clock times in a zone and absolute moments, mostly on days
 * when the clocks change. Two tables of hand-worked cases cover a time of day and the start of a
 * day, and a short test looks at days that have two midnights. The last test takes its
 * expectations from the raw offset changes of the system's zones and compares them with WallClock
 * over seven years. Expected moments are given in UTC; QDateTime equality compares the instant, so
 * the representation of the result does not matter.
 */
#include "StoreFixture.h"
#include "TestEnvironment.h"

#include "model/WallClock.h"
#include "places/Country.h"

#include <limits>

class WallClockTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs each private slot and feeds it the rows of the slot with the same name plus
    // "_data". QFETCH finds a column by its name and type, so a column renamed here must be
    // renamed in wallTimes() too.
    void wallTimes_data()
    {
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<QDate>("day");
        QTest::addColumn<QTime>("time");
        QTest::addColumn<QDateTime>("moment");
        QTest::newRow("London, ordinary")
            << QByteArray("Europe/London") << QDate(2025, 1, 7) << QTime(9, 0) << utc(2025, 1, 7, 9);
        // A skipped time gives the moment of the jump itself, not the asked time moved on by an
        // hour: 01:30 becomes 02:00 BST, which is 01:00 UTC, and not 02:30 BST.
        QTest::newRow("London, skipped 01:30 gives 02:00 BST")
            << QByteArray("Europe/London") << QDate(2025, 3, 30) << QTime(1, 30) << utc(2025, 3, 30, 1);
        QTest::newRow("London, after the jump")
            << QByteArray("Europe/London") << QDate(2025, 3, 30) << QTime(9, 0) << utc(2025, 3, 30, 8);
        // 01:30 happens at 00:30 UTC in BST and again at 01:30 UTC in GMT; the earlier one is
        // expected.
        QTest::newRow("London, repeated 01:30 gives the first (BST)")
            << QByteArray("Europe/London") << QDate(2025, 10, 26) << QTime(1, 30) << utc(2025, 10, 26, 0, 30);
        QTest::newRow("New York, skipped 02:30 gives 03:00 EDT")
            << QByteArray("America/New_York") << QDate(2025, 3, 9) << QTime(2, 30) << utc(2025, 3, 9, 7);
        QTest::newRow("New York, repeated 01:15 gives EDT")
            << QByteArray("America/New_York") << QDate(2025, 11, 2) << QTime(1, 15) << utc(2025, 11, 2, 5, 15);
        QTest::newRow("Santiago, midnight skipped gives 01:00")
            << QByteArray("America/Santiago") << QDate(2024, 9, 8) << QTime(0, 0) << utc(2024, 9, 8, 4);
        QTest::newRow("Santiago, 09:00 on that day")
            << QByteArray("America/Santiago") << QDate(2024, 9, 8) << QTime(9, 0) << utc(2024, 9, 8, 12);
        QTest::newRow("Kathmandu, quarter hour")
            << QByteArray("Asia/Kathmandu") << QDate(2025, 1, 7) << QTime(9, 0) << utc(2025, 1, 7, 3, 15);
        // The clock goes from 02:00 at +10:30 to 02:30 at +11:00, so 02:15 gives 02:30, which is
        // 15:30 UTC on the day before. Code that assumes one-hour jumps fails here.
        QTest::newRow("Lord Howe, half-hour jump skipped")
            << QByteArray("Australia/Lord_Howe") << QDate(2025, 10, 5) << QTime(2, 15) << utc(2025, 10, 4, 15, 30);
    }

    void wallTimes()
    {
        QFETCH(QByteArray, zone);
        QFETCH(QDate, day);
        QFETCH(QTime, time);
        QFETCH(QDateTime, moment);
        QCOMPARE(WallClock::at(day, time.hour(), time.minute(), QTimeZone(zone)), moment);
    }

    void startOfDay_data()
    {
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<QDate>("day");
        QTest::addColumn<QDateTime>("start");
        QTest::newRow("London") << QByteArray("Europe/London") << QDate(2025, 7, 1) << utc(2025, 6, 30, 23);
        QTest::newRow("Santiago has no midnight")
            << QByteArray("America/Santiago") << QDate(2024, 9, 8) << utc(2024, 9, 8, 4);
        // The clock jumps from midnight to 01:00 at +03:00, so the day starts at 22:00 UTC on the
        // 25th.
        QTest::newRow("Cairo has no midnight")
            << QByteArray("Africa/Cairo") << QDate(2024, 4, 26) << utc(2024, 4, 25, 22);
        QTest::newRow("Beirut has no midnight")
            << QByteArray("Asia/Beirut") << QDate(2025, 3, 30) << utc(2025, 3, 29, 22);
        QTest::newRow("London, 25-hour day")
            << QByteArray("Europe/London") << QDate(2025, 10, 26) << utc(2025, 10, 25, 23);
        QTest::newRow("Kathmandu") << QByteArray("Asia/Kathmandu") << QDate(2025, 1, 7) << utc(2025, 1, 6, 18, 15);
        // Midnight comes at 04:00 UTC in CDT and again at 05:00 UTC in CST.
        QTest::newRow("Havana has two midnights: the first, CDT")
            << QByteArray("America/Havana") << QDate(2024, 11, 3) << utc(2024, 11, 3, 4);
        QTest::newRow("Azores has two midnights: the first, +00")
            << QByteArray("Atlantic/Azores") << QDate(2024, 10, 27) << utc(2024, 10, 27, 0);
        QTest::newRow("Azores, a year later")
            << QByteArray("Atlantic/Azores") << QDate(2025, 10, 26) << utc(2025, 10, 26, 0);
    }

    void startOfDay()
    {
        QFETCH(QByteArray, zone);
        QFETCH(QDate, day);
        QFETCH(QDateTime, start);
        QCOMPARE(WallClock::startOfDay(day, QTimeZone(zone)), start);
        // The way back must agree: the start of a day has to read as that same day, even where its
        // first wall time is 01:00.
        QCOMPARE(WallClock::dateOf(start, QTimeZone(zone)), day);
    }

    void secondMidnightIsNotTheStart()
    {
        // The later midnight belongs to the same day, an hour in; the hour before it is not the day before.
        const QTimeZone havana("America/Havana");
        QCOMPARE(WallClock::dateOf(utc(2024, 11, 3, 5), havana), QDate(2024, 11, 3));
        QCOMPARE(WallClock::dateOf(utc(2024, 11, 3, 4, 30), havana), QDate(2024, 11, 3));
        // The next midnight is in CST, so 3 November runs from 04:00 UTC to 05:00 UTC the next
        // day, 25 hours.
        QCOMPARE(WallClock::startOfDay(QDate(2024, 11, 4), havana), utc(2024, 11, 4, 5));
        const QTimeZone azores("Atlantic/Azores");
        QCOMPARE(utc(2024, 10, 27, 1).toTimeZone(azores).time(), QTime(0, 0)); // the second midnight
        QCOMPARE(WallClock::startOfDay(QDate(2024, 10, 27), azores), utc(2024, 10, 27, 0));
    }

    // Every zone of zone.tab, every day from 2024 to 2030 on which its offset changes: the day starts at
    // the earliest moment whose local date is that day, worked out here from the zone's transitions alone.
    void dayStartsOnEveryChangeDay()
    {
        const QDateTime from = utc(2024, 1, 1), to = utc(2031, 1, 1);
        const QList<QString> zones = Country::systemZoneTable().keys();
        // Without this an empty or unread zone table would leave the loop nothing to check.
        QVERIFY(zones.size() > 300);
        int days = 0, zonesWithChanges = 0;
        for (const QString& id : zones) {
            const QTimeZone zone(id.toUtf8());
            if (!zone.isValid())
                continue;
            // Each stretch of one offset: [its first second, the next change), as seconds since the epoch.
            struct Stretch {
                qint64 begin;
                qint64 end;
                int offset;
            };
            QList<Stretch> stretches;
            // Starting three days early gives the offset in force before the range, so a change on
            // its first day already has a stretch in front of it.
            const qint64 first = from.toSecsSinceEpoch() - 3 * 86400;
            // The first stretch has no known beginning and the last no end, so the limits of
            // qint64 stand for both.
            qint64 begin = std::numeric_limits<qint64>::min();
            int offset = zone.offsetFromUtc(QDateTime::fromSecsSinceEpoch(first, Qt::UTC));
            QList<QDate> changeDays;
            for (const QTimeZone::OffsetData& t :
                zone.transitions(QDateTime::fromSecsSinceEpoch(first, Qt::UTC), to.addDays(3))) {
                const qint64 at = t.atUtc.toSecsSinceEpoch();
                // Skipping leaves begin and offset as they were, so the current stretch simply
                // runs on.
                if (t.offsetFromUtc == offset)
                    continue; // a change of name or of daylight saving alone moves no clock
                stretches.append({begin, at, offset});
                // Changes in the margin still bound stretches, but only those inside the range
                // choose days to check.
                if (at >= from.toSecsSinceEpoch() && at < to.toSecsSinceEpoch()) {
                    // The days on either side of the change, as the clocks read just before and at it.
                    for (const QDate d : {QDateTime::fromSecsSinceEpoch(at - 1 + offset, Qt::UTC).date(),
                             QDateTime::fromSecsSinceEpoch(at + t.offsetFromUtc, Qt::UTC).date()}) {
                        // A change at 01:00 has the same date on both sides and adds one day;
                        // Santiago's reads 23:59:59 before and 01:00 after, and adds two.
                        if (!changeDays.contains(d))
                            changeDays.append(d);
                    }
                }
                begin = at;
                offset = t.offsetFromUtc;
            }
            stretches.append({begin, std::numeric_limits<qint64>::max(), offset});
            if (!changeDays.isEmpty())
                ++zonesWithChanges;

            for (const QDate& day : changeDays) {
                // The first second of each stretch whose wall clock reads this day, the earliest of them.
                const qint64 midnight = QDateTime(day, QTime(0, 0), Qt::UTC).toSecsSinceEpoch();
                qint64 earliest = std::numeric_limits<qint64>::max();
                for (const Stretch& s : stretches) {
                    // For Santiago on 8 September 2024 the old stretch offers 04:00 UTC, which is
                    // its own end, so it is refused. The new one begins at 04:00 UTC, later than
                    // its would-be midnight of 03:00 UTC, and gives the answer.
                    const qint64 candidate = std::max(s.begin, midnight - s.offset);
                    // The second condition refuses a stretch that begins after the day is over.
                    if (candidate < s.end && candidate + s.offset < midnight + 86400)
                        earliest = std::min(earliest, candidate);
                }
                const QByteArray where = (id + u' ' + day.toString(Qt::ISODate)).toUtf8();
                QVERIFY2(earliest != std::numeric_limits<qint64>::max(), where.constData());
                const QDateTime start = WallClock::startOfDay(day, zone);
                QVERIFY2(start == QDateTime::fromSecsSinceEpoch(earliest, Qt::UTC),
                    (where + " starts at " + start.toString(Qt::ISODate).toUtf8() + ", expected "
                        + QDateTime::fromSecsSinceEpoch(earliest, Qt::UTC).toString(Qt::ISODate).toUtf8())
                        .constData());
                QVERIFY2(WallClock::dateOf(start, zone) == day, where.constData());
                // Proves that the start is not late: one second earlier the clock still reads the
                // previous date. This relies on no zone skipping a whole calendar day in the
                // range.
                QVERIFY2(WallClock::dateOf(start.addSecs(-1), zone) == day.addDays(-1), where.constData());
                ++days;
            }
        }
        // Most of the world keeps one offset; the rest changes twice a year or so.
        QVERIFY2(zonesWithChanges > 50, QByteArray::number(zonesWithChanges).constData());
        // Guards against passing on too few cases, for instance if many zones failed to open and
        // were skipped above.
        QVERIFY2(days > 1000, QByteArray::number(days).constData());
    }
};

// The class with Q_OBJECT is defined in this .cpp, so its generated moc code has to be included
// after it.
TAVIMORE_TEST_MAIN(QCoreApplication, WallClockTest)
#include "WallClockTest.moc"
