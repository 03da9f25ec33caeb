/*
 * Runs Qt Test slots, in declaration order, against one Desktop that is started before the first
 * and stopped after the last. Tests start a separate window program, send it commands, then check
 * the result from two sides: what the X server or the bus reports, and the lines the program
 * prints. Screen, focus, pointer, clipboard and lock keys are shared state that carries from one
 * test to the next, so titles and clean-up matter. Effects in another process arrive late, hence
 * the waits before the exact comparisons. Tests that need a second, an idle or a managed desktop
 * build their own.
 */
#include "Desktop.h"
#include "TestEnvironment.h"

#include <QCoreApplication>
#include <QImage>

#include <csignal>

// The harness itself, against our test window, so the end-to-end tests stand on something proven.
class DesktopTest : public QObject {
    Q_OBJECT

private slots:
    // When this check fails, Qt Test runs none of the test functions, so the others may take a
    // running desktop for granted.
    void initTestCase() { QVERIFY(desktop.start()); }

    void cleanupTestCase() { desktop.stop(); }

    void theProgramGetsThisDesktopAndTheTestsHome()
    {
        const QProcessEnvironment env = desktop.environment();
        QCOMPARE(env.value(QStringLiteral("DISPLAY")), desktop.display());
        QCOMPARE(env.value(QStringLiteral("DBUS_SESSION_BUS_ADDRESS")), desktop.busAddress());
        // Compared with the test process's own variables: the started program has to use the same
        // home and configuration directory as the test that inspects them.
        QCOMPARE(env.value(QStringLiteral("HOME")), qEnvironmentVariable("HOME"));
        QCOMPARE(env.value(QStringLiteral("XDG_CONFIG_HOME")), qEnvironmentVariable("XDG_CONFIG_HOME"));
        QCOMPARE(env.value(QStringLiteral("TZ")), QStringLiteral("UTC"));
        // An inherited platform choice, offscreen for instance, would keep Qt programs from
        // opening windows on this X server.
        QVERIFY(!env.contains(QStringLiteral("QT_QPA_PLATFORM")));
        // Scaled, every program gets the factor, and the server has the pixels for it.
        QCOMPARE(env.contains(QStringLiteral("QT_SCALE_FACTOR")), Desktop::scaled());
        QCOMPARE(desktop.deviceSize(), Desktop::scaled() ? QSize(2880, 1800) : QSize(1920, 1080));
        QVERIFY(desktop.busAddress().startsWith(QStringLiteral("unix:")));
    }

    // Each row gives the window's mode, its frame before scaling, and the first window type
    // expected from it. The second frame is centred at the top of a screen 1920 wide: 868 + 184 /
    // 2 = 960.
    void windowIsFoundMappedWithItsFrame_data()
    {
        QTest::addColumn<bool>("bypass");
        QTest::addColumn<QRect>("frame");
        QTest::addColumn<QString>("type");
        QTest::newRow("normal window") << false << QRect(100, 120, 320, 200)
                                       << QStringLiteral("_NET_WM_WINDOW_TYPE_NORMAL");
        QTest::newRow("override-redirect tool window, like the panels")
            << true << QRect(868, 0, 184, 24) << QStringLiteral("_NET_WM_WINDOW_TYPE_UTILITY");
    }

