/*
 * Checks an object that holds the notch's flags, sizes, pending update and callbacks. Writing a
 * property must emit its change signal once if the value differs and not at all if it is the same.
 * Signal spies do the counting, and the flags are reached by name through the meta-object, so one
 * test body serves all five. Each test makes its own object, so no state carries over.
 */
#include "TestEnvironment.h"

#include "look/NotchUI.h"

#include <QMetaProperty>
#include <QRegularExpression>
#include <QSignalSpy>

class NotchUITest : public QObject {
    Q_OBJECT
private slots:
    void freshState()
    {
        NotchUI ui;
        QVERIFY(!ui.expanded());
        QVERIFY(!ui.showTimes());
        QVERIFY(!ui.panelShown());
        QVERIFY(!ui.settingsShown());
        QVERIFY(!ui.welcomeShown());
        QCOMPARE(ui.notchWidth(), 185.0);
        QCOMPARE(ui.height(), 32.0);
        QCOMPARE(NotchUI::ear, 92.0);
        QCOMPARE(NotchUI::shoulder, 7.0);
        // Notch, two ears and two shoulders: 185 + 2 * 92 + 2 * 7 = 383.
        QCOMPARE(ui.windowWidth(), 383.0);
        QVERIFY(!ui.updateReady().has_value());
    }

    void defaultCallbacksDoNothing()
    {
        NotchUI ui;
        // All four are set from the start, so a caller may run them before anything is installed.
        QVERIFY(ui.onTap && ui.onSettings && ui.onUpdates && ui.onQuit);
        ui.onTap();
        ui.onSettings();
        ui.onUpdates();
        ui.onQuit();
        QVERIFY(!ui.panelShown());
    }

    void installedCallbacksRun()
    {
        NotchUI ui;
        QStringList calls;
        ui.onTap = [&] { calls << "tap"; };
        ui.onSettings = [&] { calls << "settings"; };
        ui.onUpdates = [&] { calls << "updates"; };
        ui.onQuit = [&] { calls << "quit"; };
        ui.onTap();
        ui.onSettings();
        ui.onUpdates();
        ui.onQuit();
        // The list holds the order as well as the names, so two callbacks wired crosswise would
        // fail here.
        QCOMPARE(calls, QStringList({"tap", "settings", "updates", "quit"}));
    }

    void flagSignals_data()
    {
        // The string is both the row's title and the property's name, so it must match the
        // declared property exactly.
        QTest::addColumn<QByteArray>("flag");
        for (const char* flag : {"expanded", "showTimes", "panelShown", "settingsShown", "welcomeShown"})
            QTest::newRow(flag) << QByteArray(flag);
    }
    void flagSignals()
    {
        QFETCH(QByteArray, flag);
        NotchUI ui;
        const QMetaObject* meta = ui.metaObject();
        // An unknown name gives index -1 and from that an invalid property, which the next check
        // catches.
        const QMetaProperty property = meta->property(meta->indexOfProperty(flag));
        QVERIFY(property.isValid() && property.hasNotifySignal());
        QSignalSpy spy(&ui, property.notifySignal());
        QList<QSignalSpy*> others;
        // Spies on the other four flags, to catch a setter that emits a neighbour's signal.
        for (const char* other : {"expanded", "showTimes", "panelShown", "settingsShown", "welcomeShown"}) {
            if (flag != other)
                others << new QSignalSpy(&ui, meta->property(meta->indexOfProperty(other)).notifySignal());
        }

        QVERIFY(property.write(&ui, true));
        QCOMPARE(property.read(&ui).toBool(), true);
        QCOMPARE(spy.count(), 1);
        // The signal carries the new value. Taking the record out also empties the spy, so the
        // next count starts at zero.
        QCOMPARE(spy.takeFirst().value(0).toBool(), true);

        QVERIFY(property.write(&ui, true));
        QCOMPARE(spy.count(), 0); // no change, no news

        QVERIFY(property.write(&ui, false));
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.takeFirst().value(0).toBool(), false);

        for (QSignalSpy* other : others)
            QCOMPARE(other->count(), 0);
        qDeleteAll(others);
    }

    void updateReadySignals()
    {
        NotchUI ui;
        QSignalSpy spy(&ui, &NotchUI::updateReadyChanged);
        ui.setUpdateReady(QStringLiteral("1.4"));
        QCOMPARE(ui.updateReady(), std::optional<QString>(QStringLiteral("1.4")));
        QCOMPARE(spy.count(), 1);
        ui.setUpdateReady(QStringLiteral("1.4"));
        // Still 1: setting the same version again is no change.
        QCOMPARE(spy.count(), 1);
        ui.setUpdateReady(QStringLiteral("1.5"));
        QCOMPARE(spy.count(), 2);
        // Clearing the version is a change like any other and is signalled too.
        ui.setUpdateReady(std::nullopt);
        QVERIFY(!ui.updateReady().has_value());
        QCOMPARE(spy.count(), 3);
    }

    void measuredNotchWidensTheWindow()
    {
        NotchUI ui;
        QSignalSpy expanded(&ui, &NotchUI::expandedChanged);
        ui.setNotchWidth(200);
        ui.setHeight(37);
        // The 15 added to the notch go straight into the window: 383 + 15 = 398. The height plays
        // no part in it.
        QCOMPARE(ui.windowWidth(), 398.0);
        QCOMPARE(ui.height(), 37.0);
        QCOMPARE(expanded.count(), 0);
    }

    void versionIsTheProjectVersion()
    {
        // Numbers joined by single dots: 1 and 1.4.2 match, while an empty string, 1. and 1.4-beta
        // do not.
        QVERIFY2(QRegularExpression(QStringLiteral("^\\d+(\\.\\d+)*$")).match(NotchUI::version()).hasMatch(),
            qPrintable(NotchUI::version()));
    }
};

TAVIMORE_TEST_MAIN(QCoreApplication, NotchUITest)
#include "NotchUITest.moc"
