/*
 * Runs a real AppDelegate on fakes of the desktop services and checks launching, the ears, opening
 * and closing, input, settings, copying, quitting and snapshot pictures. Fakes holds the services
 * and hands them over as a Platform; Launched writes a configuration, sets the clock, then builds
 * and launches the delegate. Tests move the fake pointer, send events to the panel's native window
 * or speak through the fake bus, and run the fake scheduler forward, where delayed work waits.
 * Results are read from the delegate, its ui and store, and the log of window calls. The snapshot
 * tests have to stay last.
 */
#include "OfflineServices.h"
#include "TestEnvironment.h"

#include "fakes/FakeCityLookUp.h"
#include "fakes/FakeClickSound.h"
#include "fakes/FakeClipboard.h"
#include "fakes/FakeClock.h"
#include "fakes/FakeColourScheme.h"
#include "fakes/FakeHotkeyGrabber.h"
#include "fakes/FakeLoginItem.h"
#include "fakes/FakeOutsideClicks.h"
#include "fakes/FakePointerSource.h"
#include "fakes/FakeScheduler.h"
#include "fakes/FakeScreenChanges.h"
#include "fakes/FakeSessionBus.h"
#include "fakes/FakeSystemZone.h"
#include "fakes/FakeUpdaterDriver.h"
#include "fakes/FakeWindowSystem.h"
#include "look/Appearance.h"
#include "look/Metrics.h"
#include "look/Palette.h"
#include "places/CityLookUp.h"
#include "places/Holidays.h"
#include "places/SnapshotMode.h"
#include "platform/ClickSound.h"
#include "platform/Clipboard.h"
#include "platform/Clock.h"
#include "platform/ColourScheme.h"
#include "platform/Hotkey.h"
#include "platform/LoginItem.h"
#include "platform/OutsideClicks.h"
#include "platform/PointerSource.h"
#include "platform/Scheduler.h"
#include "platform/ScreenChanges.h"
#include "platform/SessionBus.h"
#include "platform/SystemZone.h"
#include "platform/Updater.h"
#include "platform/WindowSystem.h"
#include "ribbon/ProposalBar.h"
#include "ribbon/RibbonPanel.h"
#include "settings/SettingsView.h"
#include "settings/WelcomeView.h"
#include "settings/controls/PlainButton.h"
#include "shell/AppDelegate.h"
#include "shell/Copier.h"
#include "shell/NotchView.h"
#include "shell/PanelHost.h"
#include "shell/ShellWindow.h"

#include <QApplication>
#include <QDirIterator>
#include <QFontDatabase>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>

namespace {
// London at home and Tokyo, then a place in Africa for each of extra.
QByteArray placesJson(bool welcomed, const QString& appearance = QStringLiteral("system"), bool clickSound = true,
    const QStringList& extra = {})
{
    QByteArray places = R"({"home": true, "label": "London", "short": "LON", "zone": "Europe/London"},
        {"label": "Tokyo", "short": "TYO", "zone": "Asia/Tokyo"})";
    // The label is also the city in the zone's name, so it has to be one that exists there: Lagos
    // gives Africa/Lagos. It goes into the JSON unescaped, and every extra place gets the same
    // short name.
    for (const QString& label : extra)
        places += QStringLiteral(R"(, {"label": "%1", "short": "LOS", "zone": "Africa/%1"})").arg(label).toUtf8();
    return R"({"homeZones": ["Europe/London"], "places": [)" + places + R"(], "appearance": ")" + appearance.toUtf8()
        + R"(", "clickSound": )" + (clickSound ? "true" : "false") + R"(, "welcomed": )" + (welcomed ? "true" : "false")
        + "}";
}

// What the program gives the delegate, offline and on fakes of every desktop service: a pointer the test
// moves, time the test runs forward, a bus, a click monitor and a hot key the test speaks for.
struct Fakes {
    OfflineServices offline;
    FakeScheduler scheduler;
    FakePointerSource pointer;
    FakeWindowSystem windows;
    FakeOutsideClicks clicks;
    FakeSessionBus bus;
    FakeScreenChanges screens;
    FakeClipboard clipboard;
    FakeHotkeyGrabber hotkeys;
    FakeClickSound click;
    FakeColourScheme colours;
    FakeLoginItem login;
    FakeCityLookUp cities;
    FakeUpdaterDriver* updater = nullptr; // once the delegate has asked for one

    // The window system and the bus can be replaced, so a test can start a second delegate that
    // shares the other services but has its own log and its own answer to the name.
    AppDelegate::Platform platform(
        WindowSystem& windowSystem, SessionBus& sessionBus, QString running = QStringLiteral("/usr/bin/tavimore"))
    {
        return {scheduler, pointer, windowSystem, clicks, sessionBus, screens, clipboard, hotkeys, click, colours,
            login, cities,
            [this] {
                // The delegate gets the ownership and updater keeps a bare address, good for as
                // long as the delegate keeps the driver. The lambda holds this, so the Fakes must
                // stay in place and outlive the delegate.
                auto driver = std::make_unique<FakeUpdaterDriver>();
                updater = driver.get();
                return driver;
            },
            std::move(running), QStringLiteral("/usr/bin/tavimore")};
    }
    AppDelegate::Platform platform() { return platform(windows, bus); }
};

// How a launch goes: the configuration on disk, the time, and what the program says of itself.
struct Launch {
    QByteArray json = placesJson(true);
    // A Tuesday, 15:00 in London and midnight in Tokyo.
    QDateTime now = QDateTime(QDate(2025, 1, 7), QTime(15, 0), Qt::UTC);
    QString running = QStringLiteral("/usr/bin/tavimore");
};

// The delegate launched on the fakes, the pointer far from the notch.
struct Launched : Fakes {
    explicit Launched(Launch launch = {})
    {
        // Clock and configuration are in place before the delegate is built, so whatever it reads
        // at its start is what the test asked for.
        offline.clock.set(launch.now);
        written = offline.writeConfig(launch.json);
        delegate = std::make_unique<AppDelegate>(offline.services(), platform(windows, bus, std::move(launch.running)));
        pointer.moveTo(QPoint(5, 500));
        // applicationDidFinishLaunching() returns true when the program is already done, as for a
        // second copy or a snapshot, so a launch that goes on is its negation.
        launched = !delegate->applicationDidFinishLaunching(QProcessEnvironment());
    }

