/*
 * Drives X11HotkeyGrabber with key presses that Desktop sends to an X server, which main starts
 * before the application object. A test builds a grabber and two hotkeys whose actions count,
 * presses a chord, then calls settle, which uses the second hotkey to learn that the earlier
 * presses have been handled. Only then are the counts compared. The server's locks and key mapping
 * outlive a test, so those that change them put them back at their end.
 */
#include "Desktop.h"
#include "TestEnvironment.h"

#include "desktop/X11HotkeyGrabber.h"
#include "platform/Hotkey.h"

#include <QAbstractNativeEventFilter>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <X11/keysym.h>
#include <xcb/xcb.h>

namespace {
// Points to a local of main, set before the tests run and alive until after them.
Desktop* desktop = nullptr;

xcb_connection_t* qtConnection()
{
    // The interface is null when the platform is not X11; initTestCase checks that before a test
    // gets here.
    return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
}

// NumLock and CapsLock as the server holds them now.
quint16 locksOn()
{
    xcb_connection_t* c = qtConnection();
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    // The reply is allocated for the caller, hence the free below. A failed query gives null and
    // counts as no lock.
    xcb_query_pointer_reply_t* reply = xcb_query_pointer_reply(c, xcb_query_pointer(c, root), nullptr);
    // The mask also carries buttons and the other modifiers. Only the two lock bits are kept, so
    // the result can be compared whole: Shift with NumLock, 0x11, gives 0x10.
    const quint16 mask = reply ? quint16(reply->mask & (XCB_MOD_MASK_2 | XCB_MOD_MASK_LOCK)) : 0;
    free(reply);
    return mask;
}

// Counts the key presses the server sends to the root window, repeats included, ahead of the grabber.
class PressCounter final : public QAbstractNativeEventFilter {
public:
    PressCounter() { qGuiApp->installNativeEventFilter(this); }
    ~PressCounter() override { qGuiApp->removeNativeEventFilter(this); }
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        // The top bit of response_type only marks an event sent by another client, so it is masked
        // off before the type is compared.
        if (type == "xcb_generic_event_t"
            && (static_cast<xcb_generic_event_t*>(message)->response_type & 0x7f) == XCB_KEY_PRESS)
            ++presses;
        // False passes the event on; true would keep it from the grabber under test.
        return false;
    }
    int presses = 0;
};

// Global because a Qt message handler is a plain function with no object of its own.
QStringList messages;
void keepMessage(QtMsgType, const QMessageLogContext&, const QString& text)
{
    messages << text;
}
} // namespace

class X11HotkeyGrabberTest : public QObject {
    Q_OBJECT

