/*
 * Drives a launched AppDelegate through hovering, opening, closing, bus signals, clicks and screen
 * changes, and checks the state it ends in. A Shell writes a places file, builds the delegate on
 * fakes and launches it; a test then moves the pointer, sends a signal or calls the delegate, and
 * steps time with the fake scheduler. Delayed work waits until the scheduler is advanced:
 * advance(0) runs what is due now, larger steps pass the delays. Results are read from the NotchUI
 * flags, the Store, the windows' visibility and the fake window system's log. A few tests call
 * static functions and need no launch.
 */
#include "TestEnvironment.h"

#include "look/Metrics.h"
#include "places/CityLookUp.h"
#include "places/Holidays.h"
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
#include "platform/WindowSystem.h"
#include "ribbon/RibbonPanel.h"
#include "shell/AppDelegate.h"
#include "shell/NotchView.h"
#include "shell/PanelHost.h"
#include "shell/ShellWindow.h"

#include <QApplication>
#include <QKeyEvent>
#include <QSaveFile>
#include <QScreen>
#include <QTemporaryDir>
#include <QWindow>

namespace {
// Builds the places file as text: two fixed places, then one for each extra label. A label fills
// both the name and the zone, so "Lagos" gives the zone "Africa/Lagos". It must therefore be the
// city part of an existing Africa zone, and it goes in unescaped, so it may hold no quote or
// backslash.
QByteArray placesJson(bool welcomed, const QStringList& extra = {})
{
    QByteArray places = R"({"home": true, "label": "London", "short": "LON", "zone": "Europe/London"},
        {"label": "Tokyo", "short": "TYO", "zone": "Asia/Tokyo"})";
    for (const QString& label : extra)
        places += QStringLiteral(R"(, {"label": "%1", "short": "LOS", "zone": "Africa/%1"})").arg(label).toUtf8();
    return R"({"homeZones": ["Europe/London"], "places": [)" + places + R"(], "welcomed": )"
        + (welcomed ? "true" : "false") + "}";
}

// The delegate launched on fakes of everything outside: a pointer the test moves, time the test runs
// forward, a bus and a click monitor the test speaks for.
struct Shell {
    // Writes the places file before the delegate gets its ConfigFile, so the launch starts from
    // known places. With welcomed false the delegate later opens the welcome card by itself, which
    // would disturb a test about anything else; hence the default.
    explicit Shell(bool welcomed = true)
    {
        write(placesJson(welcomed));
        delegate = std::make_unique<AppDelegate>(
            Store::Services{clock, zone, holidays, ConfigFile(configPath(), QString())}, platform(windows, bus));
        // Parked far from the notch before launch, so that polls leave the ears folded until a
        // test moves the pointer.
        pointer.moveTo(QPoint(5, 500));
        // The call returns true when this copy should leave, so the result is negated.
        launched = !delegate->applicationDidFinishLaunching(QProcessEnvironment());
    }