    AppDelegate& d() { return *delegate; }
    NotchUI& ui() { return delegate->ui(); }
    Store& store() { return delegate->store(); }
    PanelHost* host() { return delegate->panelHost(); }
    // Null until the panel's first opening makes the native window, so key() and press() need an
    // open() before them.
    QWindow* window() { return delegate->panel()->windowHandle(); }
    bool panelVisible() { return delegate->panel()->isVisible(); }
    bool capVisible() { return delegate->cap()->isVisible(); }
    // Counts whole entries: "show Tavimore" does not match "show Tavimore notch".
    int count(const QString& entry) const { return int(windows.log.count(entry)); }
    QPoint onNotch() const { return delegate->notch().center().toPoint(); }
    // The notch is 184 wide and its window 382, which leaves 99 on either side, so 40 left of the
    // notch is on an ear.
    QPoint onEars() const { return QPoint(int(delegate->notch().left()) - 40, 5); }

    void tick(int times = 1)
    {
        for (int i = 0; i < times; ++i) {
            // The poll is called by hand and the scheduler then runs what falls due within one
            // interval, so a tick here stands for one turn of the hover poll.
            delegate->pollTick();
            scheduler.advance(HoverPoll::intervalMs);
        }
    }

    // Opened and done growing.
    void open(bool settings = false)
    {
        d().openPanel(settings);
        // 600 covers the delays on the fake scheduler; the wait after it lets Qt's own event loop
        // run until the host says its transition is over.
        scheduler.advance(600);
        QTRY_VERIFY(!host()->transitioning());
    }

    bool key(int key, const QString& text = {}, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
        // The answer tells whether the press was taken. The release is sent as well but does not
        // count towards the answer.
        const bool taken = QCoreApplication::sendEvent(window(), &press);
        QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
        QCoreApplication::sendEvent(window(), &release);
        return taken;
    }

    void typeText(const QString& text)
    {
        for (const QChar c : text) {
            // Qt's codes for letters are those of the capitals, while the text keeps the letter as
            // typed: "p" is sent with the code of "P". Digits and ":" come through toUpper()
            // unchanged.
            int code = c.toUpper().unicode();
            key(code, QString(c));
        }
    }

    void press(QPointF at)
    {
        // The point is in the window's own coordinates. The buttons argument is the state after
        // the event, so it holds the left button on the press and none on the release.
        QMouseEvent down(
            QEvent::MouseButtonPress, at, window()->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window(), &down);
        QMouseEvent up(
            QEvent::MouseButtonRelease, at, window()->mapToGlobal(at), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window(), &up);
    }

    // A member of the derived struct, so it is destroyed before the fakes in the base, which it
    // works on until then.
    std::unique_ptr<AppDelegate> delegate;
    bool written = false;
    bool launched = false;
};

QStringList files(const QString& root)
{
    QStringList out;
    // Folders and hidden files are listed too, so that a stray file of either kind shows up. The
    // iterator promises no order, hence the sort before two lists are compared.
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        out << it.next();
    out.sort();
    return out;
}

void clickAt(QWidget* view, QPoint point)
{
    // The point is in the view's coordinates and is mapped to the child found there. A point with
    // no child under it fails the test here instead of clicking nothing.
    QWidget* target = view->childAt(point);
    QVERIFY(target);
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(view, point));
}
} // namespace

class AppDelegateTest : public QObject {
    Q_OBJECT

private slots:
    // --- Construction and launch

    void constructedWithNothingMeasured()
    {
        Fakes f;
        AppDelegate delegate(f.offline.services(), f.platform());
        QCOMPARE(delegate.notch(), QRectF());
        QVERIFY(!delegate.screen());
        // The store has places as soon as the delegate is built, while the notch and the screen
        // wait for findNotch() or a launch.
        QVERIFY(!delegate.store().config().places.isEmpty());
        QVERIFY(!delegate.ui().panelShown());
    }

    void findsTheFallbackNotch()
    {
        Fakes f;
        AppDelegate delegate(f.offline.services(), f.platform());
        delegate.findNotch();
        QScreen* primary = QGuiApplication::primaryScreen();
        const QRectF frame = primary->geometry();
        QCOMPARE(delegate.screen(), primary);
        // With no real notch to measure, one 184 wide is placed at the top centre of the primary
        // screen. The ui has to be told the same size, as the views are laid out from it.
        QCOMPARE(delegate.notch().width(), 184.0);
        QVERIFY(delegate.notch().height() >= 24);
        QCOMPARE(delegate.notch().top(), frame.top());
        QCOMPARE(delegate.notch().center().x(), frame.center().x());
        QCOMPARE(delegate.ui().notchWidth(), 184.0);
        QCOMPARE(delegate.ui().height(), delegate.notch().height());
        QCOMPARE(delegate.ui().windowWidth(), 382.0);
    }

    void launchWithoutSnapshotVariables()
    {
        Fakes f;
        AppDelegate delegate(f.offline.services(), f.platform());
        // Set to true first, so that the false below can only come from the launch. Left on, it
        // would let Qt end the program when its last visible window closes, which here is an
        // ordinary moment.
        QApplication::setQuitOnLastWindowClosed(true);
        QVERIFY(!delegate.applicationDidFinishLaunching(QProcessEnvironment()));
        QVERIFY(!QApplication::quitOnLastWindowClosed());
        QVERIFY(QFontDatabase::families().contains(QStringLiteral("Hanken Grotesk")));
        QCOMPARE(delegate.ui().notchWidth(), 184.0);
        QVERIFY(!delegate.ui().expanded());
        QVERIFY(!snapshotMode());
    }

    // --- The windows, opening and closing

    void launchBuildsTwoHiddenWindowsAndTakesTheName()
    {
        Launched s;
        QVERIFY(s.written);
        QVERIFY(s.launched);
        QVERIFY(s.bus.claimed);
        QCOMPARE(s.d().cap()->windowTitle(), QStringLiteral("Tavimore notch"));
        QCOMPARE(s.d().panel()->windowTitle(), QStringLiteral("Tavimore"));
        // Both windows go round the window manager, but the cap refuses the focus, so resting on
        // the notch takes no keyboard away. The panel has to accept it, because keys are typed
        // into it.
        QVERIFY(s.d().cap()->windowFlags() & Qt::WindowDoesNotAcceptFocus);
        QVERIFY(s.d().cap()->windowFlags() & Qt::X11BypassWindowManagerHint);
        QVERIFY(s.d().panel()->windowFlags() & Qt::X11BypassWindowManagerHint);
        QVERIFY(!(s.d().panel()->windowFlags() & Qt::WindowDoesNotAcceptFocus));
        QVERIFY(!s.capVisible());
        QVERIFY(!s.panelVisible());
    }