    // Presses the marker chord and waits for it: the server keeps order, so every earlier press has been
    // dealt with once the marker's action has run.
    bool settle(const int& markers)
    {
        // The parameter is a reference to the live counter: the marker's action raises it while
        // the loop below handles events. A copy would never change and each call would time out.
        const int before = markers;
        if (!desktop->pressKeys(QStringLiteral("ctrl+alt+y")))
            return false;
        QDeadlineTimer deadline(10000);
        while (markers == before && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        // Exactly one more: a marker that never ran and one that ran twice both count as failure.
        return markers == before + 1;
    }

private slots:
    void initTestCase()
    {
        // main carries on when the server does not start, so that it is reported here as a failed
        // test. A failure in initTestCase keeps the other tests from running.
        QVERIFY(!desktop->display().isEmpty());
        QVERIFY(qGuiApp->nativeInterface<QNativeInterface::QX11Application>());
        // heldKeyRunsOnce waits for repeated presses, which come only with key repeat on.
        QCOMPARE(desktop->run(QStringLiteral("xset"), {QStringLiteral("r"), QStringLiteral("on")}), 0);
    }

    void runsOncePerPress_data()
    {
        QTest::addColumn<QStringList>("locks");
        // The exact value locksOn must reach before the chord is pressed; for both locks that is
        // 0x10 | 0x02 = 0x12.
        QTest::addColumn<quint16>("lockBits");
        QTest::newRow("no lock") << QStringList() << quint16(0);
        QTest::newRow("NumLock on") << QStringList{QStringLiteral("Num_Lock")} << quint16(XCB_MOD_MASK_2);
        QTest::newRow("CapsLock on") << QStringList{QStringLiteral("Caps_Lock")} << quint16(XCB_MOD_MASK_LOCK);
        QTest::newRow("both on") << QStringList{QStringLiteral("Num_Lock"), QStringLiteral("Caps_Lock")}
                                 << quint16(XCB_MOD_MASK_2 | XCB_MOD_MASK_LOCK);
    }
    void runsOncePerPress()
    {
        QFETCH(QStringList, locks);
        QFETCH(quint16, lockBits);
        X11HotkeyGrabber grabber;
        int toggles = 0;
        int markers = 0;
        // Declared after the grabber and the counters, and so destroyed before them: the hotkey is
        // built on the one and its action writes to the others by reference.
        Hotkey hotkey(grabber, HotkeyChord::superAltT(), 1, [&] { ++toggles; });
        Hotkey marker(grabber, {XK_y, HotkeyChord::control | HotkeyChord::alt}, 2, [&] { ++markers; });

        // A lock key toggles, so one press turns the lock on here and the same press at the end
        // turns it off.
        for (const QString& lock : locks)
            QVERIFY(desktop->pressKeys(lock));
        // Waits until the server reports the locks; a chord pressed sooner could be tried without
        // them.
        QTRY_COMPARE_WITH_TIMEOUT(locksOn(), lockBits, 5000);

        QVERIFY(desktop->pressKeys(QStringLiteral("super+alt+t")));
        QVERIFY(settle(markers));
        QCOMPARE(toggles, 1);
        QVERIFY(desktop->pressKeys(QStringLiteral("super+alt+t")));
        QVERIFY(settle(markers));
        QCOMPARE(toggles, 2);

        // The server keeps its locks from one row to the next, and the next row expects to start
        // with none.
        for (const QString& lock : locks)
            QVERIFY(desktop->pressKeys(lock));
        QTRY_COMPARE_WITH_TIMEOUT(locksOn(), quint16(0), 5000);
    }

    // Only the chord itself: the terminal's Ctrl+Alt+T and the chord with a modifier more or less run nothing.
    void onlyItsChordRuns_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<int>("toggles");
        QTest::newRow("Super+Alt+T") << QStringLiteral("super+alt+t") << 1;
        QTest::newRow("Ctrl+Alt+T") << QStringLiteral("ctrl+alt+t") << 0;
        QTest::newRow("Super+T") << QStringLiteral("super+t") << 0;
        QTest::newRow("Alt+T") << QStringLiteral("alt+t") << 0;
        QTest::newRow("Super+Ctrl+Alt+T") << QStringLiteral("super+ctrl+alt+t") << 0;
        QTest::newRow("Super+Alt+Shift+T") << QStringLiteral("super+alt+shift+t") << 0;
    }
    void onlyItsChordRuns()
    {
        QFETCH(QString, keys);
        QFETCH(int, toggles);
        X11HotkeyGrabber grabber;
        int runs = 0;
        int markers = 0;
        Hotkey hotkey(grabber, HotkeyChord::superAltT(), 1, [&] { ++runs; });
        Hotkey marker(grabber, {XK_y, HotkeyChord::control | HotkeyChord::alt}, 2, [&] { ++markers; });
        QVERIFY(desktop->pressKeys(keys));
        // Needed most where 0 is expected: once the later marker has run, a count of 0 means that
        // the chord did nothing, not that it is still on its way.
        QVERIFY(settle(markers));
        QCOMPARE(runs, toggles);
    }