    QString configPath() const { return dir.filePath(QStringLiteral("Tavimore/places.json")); }
    // Replaces the file as a whole on commit, as another program saving it would. A failed QVERIFY
    // here marks the test as failed but returns only from this helper, not from the test that
    // called it.
    void write(const QByteArray& bytes) const
    {
        QDir().mkpath(dir.filePath(QStringLiteral("Tavimore")));
        QSaveFile file(configPath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        QVERIFY(file.commit());
    }

    AppDelegate& d() { return *delegate; }
    NotchUI& ui() { return delegate->ui(); }
    Store& store() { return delegate->store(); }
    bool panelVisible() { return delegate->panel()->isVisible(); }
    bool capVisible() { return delegate->cap()->isVisible(); }
    // Counts whole log entries, so "show Tavimore" does not also count "show Tavimore notch".
    int count(const QString& entry) const { return int(windows.log.count(entry)); }
    QPoint onNotch() const { return delegate->notch().center().toPoint(); }
    // Forty pixels left of the notch: beside the notch itself, but on the left ear while the ears
    // are open.
    QPoint onEars() const { return QPoint(int(delegate->notch().left()) - 40, 5); }

    // Polls first and moves time afterwards, so the third poll of tick(3) happens two intervals
    // after the first. The poll is called by hand because it is not a scheduler task: an idle
    // shell has none pending.
    void tick(int times = 1)
    {
        for (int i = 0; i < times; ++i) {
            delegate->pollTick();
            scheduler.advance(HoverPoll::intervalMs);
        }
    }

    // The order of these members matters. The initialiser of holidays uses dir and clock, so both
    // come before it, and delegate comes after the fakes it is given, so that it is destroyed
    // before them.
    QTemporaryDir dir;
    FakeClock clock{QDateTime(QDate(2025, 1, 7), QTime(15, 0), Qt::UTC)};
    FakeSystemZone zone{QStringLiteral("Europe/London")};
    // The lambda runs at once, while the Shell is being constructed, and returns a finished Setup
    // that points at this Shell's own clock and temporary folder.
    Holidays holidays{[this] {
        Holidays::Setup setup;
        setup.folder = dir.filePath(QStringLiteral("Holidays"));
        setup.clock = &clock;
        setup.snapshot = [] { return true; };
        return setup;
    }()};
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
    std::unique_ptr<AppDelegate> delegate;

    // The window system and the bus are parameters so that a second delegate can share the other
    // fakes and still have a log and a bus name of its own.
    AppDelegate::Platform platform(WindowSystem& windowSystem, SessionBus& sessionBus)
    {
        return {scheduler, pointer, windowSystem, clicks, sessionBus, screens, clipboard, hotkeys, click, colours,
            login, cities, {}, QStringLiteral("/tmp/tavimore"), QStringLiteral("/usr/bin/tavimore")};
    }
    bool launched = false;
};
} // namespace

// Tests share no state: a test that needs a delegate builds its own Shell, with its own folder,
// clock and log. A slot whose name ends in _data fills the table for the slot of the same name,
// which then runs once for each row.
class ShellTest : public QObject {
    Q_OBJECT

private slots:
    void launchBuildsTwoHiddenWindowsAndTakesTheName()
    {
        Shell s;
        QVERIFY(s.launched);
        QVERIFY(s.bus.claimed);
        QCOMPARE(s.d().cap()->windowTitle(), QStringLiteral("Tavimore notch"));
        QCOMPARE(s.d().panel()->windowTitle(), QStringLiteral("Tavimore"));
        // The two windows differ here: the notch window refuses the keyboard focus, while the
        // panel must be able to take it for its keys. Both bypass the window manager.
        QVERIFY(s.d().cap()->windowFlags() & Qt::WindowDoesNotAcceptFocus);
        QVERIFY(s.d().cap()->windowFlags() & Qt::X11BypassWindowManagerHint);
        QVERIFY(s.d().panel()->windowFlags() & Qt::X11BypassWindowManagerHint);
        QVERIFY(!(s.d().panel()->windowFlags() & Qt::WindowDoesNotAcceptFocus));
        QVERIFY(!s.capVisible());
        QVERIFY(!s.panelVisible());
    }

    void thePanelsViewsAreMadeWhenFirstShown()
    {
        Shell s;
        // The host exists from launch on, but holds no view until the panel opens.
        PanelHost* host = s.d().panelHost();
        QVERIFY(!host->realised());
        QVERIFY(!host->current());
        QVERIFY(!host->ribbon());
        // Choosing the settings view while closed still makes nothing.
        s.ui().setSettingsShown(true);
        // Switched back so that the opening below chooses the ribbon.
        s.ui().setSettingsShown(false);
        QVERIFY(!host->ribbon());
        s.d().openPanel(false);
        QVERIFY(host->ribbon());
        // The cast gives both sides the same pointer type, which QCOMPARE requires.
        QCOMPARE(host->current(), static_cast<QWidget*>(host->ribbon()));
        QVERIFY(!host->sizeHint().isEmpty());
        s.d().closePanel();
        // Longer than the 160 ms within which openingAndClosing expects the window to be hidden.
        s.scheduler.advance(200);
        QVERIFY(!s.panelVisible());
        // The view stays made: the next opening is no slower than this one.
        QVERIFY(host->ribbon());
    }