    void windowIsFoundMappedWithItsFrame()
    {
        QFETCH(bool, bypass);
        QFETCH(QRect, frame);
        QFETCH(QString, type);
        // The row's tag goes into the title because windows are looked up by title, and two rows
        // must not find each other's window.
        const QString title = QStringLiteral("Frame %1").arg(QTest::currentDataTag());
        const Desktop::Client client = desktop.startClient(title, frame, bypass);
        QVERIFY(client);
        QCOMPARE(desktop.isOverrideRedirect(client.window), bypass);
        QCOMPARE(desktop.title(client.window), title);
        // The frame is compared twice: here in the units the tests use, then in the server's
        // pixels, where toDevice gives the expected value. The wait comes first because the
        // geometry may settle after the window is mapped.
        QVERIFY(desktop.waitForGeometry(client.window, frame));
        QCOMPARE(desktop.deviceGeometry(client.window), Desktop::toDevice(frame));
        // A lookup that matched whatever is on screen would pass the checks above, so a title
        // nobody uses has to find nothing.
        QVERIFY(!desktop.window(QStringLiteral("No such window")));
        QVERIFY(desktop.mappedTitles().contains(title));
        // WM_CLASS holds two strings, instance name and class name, and here both are the same.
        QCOMPARE(desktop.windowClass(client.window),
            QStringList({QStringLiteral("tavimore-test-window"), QStringLiteral("tavimore-test-window")}));
        // Only the first atom counts, since the property is a list in order of preference. With an
        // empty list, value(0) gives an empty string and the comparison fails cleanly.
        QCOMPARE(desktop.atomNames(client.window, "_NET_WM_WINDOW_TYPE").value(0), type);
        QVERIFY(Desktop::tell(client, "quit"));
        QVERIFY(desktop.waitForExit(client.process));
        QVERIFY(desktop.waitForWindowGone(title));
        // Stricter than the wait before it: anyWindow also finds unmapped windows, so this shows
        // the window was destroyed and not just hidden.
        QVERIFY(!desktop.anyWindow(title));
    }

    void hiddenWindowIsUnmappedAndComesBack_data()
    {
        QTest::addColumn<bool>("bypass");
        QTest::newRow("normal window") << false;
        QTest::newRow("override-redirect tool window") << true;
    }

    void hiddenWindowIsUnmappedAndComesBack()
    {
        QFETCH(bool, bypass);
        const QString title = QStringLiteral("Hidden %1").arg(QTest::currentDataTag());
        const Desktop::Client client = desktop.startClient(title, {200, 200, 100, 80}, bypass);
        QVERIFY(client);
        QVERIFY(Desktop::tell(client, "hide"));
        // Gone here means no longer mapped. The window still exists, as anyWindow shows by
        // returning the same id two lines further on.
        QVERIFY(desktop.waitForWindowGone(title));
        QVERIFY(!desktop.isMapped(client.window));
        QCOMPARE(desktop.anyWindow(title), client.window);
        QVERIFY(Desktop::tell(client, "show"));
        // The id must be the old one: showing again has to map the same window, not create a new
        // one.
        QCOMPARE(desktop.waitForWindow(title), client.window);
        QVERIFY(Desktop::tell(client, "quit"));
        QVERIFY(desktop.waitForExit(client.process));
    }

    void screenShowsWhatTheWindowPaints()
    {
        const QRect frame(400, 300, 60, 40);
        // The geometry argument repeats frame by hand as width x height + x + y, so the two must
        // be changed together.
        QProcess* painted = desktop.startProgram(Desktop::testWindowBinary(),
            {QStringLiteral("--window-title"), QStringLiteral("Painted"), QStringLiteral("--frame"),
                QStringLiteral("60x40+400+300"), QStringLiteral("--bypass"), QStringLiteral("--colour"),
                QStringLiteral("#3366cc")});
        QVERIFY(painted);
        QVERIFY(desktop.waitForWindow(QStringLiteral("Painted")));
        // Mapped comes before painted: wait for the colour itself.
        QImage shot;
        QVERIFY(desktop.waitFor(
            [&] {
                // Ten extra pixels on each side bring the surroundings into the picture. The null
                // check stands first so that no pixel is read from a failed grab; shot is captured
                // by reference and keeps the last grab for the checks below.
                shot = desktop.grab(frame.adjusted(-10, -10, 10, 10));
                return !shot.isNull() && shot.pixelColor(30, 25) == QColor(0x33, 0x66, 0xcc);
            },
            5000));
        // 60 + 20 by 40 + 20 gives 80 by 60, with the window at columns 10 to 69 and rows 10 to
        // 49. So (10,10) and (69,49) are its outermost corners, and (70,50) is already outside; an
        // offset of one pixel would show.
        QCOMPARE(shot.size(), QSize(80, 60));
        QVERIFY(shot.pixelColor(5, 5) != QColor(0x33, 0x66, 0xcc));
        QVERIFY(shot.pixelColor(10, 10) == QColor(0x33, 0x66, 0xcc));
        QVERIFY(shot.pixelColor(69, 49) == QColor(0x33, 0x66, 0xcc));
        QVERIFY(shot.pixelColor(70, 50) != QColor(0x33, 0x66, 0xcc));
        QVERIFY(desktop.endProgram(painted));
        QVERIFY(desktop.waitForWindowGone(QStringLiteral("Painted")));
    }

