/*
 * Launches the whole shell through AppDelegate on fakes of the desktop's services and checks that
 * what goes in at one end comes out at the other: a key press in the store, a copy on the
 * clipboard, a quit as the focus handed back. Wired writes a places.json into a temporary folder
 * before it builds and launches the delegate, which reads its settings from there. The tests then
 * send events to the panel's window and move time on through the fake scheduler. Work that Qt
 * itself queues, such as deferred deletes, still needs the real event loop, so some tests have to
 * drive both.
 */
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
#include "places/Holidays.h"
#include "platform/ColourScheme.h"
#include "platform/Hotkey.h"
#include "ribbon/ProposalBar.h"
#include "ribbon/RibbonPanel.h"
#include "settings/SettingsControls.h"
#include "settings/SettingsView.h"
#include "settings/WelcomeView.h"
#include "shell/AppDelegate.h"
#include "shell/Copier.h"
#include "shell/NotchView.h"
#include "shell/PanelHost.h"
#include "shell/ShellWindow.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>

namespace {
// Puts the JSON together as text, with London as home and Tokyo beside it. The appearance goes in
// unescaped, so it must be a plain word without quotes. For example, placesJson(false) ends in
// "clickSound": true, "welcomed": false.
QByteArray placesJson(bool welcomed, const QString& appearance = QStringLiteral("system"), bool clickSound = true)
{
    return R"({"homeZones": ["Europe/London"], "places": [
        {"home": true, "label": "London", "short": "LON", "zone": "Europe/London"},
        {"label": "Tokyo", "short": "TYO", "zone": "Asia/Tokyo"}], "appearance": ")"
        + appearance.toUtf8() + R"(", "clickSound": )" + (clickSound ? "true" : "false") + R"(, "welcomed": )"
        + (welcomed ? "true" : "false") + "}";
}

// The shell launched with the program's wiring on fakes of every desktop service.
struct Wired {
    // The path in running is set against the fixed installed path given to the delegate further
    // down, and the login item test depends on whether the two match. The default time is a
    // Tuesday, 15:00 in London and midnight in Tokyo.
    explicit Wired(const QByteArray& json = placesJson(true), QString running = QStringLiteral("/usr/bin/tavimore"),
        const QDateTime& now = QDateTime(QDate(2025, 1, 7), QTime(15, 0), Qt::UTC))
        : clock(now)
    {
        // QSaveFile does not create folders, so the folder has to be there before the file is
        // opened. The file gets its final name only at commit().
        QDir().mkpath(dir.filePath(QStringLiteral("Tavimore")));
        QSaveFile file(configPath());
        if (file.open(QIODevice::WriteOnly)) {
            file.write(json);
            file.commit();
        }
        delegate
            = std::make_unique<AppDelegate>(Store::Services{clock, zone, holidays, ConfigFile(configPath(), QString())},
                AppDelegate::Platform{scheduler, pointer, windows, clicks, bus, screens, clipboard, hotkeys, click,
                    colours, login, cities,
                    [this] {
                        // The delegate receives the driver, and updater keeps a plain pointer to
                        // it for the tests. That pointer must not be used once the delegate is
                        // gone.
                        auto driver = std::make_unique<FakeUpdaterDriver>();
                        updater = driver.get();
                        return driver;
                    },
                    running, QStringLiteral("/usr/bin/tavimore")});
        // Parks the pointer away from the notch before the launch, so that no hover opens the ears
        // by accident. The click sound test moves back to the same point to let them close.
        pointer.moveTo(QPoint(5, 500));
        // A falsy result from the launch counts as success.
        launched = !delegate->applicationDidFinishLaunching(QProcessEnvironment());
    }

    QString configPath() const { return dir.filePath(QStringLiteral("Tavimore/places.json")); }
    AppDelegate& d() { return *delegate; }
    Store& store() { return delegate->store(); }
    NotchUI& ui() { return delegate->ui(); }
    // Qt gives a null handle until the widget has a native window, so the panel has to have been
    // shown before a test sends keys or presses.
    QWindow* window() { return delegate->panel()->windowHandle(); }
    PanelHost* host() { return delegate->panelHost(); }

    // Opening takes both kinds of time: 600 ms on the fake scheduler for the timed steps, then the
    // real event loop until the host's transition is over. Without the wait a test could act on a
    // view that is still changing.
    void open(bool settings = false)
    {
        d().openPanel(settings);
        scheduler.advance(600);
        QTRY_VERIFY(!host()->transitioning());
    }