    void heldKeyRunsOnce()
    {
        X11HotkeyGrabber grabber;
        int toggles = 0;
        int markers = 0;
        Hotkey hotkey(grabber, HotkeyChord::superAltT(), 1, [&] { ++toggles; });
        Hotkey marker(grabber, {XK_y, HotkeyChord::control | HotkeyChord::alt}, 2, [&] { ++markers; });
        // Made after the grabber because Qt asks the native filter installed last first; this way
        // it also counts presses that a filter installed earlier would keep.
        PressCounter raw;

        QElapsedTimer held;
        QVERIFY(desktop->holdKeys(QStringLiteral("super+alt+t")));
        held.start();
        // Held for a second and a half, and long enough for the server to have repeated it.
        QTRY_VERIFY_WITH_TIMEOUT(held.elapsed() >= 1500 && raw.presses >= 5, 10000);
        QVERIFY(desktop->releaseKeys(QStringLiteral("super+alt+t")));
        QVERIFY(settle(markers));
        // The server sent at least five presses by now, yet the action ran once: the repeats were
        // told apart from a new press.
        QCOMPARE(toggles, 1);

        // Let go, it works again at once.
        QVERIFY(desktop->pressKeys(QStringLiteral("super+alt+t")));
        QVERIFY(settle(markers));
        QCOMPARE(toggles, 2);
    }

