/*
 * Runs the real program beside a client that holds the keyboard, opens the panel, quits with
 * Ctrl+Q and watches from outside where the focus goes. The client must have the focus before the
 * toggle and report losing it before the key is sent, or finding it focused at the end would prove
 * nothing.
 */
#include "Desktop.h"
#include "TestEnvironment.h"

#include <QCoreApplication>

// Quitting with the panel open and no window manager: the keyboard goes back to the window that had it, as
// closing gives it, never to the root window.
class QuitDesktopTest : public QObject {
    Q_OBJECT

    Desktop desktop;

private slots:
    void initTestCase()
    {
        QVERIFY(desktop.start());
        QVERIFY(Desktop::writePlaces(Desktop::twoPlaces()));
        QVERIFY(desktop.movePointer({100, 700}));
    }

    void cleanupTestCase() { desktop.stop(); }

    void ctrlQGivesTheKeyboardBack()
    {
        const Desktop::Client other = desktop.startFocusedClient(QStringLiteral("Typing elsewhere"));
        QVERIFY(other);
        QProcess* program = desktop.startTavimore();
        QVERIFY2(program, "the program never took its bus name");
        QVERIFY(desktop.waitForFocus(other.window));

        QVERIFY(desktop.sendSignal(QStringLiteral("toggle")));
        const Desktop::Window panel = desktop.waitForWindow(Desktop::panelTitle());
        QVERIFY(panel);
        QVERIFY(desktop.waitForFocus(panel));
        QVERIFY(desktop.waitForLine(other.process, "focus out"));
        // Drops what the client has printed so far, so the focus in and key checks below see only
        // what follows the key press.
        desktop.forgetOutput(other.process);

        QVERIFY(desktop.pressKeys(QStringLiteral("ctrl+q")));
        QVERIFY(desktop.waitForExit(program));
        QCOMPARE(program->exitStatus(), QProcess::NormalExit);
        QCOMPARE(program->exitCode(), 0);
        // Looked at after the exit, since the X server moves the focus itself when the focused
        // window is destroyed. A failure prints the id of the window that has it, in hex.
        QVERIFY2(desktop.waitForFocus(other.window), qPrintable(QString::number(desktop.inputFocus(), 16)));
        QVERIFY(desktop.waitForLine(other.process, "focus in"));
        // The key was the program's.
        QVERIFY(!desktop.output(other.process).contains("key Ctrl+Q"));
        QVERIFY(Desktop::tell(other, "quit"));
        QVERIFY(desktop.waitForExit(other.process));
    }
};

TAVIMORE_TEST_MAIN(QCoreApplication, QuitDesktopTest)
#include "QuitDesktopTest.moc"