    // The second delegate sees a bus whose name another copy holds. It must tell its caller to
    // leave before it makes a window or claims the name.
    void secondCopyLeavesBeforeAnyWindow()
    {
        Shell s;
        FakeSessionBus taken;
        taken.other = true;
        // A separate window system keeps the second delegate's calls out of the first one's log.
        FakeWindowSystem windows;
        AppDelegate second(Store::Services{s.clock, s.zone, s.holidays, ConfigFile(s.configPath(), QString())},
            s.platform(windows, taken));
        QVERIFY(second.applicationDidFinishLaunching(QProcessEnvironment()));
        QVERIFY(!second.cap());
        QVERIFY(!second.panel());
        QVERIFY(!taken.claimed);
    }

    void restingOnTheNotchOpensTheEarsAndLeavingFoldsThem()
    {
        Shell s;
        s.pointer.moveTo(s.onNotch());
        // Three polls with the pointer resting on the notch are enough to open the ears.
        s.tick(3);
        QVERIFY(s.d().wantsEars());
        QVERIFY(s.capVisible());
        QCOMPARE(s.d().cap()->geometry().width(), int(s.ui().windowWidth()));
        QCOMPARE(s.d().cap()->geometry().top(), int(s.d().notch().top()));
        // The notch window is shown at once, but the unfolding and the times arrive through the
        // scheduler.
        s.scheduler.advance(100);
        QVERIFY(s.ui().expanded());
        QVERIFY(s.ui().showTimes());
        QVERIFY(!s.ui().panelShown());

        s.pointer.moveTo(QPoint(5, 500));
        // Leaving has a grace period: seven polls away from the notch change nothing, the eighth
        // starts the fold. A short slip of the pointer therefore does not close the ears.
        s.tick(7);
        QVERIFY(s.ui().expanded());
        s.tick(1);
        QVERIFY(!s.d().wantsEars());
        QVERIFY(!s.ui().showTimes());
        // The fold runs in order: the times go first, then the ears, and the window last. The
        // window has to outlast the ears, or the fold would be cut off in the middle.
        s.scheduler.advance(70);
        QVERIFY(!s.ui().expanded());
        QVERIFY(s.capVisible());
        s.scheduler.advance(500);
        QVERIFY(!s.capVisible());
    }

    void idlePollOnlyReadsThePointer()
    {
        Shell s;
        // A copy of the log taken after launch, so that only the calls made by the polls could
        // make a difference.
        const QStringList before = s.windows.log;
        const int reads = s.pointer.reads();
        s.tick(50);
        // One read for each poll, no window call and no task left behind, which keeps a poll that
        // runs all day cheap.
        QCOMPARE(s.pointer.reads() - reads, 50);
        QCOMPARE(s.windows.log, before);
        QCOMPARE(s.scheduler.pending(), 0);
    }

    void openingAndClosing()
    {
        Shell s;
        s.d().togglePanel();
        QVERIFY(s.d().wantsPanel());
        QVERIFY(s.panelVisible());
        QVERIFY(s.capVisible());
        // The window is up, but its contents count as shown only from the next scheduler turn.
        QVERIFY(!s.ui().panelShown());
        // The notch stays above the panel: it is raised after the panel is shown.
        QVERIFY(s.windows.log.lastIndexOf(QStringLiteral("raise Tavimore notch"))
            > s.windows.log.lastIndexOf(QStringLiteral("show Tavimore")));
        // Opening notes who had the focus once and activates the panel once; closing below gives
        // the focus back once.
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

        // Closing gives up the wish, the shown flag and the focus at once, while the window stays
        // visible until its closing delay has passed.
        s.d().togglePanel();
        QVERIFY(!s.d().wantsPanel());
        QVERIFY(!s.ui().panelShown());
        QCOMPARE(s.count(QStringLiteral("focus back")), 1);
        QVERIFY(s.panelVisible());
        // At 160 ms the panel window and the times are gone, by 230 ms the ears have folded, and
        // by 730 ms the notch window is hidden too.
        s.scheduler.advance(160);
        QVERIFY(!s.panelVisible());
        QVERIFY(!s.ui().showTimes());
        s.scheduler.advance(70);
        QVERIFY(!s.ui().expanded());
        s.scheduler.advance(500);
        QVERIFY(!s.capVisible());
    }

