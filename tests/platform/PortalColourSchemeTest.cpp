/*
 * Checks how the desktop portal's colour preference, read over the session bus, becomes a light or
 * dark scheme. FakePortal plays the portal: it holds a value, counts reads and announces changes.
 * The scheme asks for the value when it is created and afterwards follows the announcements.
 * Answers arrive through the event loop, so tests wait before comparing, and each portal is
 * created before the scheme that asks it.
 */
#include "TestEnvironment.h"

#include "fakes/FakeColourScheme.h"
#include "fakes/FakePortal.h"
#include "platform/PortalColourScheme.h"

#include <QDBusConnection>
#include <QSignalSpy>

Q_DECLARE_METATYPE(ColourScheme)

class PortalColourSchemeTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Skipping in initTestCase() skips the whole class, so a machine without a bus reports no
        // failures.
        if (!QDBusConnection::sessionBus().isConnected())
            QSKIP("no session bus: run under dbus-run-session");
    }

    // Runs first, so that nothing else in the process has taught Qt the bus's types yet.
    void theFirstInstanceHearsChanges()
    {
        FakePortal portal(2u);
        PortalColourScheme scheme;
        // Waiting for the first read makes sure the scheme has asked for the old value before the
        // change is sent.
        QTRY_COMPARE(portal.reads, 1);
        portal.changeScheme(1);
        QTRY_COMPARE(scheme.current(), ColourScheme::dark);
    }

    void withoutAPortalItIsLight()
    {
        PortalColourScheme scheme;
        QSignalSpy changed(&scheme, &SystemColourScheme::changed);
        // There is no event to wait for when nothing should happen, so the test allows a fixed
        // time for an unwanted change to show.
        QTest::qWait(200);
        QCOMPARE(scheme.current(), ColourScheme::light);
        QCOMPARE(changed.count(), 0);
    }

    void readsThePreference_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<ColourScheme>("expected");
        QTest::newRow("1 prefers dark") << QVariant(1u) << ColourScheme::dark;
        QTest::newRow("2 prefers light") << QVariant(2u) << ColourScheme::light;
        QTest::newRow("0 has no preference") << QVariant(0u) << ColourScheme::light;
        QTest::newRow("an unknown number") << QVariant(7u) << ColourScheme::light;
        QTest::newRow("a text is not a number") << QVariant(QStringLiteral("1")) << ColourScheme::light;
    }
    void readsThePreference()
    {
        QFETCH(QVariant, value);
        QFETCH(ColourScheme, expected);
        FakePortal portal(value);
        PortalColourScheme scheme;
        QTRY_COMPARE(portal.reads, 1);
        // The portal counts the read before its answer has reached the scheme. Polling for the
        // expected value would not do, since light is also the value without any answer and would
        // match too early.
        QTest::qWait(50);
        QCOMPARE(scheme.current(), expected);
    }

    void followsChanges()
    {
        FakePortal portal(2u);
        PortalColourScheme scheme;
        QSignalSpy changed(&scheme, &SystemColourScheme::changed);
        QTRY_COMPARE(portal.reads, 1);

        portal.change(QStringLiteral("org.freedesktop.appearance"), QStringLiteral("color-scheme"), 1u);
        QTRY_COMPARE(scheme.current(), ColourScheme::dark);
        QCOMPARE(changed.count(), 1);

        // Other settings and the same value again change nothing.
        portal.change(QStringLiteral("org.freedesktop.appearance"), QStringLiteral("accent-color"), 2u);
        // Both this and the accent colour carry 2, which means light for the real setting. A
        // scheme that ignored the group or the key would leave dark here.
        portal.change(QStringLiteral("org.gnome.desktop.interface"), QStringLiteral("color-scheme"), 2u);
        portal.change(QStringLiteral("org.freedesktop.appearance"), QStringLiteral("color-scheme"), 1u);
        QTest::qWait(100);
        QCOMPARE(scheme.current(), ColourScheme::dark);
        QCOMPARE(changed.count(), 1);

        // No preference counts as light, so moving from 1 to 0 is a real change and brings the
        // signal count to 2.
        portal.change(QStringLiteral("org.freedesktop.appearance"), QStringLiteral("color-scheme"), 0u);
        QTRY_COMPARE(scheme.current(), ColourScheme::light);
        QCOMPARE(changed.count(), 2);
    }

    void fakeReportsOnlyRealChanges()
    {
        FakeColourScheme scheme;
        QSignalSpy changed(&scheme, &SystemColourScheme::changed);
        // The fake starts out light, so setting light again must stay silent.
        scheme.set(ColourScheme::light);
        QCOMPARE(changed.count(), 0);
        scheme.set(ColourScheme::dark);
        QCOMPARE(scheme.current(), ColourScheme::dark);
        QCOMPARE(changed.count(), 1);
    }
};

TAVIMORE_TEST_MAIN(QCoreApplication, PortalColourSchemeTest)
#include "PortalColourSchemeTest.moc"
