/*
 * Checks the weekday number worked out for a calendar date and the short name made from that
 * number, once for each row of the table.
 */
#include "TestEnvironment.h"

#include "places/Weekday.h"

class WeekdayTest : public QObject {
    Q_OBJECT
private slots:
    void weekday_data();
    void weekday();
};

void WeekdayTest::weekday_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("shortName");

    QTest::newRow("Sunday is 1") << QDate(2024, 1, 7) << 1 << "Sun";
    QTest::newRow("Monday is 2") << QDate(2024, 1, 8) << 2 << "Mon";
    QTest::newRow("Friday is 6") << QDate(2024, 1, 12) << 6 << "Fri";
    QTest::newRow("Saturday is 7") << QDate(2024, 1, 13) << 7 << "Sat";
    QTest::newRow("leap day") << QDate(2024, 2, 29) << 5 << "Thu";
    // A null QDate gives 0, outside the range 1 to 7, and 0 in turn gives an empty short name.
    QTest::newRow("invalid date is no weekday") << QDate() << 0 << "";
}

void WeekdayTest::weekday()
{
    QFETCH(QDate, date);
    QFETCH(int, number);
    QFETCH(QString, shortName);
    QCOMPARE(::weekday(date), number);
    QCOMPARE(weekdayShortName(::weekday(date)), shortName);
}

TAVIMORE_TEST_MAIN(QCoreApplication, WeekdayTest)
#include "WeekdayTest.moc"
