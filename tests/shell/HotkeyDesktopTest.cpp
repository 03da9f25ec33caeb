/*
 * Presses a global shortcut on an X display and watches what the live program makes of it: whether
 * its panel comes and goes, who has the keyboard, and whether the key reaches another window. The
 * tests share one desktop and one program, and cleanup() puts the lock keys and the panel back
 * after each. OtherGrab plays a rival client on its own connection, once to show that a chord is
 * still free and once to take the program's chord before it starts. That last test replaces the
 * shared program with a new one.
 */
#include "Desktop.h"
#include "TestEnvironment.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <X11/keysym.h>

namespace {
const QByteArray placesJson = R"({
    "places": [
        {"home": true, "label": "London", "short": "LON", "zone": "Europe/London"},
        {"label": "Tokyo", "short": "TYO", "zone": "Asia/Tokyo"}
    ],
    "welcomed": true
}
)";

// xcb hands out replies and errors allocated with malloc, which the caller must free; a null one
// is simply not freed.
template <typename T> using Reply = std::unique_ptr<T, decltype(&std::free)>;

// X matches a key grab's modifiers exactly. These masks carry no lock bit, so a grab made with
// them does not fire while NumLock or CapsLock is on.
constexpr quint16 superAlt = XCB_MOD_MASK_4 | XCB_MOD_MASK_1;
constexpr quint16 ctrlAlt = XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1;

// Another program's hold on a chord with T and no lock on: a desktop's shortcut.
struct OtherGrab {
    xcb_connection_t* connection = nullptr;
    // True only once the server has granted the grab; each early return in the constructor leaves
    // it false, so tests check it first.
    bool held = false;

    OtherGrab(const QString& display, quint16 modifiers)
        : connection(xcb_connect(display.toLatin1().constData(), nullptr))
    {
        if (xcb_connection_has_error(connection))
            return;
        const xcb_setup_t* setup = xcb_get_setup(connection);
        const xcb_window_t root = xcb_setup_roots_iterator(setup).data->root;
        Reply<xcb_get_keyboard_mapping_reply_t> mapping(
            xcb_get_keyboard_mapping_reply(connection,
                xcb_get_keyboard_mapping(connection, setup->min_keycode, setup->max_keycode - setup->min_keycode + 1),
                nullptr),
            &std::free);
        if (!mapping)
            return;
        const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(mapping.get());
        xcb_keycode_t t = 0;
        for (int i = 0; i < xcb_get_keyboard_mapping_keysyms_length(mapping.get()) && t == 0; ++i) {
            // The keysyms lie in one flat array, keysyms_per_keycode of them for each keycode.
            // With a lowest keycode of 8 and 7 keysyms each, a match at i = 140 gives 8 + 140 / 7
            // = 28.
            if (syms[i] == XK_t)
                t = xcb_keycode_t(setup->min_keycode + i / mapping->keysyms_per_keycode);
        }
        // The server refuses a grab that another client already has, so an error means the chord
        // is taken. Checking it waits for the server's answer, so the grab is in force when the
        // constructor returns.
        Reply<xcb_generic_error_t> error(
            xcb_request_check(connection,
                xcb_grab_key_checked(connection, 1, root, modifiers, t, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC)),
            &std::free);
        // Keycode 0 means any key to X, so a grab granted without T having been found does not
        // count.
        held = t != 0 && !error;
    }
    // Closing the connection also gives up the grab. A connection that failed to open must be
    // passed to xcb_disconnect too.
    ~OtherGrab() { xcb_disconnect(connection); }
};
} // namespace

// Super+Alt+T in the live program: it toggles the panel whatever the lock keys, once however long it is held,
// and when another program holds it the program starts all the same, without a word, and the rest works.
// Ctrl+Alt+T, the terminal's key on many desktops, stays theirs.
class HotkeyDesktopTest : public QObject {
    Q_OBJECT

    Desktop desktop;
    // Null until initTestCase() starts it, which is why cleanup() tests it first.
    QProcess* program = nullptr;

    bool panelShown() { return desktop.window(Desktop::panelTitle()) != 0; }

private slots:
    void initTestCase()
    {
        QVERIFY(desktop.start());
        QVERIFY(Desktop::writePlaces(placesJson));
        // heldDownItTogglesOnce() needs the server to repeat a held key; without repeats it would
        // pass whatever the program did with them.
        QCOMPARE(desktop.run(QStringLiteral("xset"), {QStringLiteral("r"), QStringLiteral("on")}), 0);
        QVERIFY(desktop.movePointer({100, 700}));
        program = desktop.startTavimore();
        QVERIFY2(program, "the program never took its bus name");
    }

    void cleanupTestCase() { desktop.stop(); }

    void cleanup()
    {
        // Runs after failed tests too, so a lock left on cannot spoil the next one.
        desktop.setLock(QStringLiteral("Num_Lock"), XCB_MOD_MASK_2, false);
        desktop.setLock(QStringLiteral("Caps_Lock"), XCB_MOD_MASK_LOCK, false);
        if (program && program->state() == QProcess::Running && panelShown()) {
            // The signal toggles, so it is sent only when the panel is up, or it would open it. It
            // also works when the chord does not.
            desktop.sendSignal(QStringLiteral("toggle"));
            desktop.waitForWindowGone(Desktop::panelTitle());
        }
    }

