/*
 * Checks how Appearance combines a setting text with the desktop's colour scheme, and that
 * schemeChanged is sent only when the resulting scheme differs. Most cases set the desktop by hand
 * through FakeColourScheme. The portal tests put PortalColourScheme in its place, with FakePortal
 * answering on the session bus or with nothing answering.
 */
#include "TestEnvironment.h"

#include "fakes/FakeColourScheme.h"
#include "fakes/FakePortal.h"
#include "look/Appearance.h"
#include "platform/PortalColourScheme.h"

#include <QDBusConnection>
#include <QSignalSpy>

// Lets the enum travel in a QVariant, which the data columns and the recorded signal arguments
// need.
Q_DECLARE_METATYPE(ColourScheme)

class AppearanceTest : public QObject {
    Q_OBJECT
private slots:
    void choosesTheScheme_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<ColourScheme>("desktop");
        QTest::addColumn<ColourScheme>("expected");
        QTest::newRow("light on a dark desktop") << "light" << ColourScheme::dark << ColourScheme::light;
        QTest::newRow("dark on a light desktop") << "dark" << ColourScheme::light << ColourScheme::dark;
        QTest::newRow("system follows a dark desktop") << "system" << ColourScheme::dark << ColourScheme::dark;
        QTest::newRow("system follows a light desktop") << "system" << ColourScheme::light << ColourScheme::light;
        QTest::newRow("any other text follows") << "Dark" << ColourScheme::dark << ColourScheme::dark;
        QTest::newRow("an empty text follows") << "" << ColourScheme::dark << ColourScheme::dark;
    }
    void choosesTheScheme()
    {
        QFETCH(QString, setting);
        QFETCH(ColourScheme, desktop);
        QFETCH(ColourScheme, expected);
        FakeColourScheme system;
        // Set before Appearance is built, so the scheme must be read at construction and not only
        // on a change.
        system.set(desktop);
        Appearance appearance(system, setting);
        QCOMPARE(appearance.scheme(), expected);
    }

    void changesAreSignalledOnceEach()
    {
        FakeColourScheme system;
        Appearance appearance(system, QStringLiteral("system"));
        QSignalSpy changed(&appearance, &Appearance::schemeChanged);

        appearance.setSetting(QStringLiteral("light")); // the desktop is light already
        QCOMPARE(changed.count(), 0);
        system.set(ColourScheme::dark); // fixed to light: the desktop does not count
        QCOMPARE(changed.count(), 0);
        QCOMPARE(appearance.scheme(), ColourScheme::light);

        // Following again picks up the dark that was passed over while the setting was fixed, so
        // light turns to dark in one signal.
        appearance.setSetting(QStringLiteral("system"));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).value<ColourScheme>(), ColourScheme::dark);
        // Neither call changes the result: the first repeats the setting, the second names the
        // scheme the desktop already gives.
        appearance.setSetting(QStringLiteral("system"));
        appearance.setSetting(QStringLiteral("dark"));
        QCOMPARE(changed.count(), 1);
        appearance.setSetting(QStringLiteral("light"));
        QCOMPARE(changed.count(), 2);
        QCOMPARE(appearance.scheme(), ColourScheme::light);
    }

    void followsThePortalLive()
    {
        if (!QDBusConnection::sessionBus().isConnected())
            QSKIP("no session bus: run under dbus-run-session");
        FakePortal portal(2u);
        PortalColourScheme desktop;
        // Waits until the starting value has been read, so that what follows reaches the objects
        // as changes.
        QTRY_COMPARE(portal.reads, 1);
        Appearance following(desktop, QStringLiteral("system"));
        Appearance light(desktop, QStringLiteral("light"));
        Appearance dark(desktop, QStringLiteral("dark"));
        QSignalSpy changed(&following, &Appearance::schemeChanged);
        QSignalSpy lightChanged(&light, &Appearance::schemeChanged);
        QSignalSpy darkChanged(&dark, &Appearance::schemeChanged);

        portal.changeScheme(1);
        // The change arrives over the bus, so the event loop has to run until it is seen.
        QTRY_COMPARE(following.scheme(), ColourScheme::dark);
        QCOMPARE(changed.count(), 1);
        portal.changeScheme(2);
        QTRY_COMPARE(following.scheme(), ColourScheme::light);
        QCOMPARE(changed.count(), 2);

        QCOMPARE(light.scheme(), ColourScheme::light);
        QCOMPARE(dark.scheme(), ColourScheme::dark);
        // All three share one source, and the first has already followed two changes, so a zero
        // here is not merely a signal still to come.
        QCOMPARE(lightChanged.count(), 0);
        QCOMPARE(darkChanged.count(), 0);
    }

    void withoutAPortalItIsLight()
    {
        if (!QDBusConnection::sessionBus().isConnected())
            QSKIP("no session bus: run under dbus-run-session");
        PortalColourScheme desktop;
        Appearance appearance(desktop, QStringLiteral("system"));
        // Compared at once, without waiting on the bus: light must hold from the start.
        QCOMPARE(appearance.scheme(), ColourScheme::light);
    }
};

TAVIMORE_TEST_MAIN(QCoreApplication, AppearanceTest)
#include "AppearanceTest.moc"