    void thePanelsViewsAreMadeWhenFirstShown()
    {
        Launched s;
        PanelHost* host = s.d().panelHost();
        QVERIFY(!host->realised());
        QVERIFY(!host->current());
        QVERIFY(!host->ribbon());
        // Choosing the settings view while closed still makes nothing.
        s.ui().setSettingsShown(true);
        s.ui().setSettingsShown(false);
        QVERIFY(!host->ribbon());
        s.d().openPanel(false);
        QVERIFY(host->ribbon());
        QCOMPARE(host->current(), static_cast<QWidget*>(host->ribbon()));
        QVERIFY(!host->sizeHint().isEmpty());
        s.d().closePanel();
        // Past the 160 the close takes before the window goes.
        s.scheduler.advance(200);
        QVERIFY(!s.panelVisible());
        // The view stays made: the next opening is no slower than this one.
        QVERIFY(host->ribbon());
    }

    void secondCopyLeavesBeforeAnyWindow()
    {
        Launched s;
        FakeSessionBus taken;
        // Plays a bus on which another copy already holds the name. The launch then answers true,
        // for leave, before it has built a window or claimed the name.
        taken.other = true;
        FakeWindowSystem windows;
        AppDelegate second(s.offline.services(), s.platform(windows, taken));
        QVERIFY(second.applicationDidFinishLaunching(QProcessEnvironment()));
        QVERIFY(!second.cap());
        QVERIFY(!second.panel());
        QVERIFY(!taken.claimed);
    }

    void restingOnTheNotchOpensTheEarsAndLeavingFoldsThem()
    {
        Launched s;
        // The attribute is set once a widget has its native window, so it tells a window that was
        // made from one that is showing.
        QVERIFY(!s.d().cap()->testAttribute(Qt::WA_WState_Created));
        s.pointer.moveTo(s.onNotch());
        // The first tick of the rest makes the window, the third shows it.
        s.tick(1);
        QVERIFY(s.d().cap()->testAttribute(Qt::WA_WState_Created));
        QVERIFY(!s.capVisible());
        s.tick(2);
        // wantsEars() is the decision, and the ui's expanded() and showTimes() follow it through
        // the scheduler, which is why they are read after a further 100.
        QVERIFY(s.d().wantsEars());
        QVERIFY(s.capVisible());
        QCOMPARE(s.d().cap()->geometry().width(), int(s.ui().windowWidth()));
        QCOMPARE(s.d().cap()->geometry().top(), int(s.d().notch().top()));
        s.scheduler.advance(100);
        QVERIFY(s.ui().expanded());
        QVERIFY(s.ui().showTimes());
        QVERIFY(!s.ui().panelShown());

        s.pointer.moveTo(QPoint(5, 500));
        // It takes eight ticks away to fold the ears: after seven they are still out, and the
        // eighth drops them. The times go first, the ears 70 later and the window last, so that it
        // is not taken away while the ears are still moving.
        s.tick(7);
        QVERIFY(s.ui().expanded());
        s.tick(1);
        QVERIFY(!s.d().wantsEars());
        QVERIFY(!s.ui().showTimes());
        s.scheduler.advance(70);
        QVERIFY(!s.ui().expanded());
        QVERIFY(s.capVisible());
        s.scheduler.advance(500);
        QVERIFY(!s.capVisible());
    }

    void idlePollOnlyReadsThePointer()
    {
        Launched s;
        const QStringList before = s.windows.log;
        const int reads = s.pointer.reads();
        s.tick(50);
        // The poll runs for as long as the program does, so a tick with nothing going on may cost
        // one reading of the pointer: no window call and nothing left on the scheduler.
        QCOMPARE(s.pointer.reads() - reads, 50);
        QCOMPARE(s.windows.log, before);
        QCOMPARE(s.scheduler.pending(), 0);
    }

    void openingAndClosing()
    {
        Launched s;
        s.d().togglePanel();
        QVERIFY(s.d().wantsPanel());
        QVERIFY(s.panelVisible());
        QVERIFY(s.capVisible());
        // The window is up but the ui still says closed. panelShown() and expanded() turn true on
        // the scheduler's next turn, and the times follow 90 later.
        QVERIFY(!s.ui().panelShown());
        // The notch stays above the panel: it is raised after the panel is shown.
        QVERIFY(s.windows.log.lastIndexOf(QStringLiteral("raise Tavimore notch"))
            > s.windows.log.lastIndexOf(QStringLiteral("show Tavimore")));
        // Opening notes who had the keyboard once and activates the panel once; the single "focus
        // back" at the close is the other half of the pair.
        QCOMPARE(s.count(QStringLiteral("save focus")), 1);
        QCOMPARE(s.count(QStringLiteral("activate Tavimore")), 1);
        s.scheduler.advance(0);
        QVERIFY(s.ui().panelShown());
        QVERIFY(s.ui().expanded());
        s.scheduler.advance(90);
        QVERIFY(s.ui().showTimes());
        // While open, the pointer far away folds nothing.
        s.tick(20);
        QVERIFY(s.ui().expanded());

        s.d().togglePanel();
        QVERIFY(!s.d().wantsPanel());
        QVERIFY(!s.ui().panelShown());
        // The keyboard goes back at once, while the window is still shrinking. The window goes at
        // 160 together with the times, the ears have folded 70 later, and the notch window leaves
        // within a further 500.
        QCOMPARE(s.count(QStringLiteral("focus back")), 1);
        QVERIFY(s.panelVisible());
        s.scheduler.advance(160);
        QVERIFY(!s.panelVisible());
        QVERIFY(!s.ui().showTimes());
        s.scheduler.advance(70);
        QVERIFY(!s.ui().expanded());
        s.scheduler.advance(500);
        QVERIFY(!s.capVisible());
    }