    void opensAndClosesWhateverTheLocks_data()
    {
        QTest::addColumn<bool>("numLock");
        QTest::addColumn<bool>("capsLock");
        QTest::newRow("no lock") << false << false;
        QTest::newRow("NumLock on") << true << false;
        QTest::newRow("CapsLock on") << false << true;
    }

    void opensAndClosesWhateverTheLocks()
    {
        QFETCH(bool, numLock);
        QFETCH(bool, capsLock);
        QVERIFY(desktop.setLock(QStringLiteral("Num_Lock"), XCB_MOD_MASK_2, numLock));
        QVERIFY(desktop.setLock(QStringLiteral("Caps_Lock"), XCB_MOD_MASK_LOCK, capsLock));
        const Desktop::Client other
            = desktop.startFocusedClient(QStringLiteral("Another program, %1").arg(QTest::currentDataTag()));
        QVERIFY(other);
        QVERIFY(desktop.pressKeys(QStringLiteral("super+alt+t")));
        const Desktop::Window panel = desktop.waitForWindow(Desktop::panelTitle());
        QVERIFY2(panel, qPrintable(desktop.mappedTitles().join(u", ")));
        QVERIFY(desktop.waitForFocus(panel));
        QVERIFY(desktop.pressKeys(QStringLiteral("super+alt+t")));
        QVERIFY(desktop.waitForWindowGone(Desktop::panelTitle()));
        // Closing the panel must hand the keyboard back to the window that had it before.
        QVERIFY(desktop.waitForFocus(other.window));
        // The chord went to the program, never to the window that had the keyboard.
        QVERIFY2(!desktop.output(other.process).contains("+T"), desktop.output(other.process).constData());
        QVERIFY(Desktop::tell(other, "quit"));
    }

    void heldDownItTogglesOnce()
    {
        QVERIFY(desktop.holdKeys(QStringLiteral("super+alt+t")));
        QElapsedTimer held;
        held.start();
        // Catches a panel that closed and opened again, which a look at the end alone would miss.
        bool closedMeanwhile = false;
        bool opened = false;
        // A second and a half, long past the server's first repeat; the panel opens once and stays.
        QVERIFY(desktop.waitFor(
            [&] {
                const bool shown = panelShown();
                closedMeanwhile |= opened && !shown;
                opened |= shown;
                // waitFor() serves as a sampler here: the condition notes the panel's state at
                // each poll and ends the wait only after 1500 ms, well inside the 5000 limit.
                return held.elapsed() >= 1500;
            },
            5000));
        QVERIFY(desktop.releaseKeys(QStringLiteral("super+alt+t")));
        QVERIFY(opened);
        QVERIFY(!closedMeanwhile);
        QVERIFY(panelShown());
        // Let go, the next press closes it.
        QVERIFY(desktop.pressKeys(QStringLiteral("super+alt+t")));
        QVERIFY(desktop.waitForWindowGone(Desktop::panelTitle()));
    }

    void ctrlAltTReachesTheFocusedWindowUntouched()
    {
        const Desktop::Client other = desktop.startFocusedClient(QStringLiteral("A terminal's desktop"));
        QVERIFY(other);
        QVERIFY(desktop.pressKeys(QStringLiteral("ctrl+alt+t")));
        QVERIFY(desktop.waitForLine(other.process, "key Ctrl+Alt+T"));
        // The client's line shows that the chord arrived; the 300 ms then give a wrongly opened
        // panel time to appear.
        QVERIFY(!desktop.waitForWindow(Desktop::panelTitle(), 300));
        // A desktop that takes its shortcut once the program runs still gets it.
        const OtherGrab terminal(desktop.display(), ctrlAlt);
        // Had the program grabbed Ctrl+Alt+T as well, the server would have refused this one.
        QVERIFY(terminal.held);
        QVERIFY(Desktop::tell(other, "quit"));
    }

    void heldByAnotherProgramItStartsQuietlyAndTheRestWorks()
    {
        QVERIFY(desktop.endProgram(program));
        // The old program has to be gone first: its own hold on the chord would make the grab
        // below fail, and the new one needs the bus name.
        QVERIFY(desktop.waitForBusNameGone(Desktop::busName()));
        // Taken before the program starts, so that it meets a chord already held, and kept until
        // the test returns.
        OtherGrab grab(desktop.display(), superAlt);
        QVERIFY(grab.held);
        program = desktop.startTavimoreQuietly();
        QVERIFY2(program, "the program did not start while another held its key");
        QVERIFY2(desktop.errors(program).isEmpty(), desktop.errors(program).constData());

        QVERIFY(desktop.sendSignal(QStringLiteral("toggle")));
        QVERIFY(desktop.waitForWindow(Desktop::panelTitle()));
        QVERIFY(desktop.sendSignal(QStringLiteral("toggle")));
        QVERIFY(desktop.waitForWindowGone(Desktop::panelTitle()));
        // The chord is the other program's.
        QVERIFY(desktop.pressKeys(QStringLiteral("super+alt+t")));
        // A panel that must not appear can only be waited for; 500 ms without one counts as none.
        QVERIFY(!desktop.waitForWindow(Desktop::panelTitle(), 500));
        QCOMPARE(program->state(), QProcess::Running);
        QVERIFY2(desktop.errors(program).isEmpty(), desktop.errors(program).constData());
    }
};

// QCoreApplication is enough, since the test opens no Qt window of its own: the windows belong to
// other processes.
TAVIMORE_TEST_MAIN(QCoreApplication, HotkeyDesktopTest)
#include "HotkeyDesktopTest.moc"
