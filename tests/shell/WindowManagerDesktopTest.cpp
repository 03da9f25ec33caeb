#include "Desktop.h"
#include "TestEnvironment.h"

#include <QCoreApplication>

// Under a window manager (matchbox, which frames every client and keeps its own idea of the active one),
// closing the panel gives the keyboard back to the client window that had it, not to a window of the
// manager's, and the client hears that it has it again.
class WindowManagerDesktopTest : public QObject {
    Q_OBJECT

    Desktop desktop;
    QProcess* program = nullptr;

    QString focusText() { return QString::number(desktop.inputFocus(), 16); }

private slots:
    void initTestCase()
    {
        QVERIFY(desktop.start());
        if (!desktop.startWindowManager())
            QSKIP("no matchbox-window-manager to run the tests under");
        QVERIFY(Desktop::writePlaces(Desktop::twoPlaces()));
        QVERIFY(desktop.movePointer({100, 700}));
        program = desktop.startTavimore();
        QVERIFY2(program, "the program never took its bus name");
    }

    void cleanupTestCase() { desktop.stop(); }

    void closingGivesTheKeyboardBackToTheClient_data()
    {
        QTest::addColumn<QString>("close"); // "Escape" or the toggle signal
        QTest::addColumn<bool>("activeElsewhere"); // the manager counts another client active
        QTest::newRow("Esc, the manager's active client") << QStringLiteral("Escape") << false;
        QTest::newRow("the toggle signal, the manager's active client") << QStringLiteral("toggle") << false;
        QTest::newRow("Esc, a client the manager does not count active") << QStringLiteral("Escape") << true;
    }
    void closingGivesTheKeyboardBackToTheClient()
    {
        QFETCH(QString, close);
        QFETCH(bool, activeElsewhere);
        const QString title = QStringLiteral("Managed, typing before %1 %2").arg(close).arg(activeElsewhere);
        const Desktop::Client other = desktop.startClient(title);
        QVERIFY(other);
        QVERIFY(desktop.activate(other.window));
        QVERIFY2(desktop.waitForFocus(other.window), qPrintable(focusText()));
        QVERIFY(desktop.waitForLine(other.process, "focus in"));
        Desktop::Client active;
        if (activeElsewhere) {
            // The manager activates the newcomer; the keyboard then goes back by a plain SetInputFocus.
            active = desktop.startClient(title + QStringLiteral(", active"));
            QVERIFY(active);
            QVERIFY2(desktop.waitForFocus(active.window), qPrintable(focusText()));
            QVERIFY(desktop.setInputFocus(other.window));
            QVERIFY2(desktop.waitForFocus(other.window), qPrintable(focusText()));
            QVERIFY(desktop.waitForLine(other.process, "focus in"));
        }
        desktop.forgetOutput(other.process);

        QVERIFY(desktop.sendSignal(QStringLiteral("toggle")));
        const Desktop::Window panel = desktop.waitForWindow(Desktop::panelTitle());
        QVERIFY(panel);
        QVERIFY2(desktop.waitForFocus(panel), qPrintable(focusText()));
        QVERIFY(desktop.waitForLine(other.process, "focus out"));
        desktop.forgetOutput(other.process);

        if (close == QLatin1String("toggle"))
            QVERIFY(desktop.sendSignal(close));
        else
            QVERIFY(desktop.pressKeys(close));
        QVERIFY(desktop.waitForWindowGone(Desktop::panelTitle()));
        QVERIFY2(desktop.waitForFocus(other.window), qPrintable(focusText()));
        QVERIFY(desktop.waitForLine(other.process, "focus in"));
        // It stays there once the panel's window is gone and the manager has had its say.
        QVERIFY(!Desktop::waitFor([&] { return !desktop.hasFocus(other.window); }, 500));
        QVERIFY(!desktop.output(other.process).contains("key Esc"));
        QVERIFY(Desktop::tell(other, "quit"));
        QVERIFY(desktop.waitForExit(other.process));
        if (active) {
            QVERIFY(Desktop::tell(active, "quit"));
            QVERIFY(desktop.waitForExit(active.process));
        }
    }
};

TAVIMORE_TEST_MAIN(QCoreApplication, WindowManagerDesktopTest)
#include "WindowManagerDesktopTest.moc"
