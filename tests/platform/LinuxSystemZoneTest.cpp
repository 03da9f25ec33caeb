#include "TestEnvironment.h"

#include "places/ZoneId.h"
#include "platform/LinuxSystemZone.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

class LinuxSystemZoneTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_folder;

private slots:
    void initTestCase()
    {
        QVERIFY(m_folder.isValid());
        QVERIFY(
            QFile::link(QStringLiteral("/usr/share/zoneinfo/Asia/Tokyo"), m_folder.filePath(QStringLiteral("tokyo"))));
    }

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

    // Some containers and distributions set TZ to a path, which Qt reports as the zone's id.
    void zoneGivenAsAPath_data()
    {
        QTest::addColumn<QString>("reported");
        QTest::addColumn<QString>("name"); // empty: no zone, the computer counts as UTC

        const QString tokyo = QStringLiteral("Asia/Tokyo");
        QTest::newRow("a plain name") << tokyo << tokyo;
        QTest::newRow("the zone file") << QStringLiteral("/usr/share/zoneinfo/Asia/Tokyo") << tokyo;
        QTest::newRow("the zone file after a colon") << QStringLiteral(":/usr/share/zoneinfo/Asia/Tokyo") << tokyo;
        QTest::newRow("a link to the zone file") << m_folder.filePath(QStringLiteral("tokyo")) << tokyo;
        QTest::newRow("a link after a colon") << u':' + m_folder.filePath(QStringLiteral("tokyo")) << tokyo;
        QTest::newRow("the posix copy") << QStringLiteral("/usr/share/zoneinfo/posix/Asia/Tokyo") << tokyo;
        QTest::newRow("a file that is no zone") << QStringLiteral("/etc/passwd") << QString();
        QTest::newRow("a relative path") << QStringLiteral("../../etc/passwd") << QString();
        QTest::newRow("climbing out of the zone files")
            << QStringLiteral("/usr/share/zoneinfo/../../../etc/passwd") << QString();
        QTest::newRow("empty") << QString() << QString();
    }

    void zoneGivenAsAPath()
    {
        QFETCH(QString, reported);
        QFETCH(QString, name);
        LinuxSystemZone system([&] { return reported; }, false);
        QCOMPARE(system.id(), name);
        // What the store then gets is a zone it can make, or nothing.
        QCOMPARE(makeZone(system.id()).has_value(), !name.isEmpty());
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