    // Past 160 ms the close's collapse has begun: the ears are folding and the notch window is due to go.
    void reopeningWithinTheCloseMakesAllWhole_data()
    {
        QTest::addColumn<int>("after");
        QTest::newRow("while the panel shrinks, the panel stays") << 100;
        QTest::newRow("while the ears fold, they open again") << 190;
    }
    void reopeningWithinTheCloseMakesAllWhole()
    {
        QFETCH(int, after);
        Launched s;
        s.d().openPanel(false);
        s.scheduler.advance(200);
        s.d().closePanel();
        if (after > 160) {
            // The 190 is run as 160 and 30, so that the check between them can show that the
            // collapse has begun. 30 is inside the 70 the ears take to fold, so the new opening
            // meets them halfway.
            s.scheduler.advance(160);
            QVERIFY(!s.ui().showTimes());
        }
        s.scheduler.advance(after > 160 ? after - 160 : after);
        s.d().openPanel(false);
        // A second is longer than all the delays of the interrupted close, so a hide left waiting
        // on the scheduler would have struck by now.
        s.scheduler.advance(1000);
        QVERIFY(s.panelVisible());
        QVERIFY(s.ui().panelShown());
        QVERIFY(s.ui().expanded());
        QVERIFY(s.ui().showTimes());
        QVERIFY(s.capVisible());
    }

    void closingWithThePointerOnTheEarsKeepsThem()
    {
        Launched s;
        s.d().openPanel(false);
        s.scheduler.advance(200);
        // With the pointer resting on an ear the close takes away the panel alone: the ears, the
        // times and the notch window stay, as they would for a hover.
        s.pointer.moveTo(s.onEars());
        s.d().closePanel();
        s.scheduler.advance(1000);
        QVERIFY(!s.panelVisible());
        QVERIFY(s.ui().expanded());
        QVERIFY(s.ui().showTimes());
        QVERIFY(s.capVisible());
    }

    void twoTriggersInOneTurn_data()
    {
        QTest::addColumn<int>("opens");
        QTest::addColumn<bool>("toggleAfter");
        QTest::addColumn<bool>("open");
        QTest::newRow("two openings open once") << 2 << false << true;
        QTest::newRow("an opening and a toggle close again") << 1 << true << false;
    }
    void twoTriggersInOneTurn()
    {
        QFETCH(int, opens);
        QFETCH(bool, toggleAfter);
        QFETCH(bool, open);
        Launched s;
        // Nothing is run between the calls, so the ui still says closed when the second one comes.
        // It has to go by what is already wanted: a second opening adds nothing, and a toggle
        // closes.
        for (int i = 0; i < opens; ++i)
            s.d().openPanel(false);
        if (toggleAfter)
            s.d().togglePanel();
        s.scheduler.advance(1000);
        QCOMPARE(s.count(QStringLiteral("show Tavimore")), 1);
        QCOMPARE(s.count(QStringLiteral("show Tavimore notch")), 1);
        QCOMPARE(s.ui().panelShown(), open);
        QCOMPARE(s.panelVisible(), open);
    }

    void expandTwiceInOneTurnShowsOnce()
    {
        Launched s;
        s.d().expand();
        // The scheduler has not run since the first call, so the second must find the opening
        // already under way and not show the window again.
        s.d().expand();
        s.scheduler.advance(200);
        QCOMPARE(s.count(QStringLiteral("show Tavimore notch")), 1);
        QVERIFY(s.ui().showTimes());
    }

    void settingsOpensOrSwitches()
    {
        Launched s;
        s.d().openPanel(false);
        s.scheduler.advance(200);
        // The bus's word is acted on at the scheduler's next turn, not inside the call. As the
        // panel is already open, the view is switched and the window is not shown a second time.
        s.bus.sendSettings();
        QVERIFY(!s.ui().settingsShown());
        s.scheduler.advance(0);
        QVERIFY(s.ui().settingsShown());
        QCOMPARE(s.count(QStringLiteral("show Tavimore")), 1);
        s.bus.sendToggle();
        s.scheduler.advance(1000);
        QVERIFY(!s.panelVisible());
        // Closing also resets the choice, so the next plain opening starts at the ribbon.
        QVERIFY(!s.ui().settingsShown());
    }

    void toggleSignalOpensThenCloses()
    {
        Launched s;
        s.bus.sendToggle();
        // As with the settings signal, nothing moves before the scheduler runs.
        QVERIFY(!s.d().wantsPanel());
        s.scheduler.advance(200);
        QVERIFY(s.ui().panelShown());
        s.bus.sendToggle();
        s.scheduler.advance(200);
        QVERIFY(!s.panelVisible());
    }

    void outsideClickClosesWithoutGivingFocusBack()
    {
        Launched s;
        s.d().openPanel(false);
        s.scheduler.advance(200);
        s.clicks.press();
        s.scheduler.advance(0);
        QVERIFY(!s.d().wantsPanel());
        // The user has just clicked on something else, and handing the keyboard back to the
        // earlier window would take it from there. The saved focus is dropped instead.
        QCOMPARE(s.count(QStringLiteral("focus back")), 0);
        QCOMPARE(s.count(QStringLiteral("forget focus")), 1);
    }

    void clickOnOurOwnWindowIsNotOutside()
    {
        Launched s;
        s.d().openPanel(false);
        s.scheduler.advance(200);
        // press() carries no position, so the pointer's place decides. Launched leaves it far
        // away, which counts as outside; here it is moved onto the panel.
        s.pointer.moveTo(s.d().panel()->geometry().center());
        s.clicks.press();
        s.scheduler.advance(200);
        QVERIFY(s.d().wantsPanel());
        QVERIFY(s.panelVisible());
    }

    void closingTheWelcomeCardMarksItSeen_data()
    {
        QTest::addColumn<int>("shownFor");
        QTest::addColumn<bool>("escape");
        QTest::newRow("closed while it grows") << 200 << false;
        QTest::newRow("Escape once it is out") << 600 << true;
    }
    void closingTheWelcomeCardMarksItSeen()
    {
        QFETCH(int, shownFor);
        QFETCH(bool, escape);
        Launched s({.json = placesJson(false)});
        QVERIFY(!s.d().store().config().welcomed);
        // The card is due 1000 after the launch: at 999 nothing is wanted, and one more opens it.
        s.scheduler.advance(999);
        QVERIFY(!s.d().wantsPanel());
        s.scheduler.advance(1);
        QVERIFY(s.ui().welcomeShown());
        QVERIFY(s.d().wantsPanel());
        QCOMPARE(s.d().panelHost()->choice(), PanelHost::Choice::welcome);
        s.scheduler.advance(shownFor);
        if (escape)
            QVERIFY(s.key(Qt::Key_Escape));
        else
            s.d().closePanel();
        s.scheduler.advance(200);
        QVERIFY(!s.ui().welcomeShown());
        QVERIFY(s.d().store().config().welcomed);
        // The mark has to be in the file as well as in the store, because the next launch starts
        // from the file.
        QVERIFY(s.offline.configBytes().contains("\"welcomed\": true"));
    }

