#include "StoreFixture.h"
#include "TestEnvironment.h"

#include "model/WallClock.h"

class WallClockTest : public QObject {
    Q_OBJECT

private slots:
    void wallTimes_data()
    {
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<QDate>("day");
        QTest::addColumn<QTime>("time");
        QTest::addColumn<QDateTime>("moment");
        QTest::newRow("London, ordinary")
            << QByteArray("Europe/London") << QDate(2025, 1, 7) << QTime(9, 0) << utc(2025, 1, 7, 9);
        QTest::newRow("London, skipped 01:30 gives 02:00 BST")
            << QByteArray("Europe/London") << QDate(2025, 3, 30) << QTime(1, 30) << utc(2025, 3, 30, 1);
        QTest::newRow("London, after the jump")
            << QByteArray("Europe/London") << QDate(2025, 3, 30) << QTime(9, 0) << utc(2025, 3, 30, 8);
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
        QTest::newRow("Cairo has no midnight")
            << QByteArray("Africa/Cairo") << QDate(2024, 4, 26) << utc(2024, 4, 25, 22);
        QTest::newRow("Beirut has no midnight")
            << QByteArray("Asia/Beirut") << QDate(2025, 3, 30) << utc(2025, 3, 29, 22);
    }

    void startOfDay()
    {
        QFETCH(QByteArray, zone);
        QFETCH(QDate, day);
        QFETCH(QDateTime, start);
        QCOMPARE(WallClock::startOfDay(day, QTimeZone(zone)), start);
        QCOMPARE(WallClock::dateOf(start, QTimeZone(zone)), day);
    }
};

TAVIMORE_TEST_MAIN(QCoreApplication, WallClockTest)
#include "WallClockTest.moc"