    void waitingForAWindowThatNeverComesTimesOut()
    {
        QElapsedTimer timer;
        timer.start();
        QCOMPARE(desktop.waitForWindow(QStringLiteral("Never shown"), 200), Desktop::Window(0));
        // The lower bound proves the call really waited its 200 ms; the upper one leaves room for
        // a slow machine but catches a timeout that is ignored.
        QVERIFY(timer.elapsed() >= 200);
        QVERIFY(timer.elapsed() < 2000);
    }

    void focusMovesBetweenWindows()
    {
        const Desktop::Client first = desktop.startFocusedClient(QStringLiteral("First"), {0, 300, 200, 100});
        QVERIFY(first);
        QVERIFY(desktop.hasFocus(first.window));
        const Desktop::Client second = desktop.startClient(QStringLiteral("Second"), {300, 300, 200, 100});
        QVERIFY(second);
        QVERIFY(desktop.setInputFocus(second.window));
        QVERIFY(desktop.waitForFocus(second.window));
        QCOMPARE(desktop.inputFocus(), second.window);
        QVERIFY(desktop.waitForLine(second.process, "focus in"));
        QVERIFY(desktop.waitForLine(first.process, "focus out"));
        // The first window already printed "focus in" when it started. Without dropping that
        // output, the wait for the same line after "activate" would be met by the old one.
        desktop.forgetOutput(first.process);
        QVERIFY(!desktop.output(first.process).contains("focus"));
        // The program's own way to take focus without a window manager; after a click, as a user would, since
        // the server ignores a focus change stamped earlier than the last one.
        QVERIFY(desktop.clickAt({50, 350}));
        // The program reports positions relative to its window: (50,350) less the corner (0,300)
        // is 50,50.
        QVERIFY(desktop.waitForLine(first.process, "pressed left 50,50"));
        QVERIFY(Desktop::tell(first, "activate"));
        QVERIFY(desktop.waitForFocus(first.window));
        QVERIFY(desktop.waitForLine(first.process, "focus in"));
        for (const Desktop::Client& client : {first, second})
            QVERIFY(Desktop::tell(client, "quit"));
    }