    void openingReadsAnOutsideEdit()
    {
        Launched s;
        const auto labels = [&] {
            QStringList out;
            for (const Place& place : s.d().store().config().places)
                out << place.label;
            return out;
        };
        QVERIFY(!labels().contains(QStringLiteral("Lagos")));
        // The file changes behind the running program's back. openPanel() reads it again before it
        // returns, so Lagos is there without running the scheduler.
        QVERIFY(s.offline.writeConfig(placesJson(true, QStringLiteral("system"), true, {QStringLiteral("Lagos")})));
        s.d().openPanel(false);
        QVERIFY(labels().contains(QStringLiteral("Lagos")));
    }

    // The display's own word (the last output turned off, which Qt does not tell) counts as a screen change,
    // alone or together with Qt's signals in the same turn: one close, then the notch measured again.
    void screenChangesCloseOnceAndMeasureAgain_data()
    {
        QTest::addColumn<bool>("withQt");
        QTest::addColumn<bool>("withDisplay");
        QTest::newRow("Qt's screen signals alone") << true << false;
        QTest::newRow("the display's word alone") << false << true;
        QTest::newRow("merged with Qt's screen signals") << true << true;
    }
    void screenChangesCloseOnceAndMeasureAgain()
    {
        QFETCH(bool, withQt);
        QFETCH(bool, withDisplay);
        Launched s;
        s.d().openPanel(false);
        s.scheduler.advance(200);
        QVERIFY(s.ui().panelShown());
        // A wrong width is planted, so that the 184 below can only come from a new measurement.
        s.ui().setNotchWidth(0);
        if (withDisplay)
            s.screens.change();
        if (withQt) {
            QScreen* screen = QGuiApplication::primaryScreen();
            emit screen->geometryChanged(screen->geometry());
            if (withDisplay)
                s.screens.change();
            emit qApp->primaryScreenChanged(screen);
        }
        // However many signals come in one turn, four in the merged row, they leave one piece of
        // work waiting. Until it runs the panel is still wanted.
        QCOMPARE(s.scheduler.pending(), 1);
        QVERIFY(s.d().wantsPanel());
        s.scheduler.advance(0);
        QVERIFY(!s.d().wantsPanel());
        QVERIFY(!s.ui().panelShown());
        QCOMPARE(s.count(QStringLiteral("focus back")), 1);
        QCOMPARE(s.ui().notchWidth(), 184.0);
        QCOMPARE(s.d().notch().width(), 184.0);
        s.scheduler.advance(1000);
        QVERIFY(!s.panelVisible());
        // Still one after every delay has passed: the close was not done twice.
        QCOMPARE(s.count(QStringLiteral("focus back")), 1);
    }

