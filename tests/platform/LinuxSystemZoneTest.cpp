#include "TestEnvironment.h"

#include "platform/LinuxSystemZone.h"

#include <QSignalSpy>

class LinuxSystemZoneTest : public QObject {
    Q_OBJECT

private slots:
    void burstGivesOneChange()
    {
        QString zone = QStringLiteral("Europe/London");
        LinuxSystemZone system([&] { return zone; }, false);
        QSignalSpy spy(&system, &SystemZone::changed);

        zone = QStringLiteral("Asia/Kolkata");
        for (int i = 0; i < 5; ++i)
            system.noteMaybeChanged();
        QCOMPARE(spy.count(), 0); // never within the turn that noticed it
        QTRY_COMPARE(spy.count(), 1);
        QCOMPARE(system.id(), zone);

        // Nothing new: a look finds the same zone and says nothing.
        system.noteMaybeChanged();
        QTest::qWait(20);
        QCOMPARE(spy.count(), 1);
    }

    void changeAndBackAgainInOneTurnIsNoChange()
    {
        QString zone = QStringLiteral("Europe/London");
        LinuxSystemZone system([&] { return zone; }, false);
        QSignalSpy spy(&system, &SystemZone::changed);
        zone = QStringLiteral("Asia/Tokyo");
        system.noteMaybeChanged();
        zone = QStringLiteral("Europe/London");
        system.noteMaybeChanged();
        QTest::qWait(20);
        QCOMPARE(spy.count(), 0);
    }

    void watchesWithoutASystemBus()
    {
        // A machine with no system bus still gets a working zone.
        LinuxSystemZone system;
        QVERIFY(!system.id().isEmpty());
    }
};

TAVIMORE_TEST_MAIN(QCoreApplication, LinuxSystemZoneTest)
#include "LinuxSystemZoneTest.moc"