    // Returns what the press event's delivery returned, so a test can tell whether the key was
    // taken. The result of the release is dropped. Both events are delivered before the call
    // returns, so direct effects can be checked at once.
    bool key(int key, const QString& text = {}, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
        const bool taken = QCoreApplication::sendEvent(window(), &press);
        QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
        QCoreApplication::sendEvent(window(), &release);
        return taken;
    }

    // Qt's key codes for basic Latin characters equal the upper-case character's code, so 'p' is
    // sent as Qt::Key_P with the text "p", and ':' as Qt::Key_Colon. The text keeps the case as
    // typed.
    void typeText(const QString& text)
    {
        for (const QChar c : text) {
            int code = c.toUpper().unicode();
            key(code, QString(c));
        }
    }

    // Takes a point in the window's own coordinates. The second button argument is the state after
    // the event: left held after the press, nothing held after the release.
    void press(QPointF at)
    {
        QMouseEvent down(
            QEvent::MouseButtonPress, at, window()->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window(), &down);
        QMouseEvent up(
            QEvent::MouseButtonRelease, at, window()->mapToGlobal(at), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window(), &up);
    }

    QTemporaryDir dir;
    FakeClock clock;
    FakeSystemZone zone{QStringLiteral("Europe/London")};
    // The lambda is called while the members are being initialised, so it may use only dir and
    // clock, which are declared above it. Moving either below this member would hand it an object
    // not yet built.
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
    FakeUpdaterDriver* updater = nullptr;
    // Declared after the fakes so that it is destroyed before them, since the delegate works on
    // them for as long as it lives.
    std::unique_ptr<AppDelegate> delegate;
    bool launched = false;
};

// QTest::mouseClick delivers to exactly the widget it is given, so the child under the point is
// looked up first and the point mapped into its coordinates. A point over no child fails the
// check.
void clickAt(QWidget* view, QPoint point)
{
    QWidget* target = view->childAt(point);
    QVERIFY(target);
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(view, point));
}
} // namespace

// Each test builds a Wired of its own, so settings, time and fake state do not carry over from one
// test or table row to the next.
class WiringTest : public QObject {
    Q_OBJECT

private slots:
    // The first digit is pressed before there is a field to type in: it opens the query, and the
    // field must then take it over. The rest is typed into the field, and "7:30pm" shows that the
    // digit was neither lost nor entered twice.
    void typingATimeStartsWithTheDigitOnceAndKeepsTheField()
    {
        Wired w;
        QVERIFY(w.launched);
        w.open();
        QVERIFY(w.key(Qt::Key_7, QStringLiteral("7")));
        QCOMPARE(w.store().timeQuery(), std::optional<QString>(QStringLiteral("7")));
        w.scheduler.advance(100);
        QLineEdit* field = w.host()->ribbon()->bar()->field();
        QVERIFY(field->isVisible());
        QCOMPARE(w.d().panel()->focusWidget(), field);
        // The cursor must stand after the digit. At 0, the rest would be typed in front of the 7.
        QCOMPARE(field->cursorPosition(), 1);
        w.typeText(QStringLiteral(":30pm"));
        QCOMPARE(field->text(), QStringLiteral("7:30pm"));
        QCOMPARE(w.store().timeQuery(), std::optional<QString>(QStringLiteral("7:30pm")));
    }

    void thePanelFollowsTheRibbonsHeight()
    {
        // A Saturday in both places: the fairest hour carries a weekend note, which typing has not.
        Wired w(R"({"welcomed": true})", QStringLiteral("/usr/bin/tavimore"),
            QDateTime(QDate(2025, 1, 11), QTime(2, 0), Qt::UTC));
        w.open();
        const int before = w.d().panel()->height();
        QVERIFY(w.key(Qt::Key_7, QStringLiteral("7")));
        w.scheduler.advance(100);
        QCOMPARE(w.d().panel()->height(), w.host()->sizeHint().height());
        // Guards the check above: if the typing left the height as it was, the panel would match
        // the hint without having followed anything.
        QVERIFY(w.d().panel()->height() != before);
        // With a time being typed, Esc takes the typing back, and the panel returns to its earlier
        // height.
        QVERIFY(w.key(Qt::Key_Escape));
        w.scheduler.advance(100);
        QCOMPARE(w.d().panel()->height(), before);
    }