    void keysReachTheKeyMapOnlyWhileThePanelShows()
    {
        Launched s;
        // The start makes no native window for the panel; the first opening does, and its keys are heard.
        QVERIFY(!s.d().panel()->windowHandle());
        s.d().openPanel(false);
        s.scheduler.advance(200);
        s.d().closePanel();
        s.scheduler.advance(1000);
        QVERIFY(!s.panelVisible());
        // The right arrow proposes a time a step on, which only the key map does.
        QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
        // Whether the hidden window takes the event is left open; what matters is that it proposes
        // nothing.
        QVERIFY(!QCoreApplication::sendEvent(s.d().panel()->windowHandle(), &right) || !s.store().proposal());
        QVERIFY(!s.store().proposal());
        s.d().openPanel(false);
        s.scheduler.advance(200);
        QKeyEvent again(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
        QVERIFY(QCoreApplication::sendEvent(s.d().panel()->windowHandle(), &again));
        QVERIFY(s.store().proposal());
    }

    void doubleClickReachesTheGridMouseAsAPress()
    {
        Launched s;
        s.d().openPanel(false);
        s.scheduler.advance(200);
        QWindow* window = s.d().panel()->windowHandle();
        // 5.5 pitches from the grid's left edge is the middle of its sixth step.
        const QPointF at(Metrics::gridX + 5.5 * Metrics::pitch, Metrics::top + 10);
        QMouseEvent right(
            QEvent::MouseButtonPress, at, window->mapToGlobal(at), Qt::RightButton, Qt::RightButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window, &right);
        QVERIFY(!s.store().proposal());
        // Qt sends a double click in place of the second press, so a grid that listened to presses
        // alone would lose the second of two quick clicks.
        QMouseEvent dbl(
            QEvent::MouseButtonDblClick, at, window->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window, &dbl);
        QVERIFY(s.store().proposal());
    }

    void withoutACompositorTheWindowsAreOpaqueAndCut()
    {
        Launched s;
        // Set before the first opening, when the native window is made.
        s.windows.compositor = false;
        s.d().openPanel(false);
        s.scheduler.advance(200);
        QVERIFY(!s.d().panel()->translucent());
        QVERIFY(!s.d().cap()->translucent());
        // Without a compositor there is no see-through edge, so the shape has to be cut with a
        // mask. An empty mask would mean an uncut window.
        QVERIFY(!s.d().panel()->mask().isEmpty());
        QVERIFY(!s.d().cap()->mask().isEmpty());
        // The panel's rounded bottom corners are cut away.
        const QRect frame = s.d().panel()->rect();
        // right() and bottom() name the last pixel inside the frame, so this is the corner itself
        // and not a point beyond it.
        QVERIFY(!s.d().panel()->mask().contains(QPoint(frame.right(), frame.bottom())));
        QVERIFY(s.d().panel()->mask().contains(frame.center()));

        // A compositor that starts later is used at the next show, on a new native window.
        s.d().closePanel();
        s.scheduler.advance(1000);
        s.windows.compositor = true;
        s.d().openPanel(false);
        s.scheduler.advance(200);
        QVERIFY(s.d().panel()->translucent());
        QVERIFY(s.d().panel()->mask().isEmpty());
        // The new native window still brings its keys to the key map.
        QVERIFY(!s.store().proposal());
        QKeyEvent key(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
        QVERIFY(QCoreApplication::sendEvent(s.d().panel()->windowHandle(), &key));
        QVERIFY(s.store().proposal());
    }

    void panelFrame_data()
    {
        QTest::addColumn<QSize>("fit");
        QTest::addColumn<QRectF>("notch");
        QTest::addColumn<QRectF>("screen");
        QTest::addColumn<QRect>("frame");
        // The notch's middle is 548 + 92 = 640, and half of 600 to the left of it gives 340. The
        // top is the notch's bottom edge, 24.
        QTest::newRow("centred under the notch")
            << QSize(600, 300) << QRectF(548, 0, 184, 24) << QRectF(0, 0, 1280, 800) << QRect(340, 24, 600, 300);
        // Centring would give 550 - 598 = -48, and keeping 8 free on the right would ask for 1100
        // - 8 - 1196 = -104. Both margins cannot hold, so the left one does and the panel runs off
        // the right.
        QTest::newRow("wider than the screen: the left margin wins")
            << QSize(1196, 400) << QRectF(458, 0, 184, 24) << QRectF(0, 0, 1100, 800) << QRect(8, 24, 1196, 400);
        // Centring would give 3692 - 300 = 3392; the right margin pulls it back to 3232.
        QTest::newRow("notch at the far right stays 8 inside")
            << QSize(600, 300) << QRectF(3600, 0, 184, 24) << QRectF(1920, 0, 1920, 1080)
            << QRect(3840 - 8 - 600, 24, 600, 300);
        // Positions left of the primary screen are negative: the middle is -1000 + 92 = -908, less
        // 300 is -1208, well inside this screen's margins, so nothing is moved. A notch 30 high
        // puts the top at 30.
        QTest::newRow("second screen to the left") << QSize(600, 300) << QRectF(-1000, 0, 184, 30)
                                                   << QRectF(-1920, 0, 1920, 1080) << QRect(-1208, 30, 600, 300);
    }
    void panelFrame()
    {
        QFETCH(QSize, fit);
        QFETCH(QRectF, notch);
        QFETCH(QRectF, screen);
        QFETCH(QRect, frame);
        QCOMPARE(AppDelegate::panelFrame(fit, notch, screen), std::optional<QRect>(frame));
    }

    void noScreenNoPanel()
    {
        QCOMPARE(AppDelegate::panelFrame(QSize(600, 300), QRectF(), std::nullopt), std::optional<QRect>());
        // Before launch there is nothing to open: no stray window anywhere.
        Launched s;
        AppDelegate bare(s.offline.services(), s.platform());
        bare.openPanel(false);
        QVERIFY(!bare.wantsPanel());
        QVERIFY(!bare.layoutPanel());
    }

    // --- The wiring to the views and the desktop

    void typingATimeStartsWithTheDigitOnceAndKeepsTheField()
    {
        Launched s;
        QVERIFY(s.launched);
        s.open();
        QVERIFY(s.key(Qt::Key_7, QStringLiteral("7")));
        QCOMPARE(s.store().timeQuery(), std::optional<QString>(QStringLiteral("7")));
        s.scheduler.advance(100);
        QLineEdit* field = s.host()->ribbon()->bar()->field();
        QVERIFY(field->isVisible());
        QCOMPARE(s.d().panel()->focusWidget(), field);
        // The digit that opened the field is in it once, with the cursor behind it. A cursor at 0
        // or a selection would spoil what is typed next, and a digit delivered twice would read
        // 77.
        QCOMPARE(field->cursorPosition(), 1);
        // Still sent to the window and not to the field, so this also checks that the panel passes
        // keys on to its focused widget.
        s.typeText(QStringLiteral(":30pm"));
        QCOMPARE(field->text(), QStringLiteral("7:30pm"));
        QCOMPARE(s.store().timeQuery(), std::optional<QString>(QStringLiteral("7:30pm")));
    }

    void thePanelFollowsTheRibbonsHeight()
    {
        // A Saturday in both places: the fairest hour carries a weekend note, which typing has not.
        Launched s({.json = R"({"welcomed": true})", .now = QDateTime(QDate(2025, 1, 11), QTime(2, 0), Qt::UTC)});
        s.open();
        const int before = s.d().panel()->height();
        QVERIFY(s.key(Qt::Key_7, QStringLiteral("7")));
        s.scheduler.advance(100);
        // The window has to follow the host's size hint by itself; nothing in the test lays it out
        // again.
        QCOMPARE(s.d().panel()->height(), s.host()->sizeHint().height());
        QVERIFY(s.d().panel()->height() != before);
        // While a time is being typed Escape ends the typing, which brings back the note and the
        // first height. With no typing going on, the same key closes the panel, as the next test
        // shows.
        QVERIFY(s.key(Qt::Key_Escape));
        s.scheduler.advance(100);
        QCOMPARE(s.d().panel()->height(), before);
    }

    void escapeClosesAndTRelaysOut()
    {
        Launched s;
        s.open();
        const auto format = s.store().format();
        QVERIFY(s.key(Qt::Key_T, QStringLiteral("t")));
        QVERIFY(!(s.store().format() == format));
        // Once for the opening and at least once more for T: a new time format can change the
        // size, so the panel has to be placed again.
        QVERIFY(s.windows.log.count(QStringLiteral("place Tavimore")) >= 2);
        QVERIFY(s.key(Qt::Key_Escape));
        QVERIFY(!s.d().wantsPanel());
        s.scheduler.advance(200);
        QVERIFY(!s.d().panel()->isVisible());
    }

    void aPressOnTheGridProposes()
    {
        Launched s;
        s.open();
        QVERIFY(!s.store().proposal());
        s.press(QPointF(Metrics::gridX + 5.5 * Metrics::pitch, Metrics::top + 10));
        QVERIFY(s.store().proposal());
    }

    void copiesReachTheClipboardAndFlash()
    {
        Launched s;
        s.open();
        ProposalBar* bar = s.host()->ribbon()->bar();
        QVERIFY(bar->control(QStringLiteral("copy")));
        // The copy control is found by name inside the bar and has no widget of its own to click,
        // so the click goes to the bar at the control's centre.
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->centre(QStringLiteral("copy")));
        QVERIFY(s.clipboard.text);
        QVERIFY(s.store().flash());

        // Emptied, so that the text found next must come from the C key and not from the click
        // before.
        s.clipboard.text.reset();
        QVERIFY(s.key(Qt::Key_C, QStringLiteral("c")));
        QVERIFY(s.clipboard.text);
        QCOMPARE(s.store().flash(), std::optional<QString>(Copier::textMessage()));
        // The flash is taken down by the scheduler after flashTime and not by a further key.
        s.scheduler.advance(Copier::flashTime);
        QVERIFY(!s.store().flash());

        QVERIFY(s.key(Qt::Key_P, QStringLiteral("p")));
        QVERIFY(s.clipboard.png);
        const QImage picture = QImage::fromData(*s.clipboard.png, "PNG");
        QCOMPARE(picture.width(), 2392);
        QCOMPARE(s.store().flash(), std::optional<QString>(Copier::pictureMessage()));
    }

    void thePictureTakesThePanelsScheme()
    {
        // The fake desktop's scheme is light unless set, so a dark picture can only come from the
        // configured appearance.
        Launched s({.json = placesJson(true, QStringLiteral("dark"))});
        s.open();
        QVERIFY(s.key(Qt::Key_P, QStringLiteral("p")));
        const QImage picture = QImage::fromData(*s.clipboard.png, "PNG");
        // A dark panel gives a dark picture.
        QVERIFY(qGray(picture.pixel(picture.width() / 2, 4)) < 128);
    }

    void welcomeCardAfterASecondOnAFirstRunOnly_data()
    {
        QTest::addColumn<bool>("welcomed");
        QTest::newRow("first run") << false;
        QTest::newRow("later run") << true;
    }

    void welcomeCardAfterASecondOnAFirstRunOnly()
    {
        QFETCH(bool, welcomed);
        Launched s({.json = placesJson(welcomed)});
        s.scheduler.advance(999);
        QVERIFY(!s.ui().welcomeShown());
        s.scheduler.advance(1);
        QCOMPARE(s.ui().welcomeShown(), !welcomed);
        QCOMPARE(s.d().wantsPanel(), !welcomed);
        if (!welcomed) {
            // The type of the current view shows that the card itself is up, and not merely that
            // the panel opened.
            QVERIFY(qobject_cast<WelcomeView*>(s.host()->current()));
            QVERIFY(s.d().panel()->isVisible());
        }
    }

    void welcomeChoiceLeadsOnAndDoneReturnsToTheRibbon_data()
    {
        QTest::addColumn<bool>("choose");
        QTest::newRow("Choose my places") << true;
        QTest::newRow("Got it") << false;
    }

    void welcomeChoiceLeadsOnAndDoneReturnsToTheRibbon()
    {
        QFETCH(bool, choose);
        Launched s({.json = placesJson(false)});
        // 1000 until the card is due and 600 for it to grow, so the buttons are in place when
        // clicked.
        s.scheduler.advance(1600);
        auto* card = qobject_cast<WelcomeView*>(s.host()->current());
        QVERIFY(card);
        clickAt(card, choose ? card->choosePlacesCentre() : card->gotItCentre());
        // No event loop turns between these lines, so views set aside with deleteLater() are
        // deleted here by hand. card may be gone from now on and is not used again.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Either button marks the card as seen; they differ in the view that follows.
        QVERIFY(s.store().config().welcomed);
        QVERIFY(!s.ui().welcomeShown());
        QCOMPARE(s.ui().settingsShown(), choose);
        s.scheduler.advance(100);
        QVERIFY(s.d().panel()->isVisible());
        if (!choose) {
            QCOMPARE(s.host()->choice(), PanelHost::Choice::ribbon);
            return;
        }
        // Asked for afresh, because the host has put another view in the card's place.
        auto* settings = qobject_cast<SettingsView*>(s.host()->current());
        QVERIFY(settings);
        QSignalSpy done(settings, &SettingsView::done);
        settings->pressDone();
        QCOMPARE(done.count(), 1);
        // The settings view may go here in the same way as the card did, so its signal is counted
        // before this line.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(s.host()->choice(), PanelHost::Choice::ribbon);
        s.scheduler.advance(100);
        QVERIFY(s.d().wantsPanel());
        QVERIFY(s.d().panel()->isVisible());
    }

    void theSettingsViewUsesTheOneLookUpAndLoginItem()
    {
        Launched s;
        s.open(true);
        auto* settings = qobject_cast<SettingsView*>(s.host()->current());
        QVERIFY(settings);
        s.login.set(true);
        settings->setQuery(QStringLiteral("Zzyzx"));
        // The request stays pending in the delegate's own fake until it is answered, so a count of
        // 1 shows that the settings view asked that one and not a look-up of its own.
        settings->lookUp();
        QCOMPARE(s.cities.pending(), 1);
    }

    void theHotKeyToggles()
    {
        Launched s;
        // The launch grabs the chord under the number 1, and press(1) below speaks for that grab.
        QCOMPARE(s.hotkeys.grabs.value(1), HotkeyChord::superAltT());
        s.hotkeys.press(1);
        s.scheduler.advance(0);
        // The fake scheduler and Qt's own event queue both get a turn before the result is read.
        QCoreApplication::processEvents();
        QVERIFY(s.d().wantsPanel());
        s.scheduler.advance(600);
        s.hotkeys.press(1);
        QCoreApplication::processEvents();
        QVERIFY(!s.d().wantsPanel());
    }

    void appearanceChangesTheOpenPanelAtOnce()
    {
        Launched s({.json = placesJson(true, QStringLiteral("system"))});
        s.open();
        ShellWindow* panel = s.d().panel();
        QCOMPARE(colourScheme(panel), ColourScheme::light);
        s.colours.set(ColourScheme::dark);
        QCOMPARE(colourScheme(panel), ColourScheme::dark);
        s.store().setAppearance(QStringLiteral("light"));
        QCOMPARE(colourScheme(panel), ColourScheme::light);
        // The desktop is already dark, so it is set to light first to make the following dark a
        // real change. A panel with a fixed appearance must ignore both.
        s.colours.set(ColourScheme::light);
        s.colours.set(ColourScheme::dark);
        QCOMPARE(colourScheme(panel), ColourScheme::light);
        s.store().setAppearance(QStringLiteral("dark"));
        QCOMPARE(colourScheme(panel), ColourScheme::dark);
        s.store().setAppearance(QStringLiteral("system"));
        // Going back to "system" takes up the desktop's present scheme at once, without waiting
        // for its next change.
        QCOMPARE(colourScheme(panel), ColourScheme::dark);
        // The notch panel keeps to its own black.
        QCOMPARE(colourScheme(s.d().cap()), ColourScheme::light);
    }

    void theClickPlaysOnEachEarsOpening_data()
    {
        QTest::addColumn<bool>("clickSound");
        QTest::newRow("sound on") << true;
        QTest::newRow("sound off") << false;
    }

    void theClickPlaysOnEachEarsOpening()
    {
        QFETCH(bool, clickSound);
        Launched s({.json = placesJson(true, QStringLiteral("system"), clickSound)});
        for (int round = 0; round < 2; ++round) {
            s.pointer.moveTo(s.d().notch().center().toPoint());
            // The ears come out on the third tick, so four are enough; the forty further down
            // cover the eight it takes to fold them and leave time for the rest of the close.
            for (int i = 0; i < 4; ++i) {
                s.d().pollTick();
                s.scheduler.advance(HoverPoll::intervalMs);
            }
            QVERIFY(s.d().wantsEars());
            s.pointer.moveTo(QPoint(5, 500));
            for (int i = 0; i < 40; ++i) {
                s.d().pollTick();
                s.scheduler.advance(HoverPoll::intervalMs);
            }
            QVERIFY(!s.d().wantsEars());
        }
        // One click for each opening over two rounds, however many ticks the pointer rested there.
        QCOMPARE(s.click.plays(), clickSound ? 2 : 0);
    }

    void firstRunRegistersTheLoginItemOnce_data()
    {
        QTest::addColumn<bool>("welcomed");
        QTest::addColumn<QString>("running");
        QTest::addColumn<bool>("registered");
        // It takes both an unseen welcome card and a running path equal to the installed path
        // given in platform(); each of the other rows lacks one of the two.
        QTest::newRow("first run, installed") << false << QStringLiteral("/usr/bin/tavimore") << true;
        QTest::newRow("first run, from a build folder") << false << QStringLiteral("/home/me/build/tavimore") << false;
        QTest::newRow("later run") << true << QStringLiteral("/usr/bin/tavimore") << false;
    }

    void firstRunRegistersTheLoginItemOnce()
    {
        QFETCH(bool, welcomed);
        QFETCH(QString, running);
        QFETCH(bool, registered);
        Launched s({.json = placesJson(welcomed), .running = running});
        s.scheduler.advance(3000);
        // sets() counts the calls, so a second registration would show even though enabled() would
        // look the same.
        QCOMPARE(s.login.sets(), registered ? 1 : 0);
        QCOMPARE(s.login.enabled(), registered);
    }

    void updatesCloseThePanelAndCheck()
    {
        Launched s;
        QVERIFY(s.updater);
        QVERIFY(s.updater->delegate());
        s.open();
        QVERIFY(s.key(Qt::Key_U, QStringLiteral("u")));
        // The key closes the panel and starts the check in one go, so both are read without
        // running the scheduler.
        QVERIFY(!s.d().wantsPanel());
        QCOMPARE(s.updater->checks(), 1);
    }

    void quittingHandsTheKeyboardBackFirst_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<bool>("open");
        QTest::newRow("Quit in the settings") << "settings" << true;
        QTest::newRow("Ctrl+Q in the ribbon") << "ctrl+q" << true;
        QTest::newRow("Quit in the notch's menu") << "menu" << true;
        QTest::newRow("Quit in the notch's menu, the panel closed") << "menu" << false;
    }
    void quittingHandsTheKeyboardBackFirst()
    {
        QFETCH(QString, way);
        QFETCH(bool, open);
        Launched s;
        if (open)
            s.open(way == u"settings");
        // Cleared after the opening, so that the comparison at the end sees only what quitting
        // did.
        s.windows.log.clear();
        // A quit does nothing before the event loop runs, so the action waits in a zero timer
        // until exec() has started.
        QTimer::singleShot(0, [&] {
            if (way == u"settings") {
                auto* quit = s.host()->current()->findChild<PlainButton*>(QStringLiteral("quit"));
                QVERIFY(quit);
                QTest::mouseClick(quit, Qt::LeftButton, {}, quit->rect().center());
            } else if (way == u"ctrl+q") {
                // "\x11" is the control character that Ctrl+Q sends as its text.
                QVERIFY(s.key(Qt::Key_Q, QStringLiteral("\x11"), Qt::ControlModifier));
            } else {
                auto* notch = s.d().cap()->findChild<NotchView*>();
                QVERIFY(notch);
                // Quit is the last entry of the notch's menu, and a new entry added after it would
                // be triggered here instead.
                notch->menu()->actions().constLast()->trigger();
            }
        });
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(1); });
        guard.start(5000);
        // The quit ends the loop; the guard's status says it never came.
        QCOMPARE(QCoreApplication::exec(), 0);
        // An open panel gives the keyboard back once and makes no other window call. A closed one
        // holds no keyboard, so the log stays empty.
        QCOMPARE(s.windows.log, open ? QStringList{QStringLiteral("focus back")} : QStringList());
    }

    // --- Snapshot launches, last: the first sets the process-wide snapshot mode for good, and a store in
    // snapshot mode writes nothing.

    void snapshotLaunchDrawsAndIsDone_data()
    {
        QTest::addColumn<QString>("name");
        // Qt Test runs the slots in the order they are declared, which is what keeps these rows
        // behind the tests that need a store that writes.
        for (const char* name : {"TAVIMORE_SNAPSHOT", "TAVIMORE_NOTCH", "TAVIMORE_SETTINGS", "TAVIMORE_WELCOME"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void snapshotLaunchDrawsAndIsDone()
    {
        QFETCH(QString, name);
        Fakes f;
        AppDelegate delegate(f.offline.services(), f.platform());
        QProcessEnvironment env;
        env.insert(name, QString());
        const QStringList before = files(f.offline.path());
        // True means that the picture is drawn and there is no event loop to run.
        QVERIFY(delegate.applicationDidFinishLaunching(env));
        QVERIFY(snapshotMode());
        QVERIFY(delegate.ui().expanded());
        QVERIFY(delegate.ui().panelShown());
        // No window stays behind, shown or not.
        QCOMPARE(QApplication::topLevelWidgets().size(), 0);
        // The same list before and after: the launch neither wrote a configuration nor left a file
        // behind.
        QCOMPARE(files(f.offline.path()), before);
    }

    void notchPictureOfTheMeasuredNotch()
    {
        Fakes f;
        AppDelegate delegate(f.offline.services(), f.platform());
        QProcessEnvironment env;
        const QString path = f.offline.path() + QStringLiteral("/notch.png");
        env.insert(QStringLiteral("TAVIMORE_NOTCH"), path);
        QVERIFY(delegate.applicationDidFinishLaunching(env));
        const QImage image(path, "PNG");
        // The picture is 60 larger than the notch window each way, at two pixels to the point. A
        // width of 382 and a notch 24 high give 442 by 84, so 884 by 168 pixels.
        const QSize expected = QSize(int(delegate.ui().windowWidth()) + 60, int(delegate.notch().height()) + 60) * 2;
        QCOMPARE(image.size(), expected);
    }
};

TAVIMORE_TEST_MAIN(QApplication, AppDelegateTest)
#include "AppDelegateTest.moc"