    void reopeningWithinTheCloseKeepsThePanel()
    {
        Shell s;
        s.d().openPanel(false);
        s.scheduler.advance(200);
        s.d().closePanel();
        // At 100 ms the close has not yet hidden the window, whose hiding is due by 160 ms.
        s.scheduler.advance(100);
        s.d().openPanel(false);
        // Long enough to pass every deadline of the abandoned close, so a hide left over from it
        // would show here.
        s.scheduler.advance(1000);
        QVERIFY(s.panelVisible());
        QVERIFY(s.ui().panelShown());
        QVERIFY(s.ui().expanded());
        QVERIFY(s.ui().showTimes());
        QVERIFY(s.capVisible());
    }

    // The close's collapse had begun: the ears were folding and the notch window was due to go.
    void reopeningWithinTheFoldMakesTheEarsWhole()
    {
        Shell s;
        s.d().openPanel(false);
        s.scheduler.advance(200);
        s.d().closePanel();
        s.scheduler.advance(160);
        QVERIFY(!s.ui().showTimes());
        // 190 ms into the close: past the hiding of the panel at 160, but before the end of the
        // fold at 230.
        s.scheduler.advance(30);
        s.d().openPanel(false);
        s.scheduler.advance(1000);
        QVERIFY(s.ui().panelShown());
        QVERIFY(s.ui().expanded());
        QVERIFY(s.ui().showTimes());
        QVERIFY(s.capVisible());
        QVERIFY(s.panelVisible());
    }

    void closingWithThePointerOnTheEarsKeepsThem()
    {
        Shell s;
        s.d().openPanel(false);
        s.scheduler.advance(200);
        // The pointer moves before the close, and no poll runs in this test, so the close itself
        // has to notice that the pointer is on the ears.
        s.pointer.moveTo(s.onEars());
        s.d().closePanel();
        s.scheduler.advance(1000);
        QVERIFY(!s.panelVisible());
        QVERIFY(s.ui().expanded());
        QVERIFY(s.ui().showTimes());
        QVERIFY(s.capVisible());
    }