    void escapeClosesAndTRelaysOut()
    {
        Wired w;
        w.open();
        const auto format = w.store().format();
        QVERIFY(w.key(Qt::Key_T, QStringLiteral("t")));
        QVERIFY(!(w.store().format() == format));
        // Opening accounts for one placing of the panel, so at least one more is wanted after the
        // format has changed.
        QVERIFY(w.windows.log.count(QStringLiteral("place Tavimore")) >= 2);
        QVERIFY(w.key(Qt::Key_Escape));
        // The wish for the panel ends with the key press itself, while the window may stay visible
        // until the closing has run on the scheduler.
        QVERIFY(!w.d().wantsPanel());
        w.scheduler.advance(200);
        QVERIFY(!w.d().panel()->isVisible());
    }

    void aPressOnTheGridProposes()
    {
        Wired w;
        w.open();
        QVERIFY(!w.store().proposal());
        // Half a pitch past the fifth step keeps the press clear of the boundary between two steps
        // of the grid.
        w.press(QPointF(Metrics::gridX + 5.5 * Metrics::pitch, Metrics::top + 10));
        QVERIFY(w.store().proposal());
    }

    void copiesReachTheClipboardAndFlash()
    {
        Wired w;
        w.open();
        ProposalBar* bar = w.host()->ribbon()->bar();
        QVERIFY(bar->control(QStringLiteral("copy")));
        // The click goes to the bar itself, at the centre the bar reports for its copy control,
        // not to a child button.
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->centre(QStringLiteral("copy")));
        QVERIFY(w.clipboard.text);
        QVERIFY(w.store().flash());

        // Emptied so that the next check can be met only by the copy that the C key makes.
        w.clipboard.text.reset();
        QVERIFY(w.key(Qt::Key_C, QStringLiteral("c")));
        QVERIFY(w.clipboard.text);
        QCOMPARE(w.store().flash(), std::optional<QString>(Copier::textMessage()));
        // The flash must be gone as soon as exactly its own time has passed.
        w.scheduler.advance(Copier::flashTime);
        QVERIFY(!w.store().flash());