    void pointerMovesAndClicksLand_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<QByteArray>("heard");
        // X numbers the buttons 1 for left and 3 for right, with 2 in the middle. The position is
        // the click less the window's corner: 630 - 600 = 30 and 540 - 500 = 40.
        QTest::newRow("left button") << 1 << QByteArray("pressed left 30,40");
        QTest::newRow("right button") << 3 << QByteArray("pressed right 30,40");
    }

    void pointerMovesAndClicksLand()
    {
        QFETCH(int, button);
        QFETCH(QByteArray, heard);
        const Desktop::Client client = desktop.startClient(QStringLiteral("Clicked"), {600, 500, 200, 100});
        QVERIFY(client);
        // Parks the pointer outside the window first, so the later position check shows that
        // clickAt moves the pointer itself.
        QVERIFY(desktop.movePointer({5, 7}));
        QCOMPARE(desktop.pointer(), QPoint(5, 7));
        QVERIFY(desktop.clickAt({630, 540}, button));
        QCOMPARE(desktop.pointer(), QPoint(630, 540));
        QCOMPARE(desktop.devicePointer(), Desktop::toDevice(QPoint(630, 540)));
        QVERIFY(desktop.waitForLine(client.process, heard));
        QVERIFY(Desktop::tell(client, "quit"));
        // Both rows use the same title and place, so the first program has to end before the
        // second row starts its own.
        QVERIFY(desktop.waitForExit(client.process));
    }

    void keysReachTheFocusedWindow()
    {
        const Desktop::Client client = desktop.startFocusedClient(QStringLiteral("Typed into"));
        QVERIFY(client);
        QVERIFY(desktop.pressKeys(QStringLiteral("ctrl+alt+t")));
        // Key names go in as X knows them and come back as Qt writes them: "ctrl+alt+t" is heard
        // as Ctrl+Alt+T, and "Escape" below as Esc.
        QVERIFY(desktop.waitForLine(client.process, "key Ctrl+Alt+T"));
        QVERIFY(desktop.pressKeys(QStringLiteral("Escape")));
        QVERIFY(desktop.waitForLine(client.process, "key Esc"));
        QVERIFY(desktop.typeText(QStringLiteral("9")));
        QVERIFY(desktop.waitForLine(client.process, "key 9"));
        QVERIFY(Desktop::tell(client, "quit"));
        QVERIFY(desktop.waitForExit(client.process));
    }

    void lockKeysAreSetAndCleared_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<quint16>("bit");
        // Caps Lock has a modifier bit of its own in the X protocol, while Num Lock sits on Mod2
        // by convention.
        QTest::newRow("NumLock") << QStringLiteral("Num_Lock") << quint16(XCB_MOD_MASK_2);
        QTest::newRow("CapsLock") << QStringLiteral("Caps_Lock") << quint16(XCB_MOD_MASK_LOCK);
    }

    void lockKeysAreSetAndCleared()
    {
        QFETCH(QString, key);
        QFETCH(quint16, bit);
        // Each row starts and ends with no lock set, because the lock state belongs to the server
        // and would change the modifiers seen by later tests.
        QCOMPARE(desktop.locks(), quint16(0));
        QVERIFY(desktop.setLock(key, bit, true));
        QCOMPARE(desktop.locks(), bit);
        // Asking again for a lock that is on must leave it on. The key itself toggles, so pressing
        // it without looking at the state first would switch it off here.
        QVERIFY(desktop.setLock(key, bit, true));
        QCOMPARE(desktop.locks(), bit);
        QVERIFY(desktop.setLock(key, bit, false));
        QCOMPARE(desktop.locks(), quint16(0));
    }

    void heldKeysRepeatUntilReleased()
    {
        // Repeating is a setting of the server, so it is switched on explicitly before a key is
        // held.
        QCOMPARE(desktop.run(QStringLiteral("xset"), {QStringLiteral("r"), QStringLiteral("on")}), 0);
        const Desktop::Client client = desktop.startFocusedClient(QStringLiteral("Held"));
        QVERIFY(client);
        QVERIFY(desktop.holdKeys(QStringLiteral("x")));
        // One press accounts for one line, so three or more can only come from repeats.
        QVERIFY(desktop.waitFor([&] { return desktop.output(client.process).count("key X") >= 3; }, 5000));
        // Keys belong to the shared server: one left down would go on repeating into whichever
        // window has the focus next.
        QVERIFY(desktop.releaseKeys(QStringLiteral("x")));
        QVERIFY(Desktop::tell(client, "quit"));
        QVERIFY(desktop.waitForExit(client.process));
    }

    void clientsRunToTheirEnd()
    {
        // Three outcomes are told apart: success is 0, a program that ran and failed gives its own
        // exit code, here 1, and one that could not be started gives -1.
        QCOMPARE(desktop.run(QStringLiteral("xset"), {QStringLiteral("q")}), 0);
        QCOMPARE(desktop.run(QStringLiteral("xrandr"), {QStringLiteral("--no-such-option")}), 1);
        QCOMPARE(desktop.run(QStringLiteral("no-such-program-here"), {}), -1);
    }

    void clipboardFromAnotherProgramReadsBack_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("notOffered");
        QTest::newRow("text") << QStringLiteral("UTF8_STRING") << QByteArray("Zürich 09:00 – Tokyo 17:00")
                              << QStringLiteral("image/png");
        // The length 16 is passed explicitly because a QByteArray built from the bare literal
        // would end at the first zero, after 8 bytes.
        QTest::newRow("picture bytes, zeros and all")
            << QStringLiteral("image/png") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)
            << QStringLiteral("UTF8_STRING");
    }

    void clipboardFromAnotherProgramReadsBack()
    {
        QFETCH(QString, target);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, notOffered);
        QVERIFY(desktop.setClipboard(bytes, target));
        // The rows offer different targets, so this wait cannot be met by what the previous row
        // left behind. The notOffered check then confirms that the old content is gone.
        QVERIFY(desktop.waitForClipboardTarget(target));
        QCOMPARE(desktop.clipboard(target), bytes);
        QVERIFY(!desktop.clipboardTargets().contains(notOffered));
    }

    void clipboardTextFromAQtProgramIsOfferedAsText()
    {
        const Desktop::Client client = desktop.startClient(QStringLiteral("Copier"));
        QVERIFY(client);
        QVERIFY(Desktop::tell(client, "copy London 14:00"));
        QVERIFY(desktop.waitForClipboardTarget(QStringLiteral("text/plain")));
        const QStringList targets = desktop.clipboardTargets();
        QVERIFY2(targets.contains(QStringLiteral("UTF8_STRING")), qPrintable(targets.join(u' ')));
        QCOMPARE(desktop.clipboard(QStringLiteral("text/plain")), QByteArray("London 14:00"));
        QCOMPARE(desktop.clipboard(), QByteArray("London 14:00"));
        QVERIFY(Desktop::tell(client, "quit"));
        QVERIFY(desktop.waitForExit(client.process));
        // An X selection is served by the program that owns it, so once the copier has exited
        // there is nothing left to offer.
        QVERIFY(desktop.waitFor([&] { return desktop.clipboardTargets().isEmpty(); }, 5000));
    }

    void signalsReachTheOwnerOfTheBusName_data()
    {
        QTest::addColumn<QString>("member");
        QTest::newRow("toggle") << QStringLiteral("toggle");
        QTest::newRow("settings") << QStringLiteral("settings");
    }

    void signalsReachTheOwnerOfTheBusName()
    {
        QFETCH(QString, member);
        const QString name = QStringLiteral("com.velcordimant.tavimore");
        // The name must be free at the start, or a leftover owner would answer in place of the
        // program started next. The wait at the end of the test keeps this true for the second
        // row.
        QVERIFY(!desktop.busNameOwned(name));
        // Returns once the name is owned. A signal sent earlier would be lost, since the bus does
        // not keep signals for programs that connect later.
        QProcess* owner = desktop.startAndWaitForBusName(Desktop::testWindowBinary(),
            {QStringLiteral("--window-title"), QStringLiteral("Owner"), QStringLiteral("--own"), name}, name);
        QVERIFY(owner);
        QVERIFY(desktop.sendSignal(member));
        QVERIFY(desktop.waitForLine(owner, "signal " + member.toUtf8()));
        QVERIFY(desktop.endProgram(owner));
        QVERIFY(desktop.waitForBusNameGone(name));
    }

    void busNameNobodyOwnsTimesOut()
    {
        QVERIFY(!desktop.waitForBusName(QStringLiteral("com.velcordimant.nobody"), 100));
        // This program does run but is not told to own a name, so being started is not enough:
        // after 300 ms the result is null.
        QVERIFY(!desktop.startAndWaitForBusName(Desktop::testWindowBinary(),
            {QStringLiteral("--window-title"), QStringLiteral("Owns nothing")},
            QStringLiteral("com.velcordimant.nobody"), 300));
    }

    void addedMonitorIsListed()
    {
        // Covers the right half of a screen 1920 wide, columns 960 to 1919. Nothing here removes
        // it again, so it stays for the tests that follow on the shared desktop.
        QVERIFY(desktop.addMonitor(QStringLiteral("right-half"), {960, 0, 960, 1080}));
        const QMap<QString, QRect> monitors = desktop.monitors();
        QCOMPARE(monitors.value(QStringLiteral("right-half")), QRect(960, 0, 960, 1080));
    }

    void desktopsRunSideBySideAndLeaveNothing()
    {
        Desktop other({800, 600});
        QVERIFY(other.start());
        QVERIFY(other.display() != desktop.display());
        QVERIFY(other.busAddress() != desktop.busAddress());
        const Desktop::Client client = other.startClient(QStringLiteral("Elsewhere"));
        QVERIFY(client);
        QVERIFY(!desktop.window(QStringLiteral("Elsewhere")));
        // Copied before stop(), after which processIds() is empty and the ids could no longer be
        // checked.
        const QList<qint64> started = other.processIds();
        QCOMPARE(started.size(), 3); // the server, the bus and the window
        other.stop();
        QVERIFY(other.processIds().isEmpty());
        // Signal 0 delivers nothing and only asks whether the process exists. A child that has
        // ended but was not waited for still counts as existing, so stop() has to reap its
        // processes too.
        for (qint64 pid : started)
            QVERIFY2(::kill(pid_t(pid), 0) != 0, qPrintable(QString::number(pid)));
    }

    void aDesktopNotStartedAnswersEmpty()
    {
        // Without start() each query must return its empty value. For the pointer that is (-1,-1),
        // because (0,0) is a real place on the screen; for a window it is 0, which X never uses as
        // an id.
        Desktop idle;
        QVERIFY(idle.display().isEmpty());
        QVERIFY(!idle.window(QStringLiteral("Anything")));
        QVERIFY(!idle.busNameOwned(Desktop::busName()));
        QVERIFY(!idle.sendSignal(QStringLiteral("toggle")));
        QCOMPARE(idle.inputFocus(), Desktop::Window(0));
        QVERIFY(idle.geometry(1).isNull());
        QVERIFY(idle.grab({0, 0, 10, 10}).isNull());
        QCOMPARE(idle.pointer(), QPoint(-1, -1));
    }

    void windowManagerActivatesOnRequest()
    {
        // A desktop of its own, because a window manager takes part in placing and focusing
        // windows and would disturb the tests that set the focus directly.
        Desktop managed;
        QVERIFY(managed.start());
        QVERIFY(managed.startWindowManager());
        const Desktop::Client first = managed.startClient(QStringLiteral("Managed first"));
        const Desktop::Client second = managed.startClient(QStringLiteral("Managed second"));
        QVERIFY(first && second);
        // Activating both in turn makes the focus move at least once, whichever window had it
        // after starting.
        QVERIFY(managed.activate(first.window));
        QVERIFY(managed.waitForFocus(first.window));
        QVERIFY(managed.activate(second.window));
        QVERIFY(managed.waitForFocus(second.window));
        QVERIFY(managed.waitForLine(second.process, "focus in"));
    }

private:
    Desktop desktop;
};

// A QCoreApplication is enough, since the windows live in other processes and QImage needs no GUI
// application.
TAVIMORE_TEST_MAIN(QCoreApplication, DesktopTest)
#include "DesktopTest.moc"