    // Each row makes its calls without advancing the scheduler between them, so the second call
    // meets a panel that is wanted but not yet marked as shown.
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
        Shell s;
        for (int i = 0; i < opens; ++i)
            s.d().openPanel(false);
        if (toggleAfter)
            s.d().togglePanel();
        s.scheduler.advance(1000);
        // One show for each window in both rows. A toggle right after an opening still closes,
        // although panelShown is false at that moment.
        QCOMPARE(s.count(QStringLiteral("show Tavimore")), 1);
        QCOMPARE(s.count(QStringLiteral("show Tavimore notch")), 1);
        QCOMPARE(s.ui().panelShown(), open);
        QCOMPARE(s.panelVisible(), open);
    }

    // The second call must find the first one's work under way and add no second show.
    void expandTwiceInOneTurnShowsOnce()
    {
        Shell s;
        s.d().expand();
        s.d().expand();
        s.scheduler.advance(200);
        QCOMPARE(s.count(QStringLiteral("show Tavimore notch")), 1);
        QVERIFY(s.ui().showTimes());
    }

    void settingsOpensOrSwitches()
    {
        Shell s;
        s.d().openPanel(false);
        s.scheduler.advance(200);
        // A bus signal is acted on in the next scheduler turn, so the flag is still false right
        // after the send.
        s.bus.sendSettings();
        QVERIFY(!s.ui().settingsShown());
        s.scheduler.advance(0);
        QVERIFY(s.ui().settingsShown());
        // The open panel switches its view in place: the window is not shown a second time.
        QCOMPARE(s.count(QStringLiteral("show Tavimore")), 1);
        s.bus.sendToggle();
        s.scheduler.advance(1000);
        QVERIFY(!s.panelVisible());
        // Closing also resets the view, so the next opening starts with the ribbon again.
        QVERIFY(!s.ui().settingsShown());
    }

    void toggleSignalOpensThenCloses()
    {
        Shell s;
        s.bus.sendToggle();
        QVERIFY(!s.d().wantsPanel());
        s.scheduler.advance(200);
        QVERIFY(s.ui().panelShown());
        s.bus.sendToggle();
        // Covers both the turn that receives the signal and the delay before the window hides.
        s.scheduler.advance(200);
        QVERIFY(!s.panelVisible());
    }

    void outsideClickClosesWithoutGivingFocusBack()
    {
        Shell s;
        s.d().openPanel(false);
        s.scheduler.advance(200);
        // The pointer still rests where the Shell parked it, outside both windows. The saved focus
        // is dropped, since giving it back could take the focus from the window just clicked.
        s.clicks.press();
        s.scheduler.advance(0);
        QVERIFY(!s.d().wantsPanel());
        QCOMPARE(s.count(QStringLiteral("focus back")), 0);
        QCOMPARE(s.count(QStringLiteral("forget focus")), 1);
    }

    void clickOnOurOwnWindowIsNotOutside()
    {
        Shell s;
        s.d().openPanel(false);
        s.scheduler.advance(200);
        // The press carries no position, so where it happened can only be learnt from the pointer;
        // moving that into the panel makes the click ours.
        s.pointer.moveTo(s.d().panel()->geometry().center());
        s.clicks.press();
        s.scheduler.advance(200);
        QVERIFY(s.d().wantsPanel());
        QVERIFY(s.panelVisible());
    }

    void closingTheWelcomeCardMarksItSeen()
    {
        Shell s(false);
        QVERIFY(!s.d().store().config().welcomed);
        // The card is due at exactly 1000 ms after launch: still closed at 999, open one
        // millisecond later.
        s.scheduler.advance(999);
        QVERIFY(!s.d().wantsPanel());
        s.scheduler.advance(1);
        QVERIFY(s.ui().welcomeShown());
        QVERIFY(s.d().wantsPanel());
        QCOMPARE(s.d().panelHost()->choice(), PanelHost::Choice::welcome);
        s.scheduler.advance(200);
        s.d().closePanel();
        s.scheduler.advance(200);
        QVERIFY(!s.ui().welcomeShown());
        QVERIFY(s.d().store().config().welcomed);
        QFile file(s.configPath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The file began with false here, so this text proves that closing saved the change. The
        // match includes the single space after the colon.
        QVERIFY(file.readAll().contains("\"welcomed\": true"));
    }

    void openingReadsAnOutsideEdit()
    {
        Shell s;
        // Reads the store again on each call, so the same lambda serves before and after the edit.
        const auto labels = [&] {
            QStringList out;
            for (const Place& place : s.d().store().config().places)
                out << place.label;
            return out;
        };
        QVERIFY(!labels().contains(QStringLiteral("Lagos")));
        s.write(placesJson(true, {QStringLiteral("Lagos")}));
        s.d().openPanel(false);
        // No time is advanced: the file is read within the opening call itself.
        QVERIFY(labels().contains(QStringLiteral("Lagos")));
    }

    void screenChangesCloseOnceAndMeasureAgain()
    {
        Shell s;
        s.d().openPanel(false);
        s.scheduler.advance(200);
        QScreen* screen = QGuiApplication::primaryScreen();
        emit screen->geometryChanged(screen->geometry());
        emit qApp->primaryScreenChanged(screen);
        // Two signals in one turn leave a single task waiting, so the panel closes once and the
        // notch is measured once.
        QCOMPARE(s.scheduler.pending(), 1);
        s.scheduler.advance(0);
        QVERIFY(!s.d().wantsPanel());
        QCOMPARE(s.d().notch().width(), 184.0);
    }

    // The display's own word (the last output turned off, which Qt does not tell) counts as a screen change,
    // alone or together with Qt's signals in the same turn: one close, then the notch measured again.
    void displayChangesCloseOnceAndMeasureAgain_data()
    {
        QTest::addColumn<bool>("withQt");
        QTest::newRow("the display's word alone") << false;
        QTest::newRow("merged with Qt's screen signals") << true;
    }
    void displayChangesCloseOnceAndMeasureAgain()
    {
        QFETCH(bool, withQt);
        Shell s;
        s.d().openPanel(false);
        s.scheduler.advance(200);
        QVERIFY(s.ui().panelShown());
        // A wrong width, put in on purpose: the 184 found later can then only come from a new
        // measurement.
        s.ui().setNotchWidth(0);
        s.screens.change();
        if (withQt) {
            QScreen* screen = QGuiApplication::primaryScreen();
            emit screen->geometryChanged(screen->geometry());
            s.screens.change();
            emit qApp->primaryScreenChanged(screen);
        }
        QCOMPARE(s.scheduler.pending(), 1);
        // Nothing has closed yet; the change is handled in the turn that the next line runs.
        QVERIFY(s.d().wantsPanel());
        s.scheduler.advance(0);
        QVERIFY(!s.d().wantsPanel());
        QVERIFY(!s.ui().panelShown());
        QCOMPARE(s.count(QStringLiteral("focus back")), 1);
        QCOMPARE(s.ui().notchWidth(), 184.0);
        s.scheduler.advance(1000);
        QVERIFY(!s.panelVisible());
        // Still one after a long wait, so no second close was queued behind the first.
        QCOMPARE(s.count(QStringLiteral("focus back")), 1);
    }

    void keysReachTheKeyMapOnlyWhileThePanelShows()
    {
        Shell s;
        // The right arrow proposes a time a step on, which only the key map does.
        QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
        // The event goes to the native window, where the key map listens. While the panel is
        // hidden, the arrow may be accepted or not, but it must propose nothing.
        QVERIFY(!QCoreApplication::sendEvent(s.d().panel()->windowHandle(), &right) || !s.store().proposal());
        QVERIFY(!s.store().proposal());
        s.d().openPanel(false);
        s.scheduler.advance(200);
        // A new event object, because the first one may carry an accepted flag from its delivery.
        QKeyEvent again(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
        QVERIFY(QCoreApplication::sendEvent(s.d().panel()->windowHandle(), &again));
        QVERIFY(s.store().proposal());
    }

    void doubleClickReachesTheGridMouseAsAPress()
    {
        Shell s;
        s.d().openPanel(false);
        s.scheduler.advance(200);
        QWindow* window = s.d().panel()->windowHandle();
        // Half a pitch past the fifth step from the grid's left edge, so the point lies in the
        // middle of a step and not on a boundary.
        const QPointF at(Metrics::gridX + 5.5 * Metrics::pitch, Metrics::top + 10);
        QMouseEvent right(
            QEvent::MouseButtonPress, at, window->mapToGlobal(at), Qt::RightButton, Qt::RightButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window, &right);
        // The right button proposes nothing, so the proposal found below comes from the left
        // double click.
        QVERIFY(!s.store().proposal());
        QMouseEvent dbl(
            QEvent::MouseButtonDblClick, at, window->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window, &dbl);
        QVERIFY(s.store().proposal());
    }

    void withoutACompositorTheWindowsAreOpaqueAndCut()
    {
        Shell s;
        // Changed after launch and before the first opening, so the delegate has to ask about the
        // compositor when it shows its windows.
        s.windows.compositor = false;
        s.d().openPanel(false);
        s.scheduler.advance(200);
        QVERIFY(!s.d().panel()->translucent());
        QVERIFY(!s.d().cap()->translucent());
        QVERIFY(!s.d().panel()->mask().isEmpty());
        QVERIFY(!s.d().cap()->mask().isEmpty());
        // The panel's rounded bottom corners are cut away.
        const QRect frame = s.d().panel()->rect();
        // QRect's right and bottom are the last pixels inside, so this is the outermost corner
        // pixel of the panel.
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
        // The notch's centre is 548 + 92 = 640, and half the width is 300, so the panel starts at
        // 340; its top is the notch's bottom edge, 24.
        QTest::newRow("centred under the notch")
            << QSize(600, 300) << QRectF(548, 0, 184, 24) << QRectF(0, 0, 1280, 800) << QRect(340, 24, 600, 300);
        // Centring gives 550 − 598 = −48, and keeping 8 free on the right would give −104. Both
        // break the left margin, so x is 8 and the panel runs off the right side.
        QTest::newRow("wider than the screen: the left margin wins")
            << QSize(1196, 400) << QRectF(458, 0, 184, 24) << QRectF(0, 0, 1100, 800) << QRect(8, 24, 1196, 400);
        // Centring gives 3692 − 300 = 3392, which would end at 3992. The last permitted end is
        // 3840 − 8 = 3832, so x becomes 3232.
        QTest::newRow("notch at the far right stays 8 inside")
            << QSize(600, 300) << QRectF(3600, 0, 184, 24) << QRectF(1920, 0, 1920, 1080)
            << QRect(3840 - 8 - 600, 24, 600, 300);
        // The centre is −1000 + 92 = −908, so x is −1208. Negative coordinates are ordinary here:
        // limits are taken from the screen's own edges, not from zero.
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
        Shell s;
        // Built but never launched, so it has no windows; the calls below must return without
        // making or wanting any.
        AppDelegate bare(Store::Services{s.clock, s.zone, s.holidays, ConfigFile(s.configPath(), QString())},
            s.platform(s.windows, s.bus));
        bare.openPanel(false);
        QVERIFY(!bare.wantsPanel());
        QVERIFY(!bare.layoutPanel());
    }

    void hostShowsNothingUntilGivenFactories()
    {
        Shell s;
        // The delegate's own host has both views; a host of its own has none until given them.
        PanelHost own(s.store(), s.ui(), [] {});
        PanelHost* host = &own;
        QCOMPARE(host->choice(), PanelHost::Choice::ribbon);
        s.ui().setSettingsShown(true);
        QCOMPARE(host->choice(), PanelHost::Choice::settings);
        QCOMPARE(host->sizeHint(), QSize(0, 0));
        // Settings stays switched on, so this shows that the welcome card wins over the settings,
        // which win over the ribbon.
        s.ui().setWelcomeShown(true);
        QCOMPARE(host->choice(), PanelHost::Choice::welcome);

        std::function<void(bool)> done;
        // The factory hands its callback out to the test, which can then finish the card as its
        // button would. By the time sizeHint returns, the card has been made.
        host->setWelcomeFactory([&](QWidget* parent, std::function<void(bool)> onDone) {
            done = std::move(onDone);
            auto* card = new QWidget(parent);
            card->setFixedSize(400, 200);
            return card;
        });
        QCOMPARE(host->sizeHint(), QSize(400, 200));
        // Finishing the card records the welcome in the store and clears its flag, while the
        // settings flag set earlier stays on.
        done(true);
        QVERIFY(s.d().store().config().welcomed);
        QVERIFY(!s.ui().welcomeShown());
        QVERIFY(s.ui().settingsShown());
        s.ui().setSettingsShown(false);
        QCOMPARE(host->current(), static_cast<QWidget*>(host->ribbon()));
    }

    void presentationGrowsOutOfTheNotch()
    {
        // The argument runs from 0, hidden, to 1, fully shown. At 0 the panel is 94% wide, 80%
        // high, transparent and 8 higher, so it seems to come out of the notch. The extra brackets
        // keep the macro from splitting the braces at their commas.
        QCOMPARE(PanelHost::presentation(1), (PanelHost::Presentation{1, 1, 1, 0}));
        const PanelHost::Presentation hidden = PanelHost::presentation(0);
        QCOMPARE(hidden.scaleX, 0.94);
        QCOMPARE(hidden.scaleY, 0.8);
        QCOMPARE(hidden.opacity, 0.0);
        QCOMPARE(hidden.offsetY, -8.0);
    }
};

// The class is declared in a source file, so its moc file has to be included after it.
TAVIMORE_TEST_MAIN(QApplication, ShellTest)
#include "ShellTest.moc"