        QVERIFY(w.key(Qt::Key_P, QStringLiteral("p")));
        QVERIFY(w.clipboard.png);
        const QImage picture = QImage::fromData(*w.clipboard.png, "PNG");
        // 2392 is twice 1196, the ribbon's width. A PNG that cannot be read gives a null image of
        // width 0 and fails here too.
        QCOMPARE(picture.width(), 2392);
        QCOMPARE(w.store().flash(), std::optional<QString>(Copier::pictureMessage()));
    }

    void thePictureTakesThePanelsScheme()
    {
        // The fake desktop's scheme is left alone and starts out light, so a dark picture can come
        // only from the setting in the file.
        Wired w(placesJson(true, QStringLiteral("dark")));
        w.open();
        QVERIFY(w.key(Qt::Key_P, QStringLiteral("p")));
        // qGray runs from 0 for black to 255 for white, so a value below 128 lies in the dark
        // half. The sample is taken at mid-width, near the top edge.
        const QImage picture = QImage::fromData(*w.clipboard.png, "PNG");
        // A dark panel gives a dark picture.
        QVERIFY(qGray(picture.pixel(picture.width() / 2, 4)) < 128);
    }

    void welcomeCardAfterASecondOnAFirstRunOnly_data()
    {
        QTest::addColumn<bool>("welcomed");
        QTest::newRow("first run") << false;
        QTest::newRow("later run") << true;
    }

    // The two steps add up to 999 + 1 = 1000 ms, which pins the moment down: nothing a millisecond
    // early, the card on the full second. On a later run the same second must pass without it.
    void welcomeCardAfterASecondOnAFirstRunOnly()
    {
        QFETCH(bool, welcomed);
        Wired w(placesJson(welcomed));
        w.scheduler.advance(999);
        QVERIFY(!w.ui().welcomeShown());
        w.scheduler.advance(1);
        QCOMPARE(w.ui().welcomeShown(), !welcomed);
        QCOMPARE(w.d().wantsPanel(), !welcomed);
        if (!welcomed) {
            QVERIFY(qobject_cast<WelcomeView*>(w.host()->current()));
            QVERIFY(w.d().panel()->isVisible());
        }
    }

    void closingTheWelcomeCardWithEscapeMarksItSeen()
    {
        Wired w(placesJson(false));
        // One second until the card comes, plus the 600 ms that open() also allows for the
        // opening.
        w.scheduler.advance(1600);
        QVERIFY(w.key(Qt::Key_Escape));
        w.scheduler.advance(200);
        QVERIFY(!w.ui().welcomeShown());
        QVERIFY(w.store().config().welcomed);
    }

    void welcomeChoiceLeadsOnAndDoneReturnsToTheRibbon_data()
    {
        QTest::addColumn<bool>("choose");
        QTest::newRow("Choose my places") << true;
        QTest::newRow("Got it") << false;
    }

    // Either button marks the card as seen. "Choose my places" goes on to the settings, whose Done
    // leads to the ribbon, while "Got it" goes there directly. The panel must stay open
    // throughout.
    void welcomeChoiceLeadsOnAndDoneReturnsToTheRibbon()
    {
        QFETCH(bool, choose);
        Wired w(placesJson(false));
        w.scheduler.advance(1600);
        auto* card = qobject_cast<WelcomeView*>(w.host()->current());
        QVERIFY(card);
        clickAt(card, choose ? card->choosePlacesCentre() : card->gotItCentre());
        // Processes pending deferred deletes at once, which an ordinary turn of the loop may leave
        // waiting. The card may be gone after this, so its pointer must not be used again.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(w.store().config().welcomed);
        QVERIFY(!w.ui().welcomeShown());
        QCOMPARE(w.ui().settingsShown(), choose);
        w.scheduler.advance(100);
        QVERIFY(w.d().panel()->isVisible());
        if (!choose) {
            QCOMPARE(w.host()->choice(), PanelHost::Choice::ribbon);
            return;
        }
        auto* settings = qobject_cast<SettingsView*>(w.host()->current());
        QVERIFY(settings);
        QSignalSpy done(settings, &SettingsView::done);
        settings->pressDone();
        // Counted before the deferred deletes are run, while the settings view is sure to be
        // there.
        QCOMPARE(done.count(), 1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(w.host()->choice(), PanelHost::Choice::ribbon);
        w.scheduler.advance(100);
        QVERIFY(w.d().wantsPanel());
        QVERIFY(w.d().panel()->isVisible());
    }

    void theSettingsViewUsesTheOneLookUpAndLoginItem()
    {
        Wired w;
        w.open(true);
        auto* settings = qobject_cast<SettingsView*>(w.host()->current());
        QVERIFY(settings);
        w.login.set(true);
        settings->setQuery(QStringLiteral("Zzyzx"));
        settings->lookUp();
        // One request waiting in the fake shows that the view was given the look-up handed to the
        // delegate, not one of its own.
        QCOMPARE(w.cities.pending(), 1);
    }

    // The grab and the presses share the id 1. The 600 ms between the presses let the opening
    // finish, so that the second one meets an open panel and closes it.
    void theHotKeyToggles()
    {
        Wired w;
        QCOMPARE(w.hotkeys.grabs.value(1), HotkeyChord::superAltT());
        w.hotkeys.press(1);
        w.scheduler.advance(0);
        QCoreApplication::processEvents();
        QVERIFY(w.d().wantsPanel());
        w.scheduler.advance(600);
        w.hotkeys.press(1);
        QCoreApplication::processEvents();
        QVERIFY(!w.d().wantsPanel());
    }

    // With "system" the panel follows the desktop at once; with "light" or "dark" it holds to the
    // setting whatever the desktop does. Going back to "system" must pick up the desktop's present
    // scheme without a new change from it.
    void appearanceChangesTheOpenPanelAtOnce()
    {
        Wired w(placesJson(true, QStringLiteral("system")));
        w.open();
        ShellWindow* panel = w.d().panel();
        QCOMPARE(colourScheme(panel), ColourScheme::light);
        w.colours.set(ColourScheme::dark);
        QCOMPARE(colourScheme(panel), ColourScheme::dark);
        w.store().setAppearance(QStringLiteral("light"));
        QCOMPARE(colourScheme(panel), ColourScheme::light);
        w.colours.set(ColourScheme::light);
        // The desktop is left at dark, so the later return to "system" has to give dark.
        w.colours.set(ColourScheme::dark);
        QCOMPARE(colourScheme(panel), ColourScheme::light);
        w.store().setAppearance(QStringLiteral("dark"));
        QCOMPARE(colourScheme(panel), ColourScheme::dark);
        w.store().setAppearance(QStringLiteral("system"));
        QCOMPARE(colourScheme(panel), ColourScheme::dark);
        // The notch panel keeps to its own black.
        QCOMPARE(colourScheme(w.d().cap()), ColourScheme::light);
    }

    void theClickPlaysOnEachEarsOpening_data()
    {
        QTest::addColumn<bool>("clickSound");
        QTest::newRow("sound on") << true;
        QTest::newRow("sound off") << false;
    }

    // Two rounds of opening and closing the ears must give two plays, which shows that the click
    // belongs to each opening and not just the first, and that closing adds none. With the sound
    // off the same rounds give 0.
    void theClickPlaysOnEachEarsOpening()
    {
        QFETCH(bool, clickSound);
        Wired w(placesJson(true, QStringLiteral("system"), clickSound));
        for (int round = 0; round < 2; ++round) {
            w.pointer.moveTo(w.d().notch().center().toPoint());
            // Each tick is followed by one poll interval on the scheduler. Four intervals over the
            // notch are enough to open the ears, and forty away from it leave ample time for them
            // to close.
            for (int i = 0; i < 4; ++i) {
                w.d().pollTick();
                w.scheduler.advance(HoverPoll::intervalMs);
            }
            QVERIFY(w.d().wantsEars());
            w.pointer.moveTo(QPoint(5, 500));
            for (int i = 0; i < 40; ++i) {
                w.d().pollTick();
                w.scheduler.advance(HoverPoll::intervalMs);
            }
            QVERIFY(!w.d().wantsEars());
        }
        QCOMPARE(w.click.plays(), clickSound ? 2 : 0);
    }

    void firstRunRegistersTheLoginItemOnce_data()
    {
        QTest::addColumn<bool>("welcomed");
        QTest::addColumn<QString>("running");
        QTest::addColumn<bool>("registered");
        QTest::newRow("first run, installed") << false << QStringLiteral("/usr/bin/tavimore") << true;
        QTest::newRow("first run, from a build folder") << false << QStringLiteral("/home/me/build/tavimore") << false;
        QTest::newRow("later run") << true << QStringLiteral("/usr/bin/tavimore") << false;
    }

    // Both conditions have to hold: a first run, and a program running from the installed path.
    // For example, /home/me/build/tavimore differs from /usr/bin/tavimore, so even its first run
    // gives 0 sets. Counting the sets also catches a second registration, which the enabled state
    // alone would hide.
    void firstRunRegistersTheLoginItemOnce()
    {
        QFETCH(bool, welcomed);
        QFETCH(QString, running);
        QFETCH(bool, registered);
        Wired w(placesJson(welcomed), running);
        w.scheduler.advance(3000);
        QCOMPARE(w.login.sets(), registered ? 1 : 0);
        QCOMPARE(w.login.enabled(), registered);
    }

    // The U key has two effects, the panel closing and a single check reaching the updater.
    void updatesCloseThePanelAndCheck()
    {
        Wired w;
        QVERIFY(w.updater);
        QVERIFY(w.updater->delegate());
        w.open();
        QVERIFY(w.key(Qt::Key_U, QStringLiteral("u")));
        QVERIFY(!w.d().wantsPanel());
        QCOMPARE(w.updater->checks(), 1);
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
    // Each way of quitting has to end the event loop with status 0 and, if the panel was open,
    // give the focus back exactly once. With the panel closed the log must stay empty.
    void quittingHandsTheKeyboardBackFirst()
    {
        QFETCH(QString, way);
        QFETCH(bool, open);
        Wired w;
        if (open)
            w.open(way == u"settings");
        // Drops the entries from launching and opening, so that the comparison at the end sees
        // only what the quit does.
        w.windows.log.clear();
        // Put off until exec() is running, because a quit asked for before the loop starts would
        // not end it.
        QTimer::singleShot(0, [&] {
            if (way == u"settings") {
                auto* quit = w.host()->current()->findChild<PlainButton*>(QStringLiteral("quit"));
                QVERIFY(quit);
                QTest::mouseClick(quit, Qt::LeftButton, {}, quit->rect().center());
            } else if (way == u"ctrl+q") {
                // \x11 is the control character that Ctrl+Q produces, as a real key press would
                // carry it.
                QVERIFY(w.key(Qt::Key_Q, QStringLiteral("\x11"), Qt::ControlModifier));
            } else {
                auto* notch = w.d().cap()->findChild<NotchView*>();
                QVERIFY(notch);
                // Relies on Quit being the last action in the notch's menu; an action added after
                // it would be triggered instead.
                notch->menu()->actions().constLast()->trigger();
            }
        });
        // A real timer, not the fake scheduler, so it fires after five real seconds even if the
        // shell does nothing. Its status 1 then fails the comparison instead of leaving the test
        // hanging.
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(1); });
        guard.start(5000);
        // The quit ends the loop; the guard's status says it never came.
        QCOMPARE(QCoreApplication::exec(), 0);
        QCOMPARE(w.windows.log, open ? QStringList{QStringLiteral("focus back")} : QStringList());
    }
};

// The panel and its views are widgets, which need a QApplication.
TAVIMORE_TEST_MAIN(QApplication, WiringTest)
#include "WiringTest.moc"