    void heldByAnotherClientIsDroppedSilently()
    {
        int screen = 0;
        // A connection of its own makes this a different client to the server. Grabs conflict only
        // between clients, so Qt's connection would not do.
        xcb_connection_t* other = xcb_connect(desktop->display().toUtf8().constData(), &screen);
        // xcb_connect does not return null on failure; the error has to be asked for.
        QVERIFY(!xcb_connection_has_error(other));
        const xcb_setup_t* setup = xcb_get_setup(other);
        const xcb_window_t root = xcb_setup_roots_iterator(setup).data->root;
        // The other program holds the chord with both locks off only; ours must then hold none of it.
        xcb_keycode_t t = 0;
        xcb_get_keyboard_mapping_reply_t* mapping = xcb_get_keyboard_mapping_reply(other,
            xcb_get_keyboard_mapping(other, setup->min_keycode, setup->max_keycode - setup->min_keycode + 1), nullptr);
        QVERIFY(mapping);
        const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(mapping);
        // The keysyms lie in one flat list, a fixed number for each keycode, starting at
        // min_keycode. With 7 to a key and a lowest keycode of 8, index 212 is 212 / 7 = 30 keys
        // on, keycode 38. The loop stops at the first match.
        for (int i = 0; i < xcb_get_keyboard_mapping_keysyms_length(mapping) && t == 0; ++i) {
            if (syms[i] == XK_t)
                t = xcb_keycode_t(setup->min_keycode + i / mapping->keysyms_per_keycode);
        }
        free(mapping);
        QVERIFY(t != 0);
        // The checked request waits for the server's answer, so this grab is in place before ours
        // is tried. A null error means it was granted.
        xcb_generic_error_t* error = xcb_request_check(other,
            xcb_grab_key_checked(
                other, 1, root, XCB_MOD_MASK_4 | XCB_MOD_MASK_1, t, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
        QVERIFY(!error);

        messages.clear();
        // Installed before the grabber is made, so that a message about the refused grab would be
        // caught.
        const QtMessageHandler previous = qInstallMessageHandler(keepMessage);
        int toggles = 0;
        int markers = 0;
        {
            // The inner scope destroys the hotkeys and the grabber while messages are still being
            // kept, so giving up the grabs must be silent too.
            X11HotkeyGrabber grabber;
            Hotkey hotkey(grabber, HotkeyChord::superAltT(), 1, [&] { ++toggles; });
            Hotkey marker(grabber, {XK_y, HotkeyChord::control | HotkeyChord::alt}, 2, [&] { ++markers; });
            QVERIFY(desktop->pressKeys(QStringLiteral("super+alt+t")));
            QVERIFY(settle(markers));
            // With NumLock on, where the other program holds nothing, ours holds nothing either.
            QVERIFY(desktop->pressKeys(QStringLiteral("Num_Lock")));
            QTRY_COMPARE_WITH_TIMEOUT(locksOn(), quint16(XCB_MOD_MASK_2), 5000);
            QVERIFY(desktop->pressKeys(QStringLiteral("super+alt+t")));
            QVERIFY(settle(markers));
            QVERIFY(desktop->pressKeys(QStringLiteral("Num_Lock")));
            QTRY_COMPARE_WITH_TIMEOUT(locksOn(), quint16(0), 5000);
        }
        // Errors from the server may arrive late; they are handled here, before the old handler
        // returns.
        QCoreApplication::processEvents();
        qInstallMessageHandler(previous);
        // Ends the other client and with it its grab, which leaves the chord free for the next
        // test.
        xcb_disconnect(other);
        QCOMPARE(toggles, 0);
        QCOMPARE(messages, QStringList());
    }

    void takenAgainAfterTheKeyboardChanges()
    {
        X11HotkeyGrabber grabber;
        int toggles = 0;
        int markers = 0;
        Hotkey hotkey(grabber, HotkeyChord::superAltT(), 1, [&] { ++toggles; });
        Hotkey marker(grabber, {XK_y, HotkeyChord::control | HotkeyChord::alt}, 2, [&] { ++markers; });

        // Move T to another key, as a new layout would.
        xcb_connection_t* c = qtConnection();
        // The setup data belongs to the connection and is not freed, unlike the mapping reply
        // below.
        const xcb_setup_t* setup = xcb_get_setup(c);
        xcb_get_keyboard_mapping_reply_t* mapping = xcb_get_keyboard_mapping_reply(
            c, xcb_get_keyboard_mapping(c, setup->min_keycode, setup->max_keycode - setup->min_keycode + 1), nullptr);
        QVERIFY(mapping);
        const int per = mapping->keysyms_per_keycode;
        QList<xcb_keysym_t> syms(xcb_get_keyboard_mapping_keysyms(mapping),
            xcb_get_keyboard_mapping_keysyms(mapping) + xcb_get_keyboard_mapping_keysyms_length(mapping));
        free(mapping);
        // Kept unchanged so that the mapping can be put back at the end.
        const QList<xcb_keysym_t> original = syms;
        int from = -1, to = -1;
        // Here i counts keycodes from min_keycode, and key i owns the entries from i * per up to
        // (i + 1) * per. The search wants the first key with T in its first column and the first
        // key past index 8 with no keysym at all.
        for (int i = 0; i < syms.size() / per; ++i) {
            if (syms[i * per] == XK_t && from < 0)
                from = i;
            if (to < 0 && i > 8
                && std::all_of(syms.begin() + i * per, syms.begin() + (i + 1) * per, [](auto s) { return s == 0; }))
                to = i;
        }
        QVERIFY(from >= 0 && to >= 0);
        // The whole group moves, shifted symbols included, and the old key is emptied so that T is
        // found on the new key only.
        for (int k = 0; k < per; ++k) {
            syms[to * per + k] = syms[from * per + k];
            syms[from * per + k] = 0;
        }
        xcb_change_keyboard_mapping(
            c, setup->max_keycode - setup->min_keycode + 1, setup->min_keycode, per, syms.constData());
        // xcb only queues requests; without the flush the change could stay in the buffer.
        xcb_flush(c);

        // The move's notice comes back to us; press until the grab on the new key answers.
        QDeadlineTimer deadline(10000);
        // A press may come before the grab has moved, so it is repeated. The loop ends with the
        // first round that counts, so more than 1 afterwards means that one press ran the action
        // twice.
        while (toggles == 0 && !deadline.hasExpired()) {
            QVERIFY(desktop->pressKeys(QStringLiteral("super+alt+t")));
            QVERIFY(settle(markers));
        }
        QCOMPARE(toggles, 1);

        // The mapping belongs to the server and would otherwise stay changed after this test.
        xcb_change_keyboard_mapping(
            c, setup->max_keycode - setup->min_keycode + 1, setup->min_keycode, per, original.constData());
        xcb_flush(c);
    }
};

int main(int argc, char** argv)
{
    TestEnvironment environment;
    // The server first: the application object connects to it.
    Desktop own;
    // A failure is not dealt with here; initTestCase reports it. As own is declared before the
    // application, it is also destroyed after it.
    if (own.startServer())
        own.becomeDisplay();
    desktop = &own;
    QGuiApplication app(argc, argv);
    X11HotkeyGrabberTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "X11HotkeyGrabberTest.moc"
