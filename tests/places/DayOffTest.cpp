/*
 * Checks the kinds of day off: a weekend, a national holiday, a regional holiday and the user's
 * own day. One test reads the name and whether the day counts as off; the other pins that equality
 * looks at the kind and the region as well as the name.
 */
#include "places/DayOff.h"

#include "TestEnvironment.h"

#include <QtTest>

class DayOffTest : public QObject {
    Q_OBJECT

private slots:
    void reasons_data()
    {
        QTest::addColumn<DayOff>("dayOff");
        QTest::addColumn<bool>("off");
        QTest::addColumn<QString>("name");
        QTest::newRow("weekend is off and named by its weekday")
            << DayOff::weekend(QStringLiteral("Saturday")) << true << "Saturday";
        QTest::newRow("national holiday is off") << DayOff::holiday(QStringLiteral("Diwali")) << true << "Diwali";
        // A regional day has a name but does not count as off, and its region does not show in the
        // name.
        QTest::newRow("regional holiday may not be off")
            << DayOff::regional(QStringLiteral("Onam"), QStringLiteral("Kerala")) << false << "Onam";
        QTest::newRow("own day off") << DayOff::ownDay() << true << "Day off";
    }

    void reasons()
    {
        QFETCH(DayOff, dayOff);
        QFETCH(bool, off);
        QFETCH(QString, name);
        QCOMPARE(dayOff.off(), off);
        QCOMPARE(dayOff.name(), name);
    }

    void equality()
    {
        QCOMPARE(DayOff::ownDay(), DayOff::ownDay());
        QCOMPARE(DayOff::regional(QStringLiteral("Onam"), QStringLiteral("Kerala")),
            DayOff::regional(QStringLiteral("Onam"), QStringLiteral("Kerala")));
        QVERIFY(DayOff::regional(QStringLiteral("Onam"), QStringLiteral("Kerala"))
            != DayOff::regional(QStringLiteral("Onam"), QStringLiteral("Goa")));
        // A null region still leaves the day regional, so it differs from the national holiday.
        QVERIFY(DayOff::holiday(QStringLiteral("Onam")) != DayOff::regional(QStringLiteral("Onam"), QString()));
        QVERIFY(DayOff::holiday(QStringLiteral("Saturday")) != DayOff::weekend(QStringLiteral("Saturday")));
        QVERIFY(DayOff::holiday(QStringLiteral("Day off")) != DayOff::ownDay());
    }
};

TAVIMORE_TEST_MAIN(QCoreApplication, DayOffTest)
#include "DayOffTest.moc"
