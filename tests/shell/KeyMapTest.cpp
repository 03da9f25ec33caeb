/*
 * Checks what the panel's keyboard map does with a key, and how a Qt key event becomes the
 * KeyPress the map reads. Keys builds a store, the UI flags, a fake scheduler and a KeyMap whose
 * actions only write their names to a list. A test takes a snapshot of the state, hands one key to
 * the map and compares the difference, together with the actions run, to a short text. Whether
 * handle() answers true matters as much as the effect, since false leaves the key to others, such
 * as the field being typed in. The conversion is tested on its own, and one last test joins the
 * two.
 */
#include "StoreFixture.h"
#include "TestEnvironment.h"

#include "fakes/FakeScheduler.h"
#include "look/NotchUI.h"
#include "shell/KeyMap.h"

#include <QGuiApplication>
#include <QKeyEvent>

// Needed for the KeyPress column of keys_data().
Q_DECLARE_METATYPE(KeyPress)

namespace {

// London alone, a proposal at 10:00 on today's calendar-day view and a copy message showing.
struct Keys {
    // The order of these members matters: they are destroyed from the last to the first, so the
    // map goes before the actions, scheduler, UI and store it was built on.
    StoreFixture fixture;
    Store* store = nullptr;
    NotchUI ui;
    FakeScheduler scheduler;
    QStringList actions;
    std::unique_ptr<KeyMap> map;

    Keys()
    {
        // The values are chosen so that changes show: 60 minutes lets D move to 15, the flash lets
        // T clear it, and London in January is on UTC, so the proposal reads 10:00 as it was
        // placed.
        Config c = Config::defaults(QStringLiteral("Europe/London"));
        c.places = {makePlace(QStringLiteral("London"), QStringLiteral("LDN"), QStringLiteral("Europe/London"), true)};
        c.meetingMinutes = 60;
        fixture.writeConfig(c);
        store = &fixture.make();
        store->place(utc(2025, 1, 7, 10));
        store->setFlash(QStringLiteral("Copied"));
        ui.setPanelShown(true);
        // The inner function keeps this pointer and writes to actions later, so a Keys has to stay
        // at the address where it was made.
        auto log = [this](const char* name) { return [this, name] { actions << QLatin1String(name); }; };
        // The actions are filled in by position and share one type. Swapping two would still
        // compile and only show as the wrong name in an effect.
        map = std::make_unique<KeyMap>(*store, ui, scheduler,
            KeyMap::Actions{log("close"), log("layout"), log("copyText"), log("copyPicture"), log("quit"),
                log("updates"), log("caret")});
    }

    // A QMap keeps its keys sorted, which fixes the order of the parts in an effect: day,
    // duration, flash, format, proposal, query, settings. Expected texts must follow it, as in
    // "day=-1 proposal=6 10:00".
    QMap<QString, QString> state() const
    {
        const auto& p = store->proposal();
        return {{QStringLiteral("proposal"), p ? p->toString(QStringLiteral("d HH:mm")) : QStringLiteral("none")},
            {QStringLiteral("day"), QString::number(store->dayOffset())},
            {QStringLiteral("duration"), QString::number(store->duration())},
            {QStringLiteral("format"), store->format().rawValue()},
            {QStringLiteral("settings"), ui.settingsShown() ? QStringLiteral("on") : QStringLiteral("off")},
            {QStringLiteral("query"), store->timeQuery().value_or(QStringLiteral("none"))},
            {QStringLiteral("flash"), store->flash().value_or(QStringLiteral("none"))}};
    }

    // What a key did: every state that changed as key=value, then the actions run.
    QString effect(const QMap<QString, QString>& before) const
    {
        // Both snapshots hold the same keys, so value() does not fall back to an empty string
        // here. A key that does nothing gives an empty text, which is what the rows for untaken
        // keys expect.
        QStringList out;
        const QMap<QString, QString> after = state();
        for (auto it = after.cbegin(); it != after.cend(); ++it) {
            if (before.value(it.key()) != it.value())
                out << it.key() + u'=' + it.value();
        }
        return (out + actions).join(u' ');
    }
};

// Builds a press by hand, without a QKeyEvent. text is what the key types, unmodified the
// character it stands for with Ctrl left out; arrows and function keys pass both empty.
KeyPress press(int key, const QString& text, const QString& unmodified, bool command = false, bool shift = false)
{
    KeyPress k;
    k.key = key;
    k.text = text;
    k.unmodified = unmodified;
    k.command = command;
    k.shift = shift;
    return k;
}

// Takes an ASCII character. Letters count from Key_A, so n and N both give Key_N; digits and
// brackets use their own code, which is also their Qt key. An upper-case letter comes with Shift
// held.
KeyPress plain(QChar c)
{
    const bool upper = c.isUpper();
    const int key = c.isLetter() ? Qt::Key_A + (c.toLower().unicode() - u'a') : c.unicode();
    return press(key, QString(c), QString(c), false, upper);
}

// c must be a lower-case letter. The text is the control character a keyboard sends, w being the
// 23rd letter and so 0x17; Shift changes only unmodified, to W.
KeyPress ctrl(QChar c, bool shift = false)
{
    const QChar letter = shift ? c.toUpper() : c;
    return press(
        Qt::Key_A + (c.unicode() - u'a'), QString(QChar(c.unicode() - u'a' + 1)), QString(letter), true, shift);
}

const KeyPress escape = press(Qt::Key_Escape, QStringLiteral("\x1b"), QStringLiteral("\x1b"));
const KeyPress right = press(Qt::Key_Right, {}, {});
const KeyPress left = press(Qt::Key_Left, {}, {});

} // namespace

class KeyMapTest : public QObject {
    Q_OBJECT

private slots:
    void keys_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<KeyPress>("key");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<QString>("effect");

        // While the welcome is shown only Esc is taken in these rows; even Ctrl+Q passes by
        // without quitting.
        QTest::newRow("welcome: Esc closes") << "welcome" << escape << true << "close";
        QTest::newRow("welcome: a letter is left alone") << "welcome" << plain(u'n') << false << "";
        QTest::newRow("welcome: Ctrl+Q is left alone") << "welcome" << ctrl(u'q') << false << "";
        // Typing 9 had moved the proposal. Esc ends the typing and puts 10:00 back, and the panel
        // stays open, as no close is in the effect.
        QTest::newRow("typing: Esc brings back what was proposed")
            << "typing" << escape << true << "proposal=7 10:00 query=none";
        // Not taken and no effect: the map must leave these keys to the field, or a digit would
        // start the typing over.
        QTest::newRow("typing: a digit reaches the field") << "typing" << plain(u'7') << false << "";
        QTest::newRow("typing: a letter reaches the field") << "typing" << plain(u'n') << false << "";
        QTest::newRow("typing: an arrow reaches the field") << "typing" << right << false << "";
        QTest::newRow("typing: Ctrl+W reaches the field") << "typing" << ctrl(u'w') << false << "";
        QTest::newRow("settings: Esc goes back to the ribbon") << "settings" << escape << true << "settings=off";
        // The settings take Ctrl+W, while Ctrl+Q, letters and digits pass by.
        QTest::newRow("settings: Ctrl+W closes") << "settings" << ctrl(u'w') << true << "close";
        QTest::newRow("settings: Ctrl+Q is left alone") << "settings" << ctrl(u'q') << false << "";
        QTest::newRow("settings: a letter is left alone") << "settings" << plain(u'n') << false << "";
        QTest::newRow("settings: a digit is left alone") << "settings" << plain(u'7') << false << "";
        QTest::newRow("Ctrl+W closes") << "ribbon" << ctrl(u'w') << true << "close";
        QTest::newRow("Ctrl+Q quits") << "ribbon" << ctrl(u'q') << true << "quit";
        QTest::newRow("Ctrl+C copies the times") << "ribbon" << ctrl(u'c') << true << "copyText";
        // Shift makes it another shortcut, although both presses carry the same key and the same
        // control character.
        QTest::newRow("Ctrl+Shift+W is not Ctrl+W") << "ribbon" << ctrl(u'w', true) << false << "";
        // H alone moves an hour back, so this checks that Ctrl keeps a letter from acting as a
        // plain one.
        QTest::newRow("Ctrl+H is no key of the map") << "ribbon" << ctrl(u'h') << false << "";
        QTest::newRow("Ctrl+Right is not taken") << "ribbon" << press(Qt::Key_Right, {}, {}, true) << false << "";
        QTest::newRow("Right nudges 5 minutes") << "ribbon" << right << true << "proposal=7 10:05";
        QTest::newRow("Left nudges 5 minutes back") << "ribbon" << left << true << "proposal=7 09:55";
        QTest::newRow("Shift+Right nudges an hour")
            << "ribbon" << press(Qt::Key_Right, {}, {}, false, true) << true << "proposal=7 11:00";
        QTest::newRow("Shift+Left nudges an hour back")
            << "ribbon" << press(Qt::Key_Left, {}, {}, false, true) << true << "proposal=7 09:00";
        QTest::newRow("Esc closes") << "ribbon" << escape << true << "close";
        // Taking the digit does two things at once: the query starts with it and the proposal
        // follows to 07:00. The caret action is missing from the effect because it waits for the
        // scheduler, which this test does not advance.
        QTest::newRow("a digit starts typing with itself")
            << "ribbon" << plain(u'7') << true << "proposal=7 07:00 query=7";
        // Shift+1 arrives as the key and text of "!", so the digit under it must not be seen.
        QTest::newRow("Shift+1 is neither a digit nor a key of the map")
            << "ribbon" << press(Qt::Key_Exclam, QStringLiteral("!"), QStringLiteral("!"), false, true) << false << "";
        QTest::newRow("an unknown letter is left alone") << "ribbon" << plain(u'x') << false << "";
        QTest::newRow("Return is left alone")
            << "ribbon" << press(Qt::Key_Return, QStringLiteral("\r"), QStringLiteral("\r")) << false << "";
        QTest::newRow("F1 is left alone") << "ribbon" << press(Qt::Key_F1, {}, {}) << false << "";

        // What each letter does from a proposal at 10:00. T has three effects: it clears the
        // flash, steps the format from 24h to 12h and runs the layout action, which stands last
        // because actions follow the state changes.
        const QList<std::pair<QChar, QString>> letters{{u'h', QStringLiteral("proposal=7 09:00")},
            {u'l', QStringLiteral("proposal=7 11:00")}, {u'f', QStringLiteral("proposal=7 08:00")},
            {u'n', QStringLiteral("proposal=none")}, {u't', QStringLiteral("flash=none format=12h layout")},
            {u'p', QStringLiteral("copyPicture")}, {u'y', QStringLiteral("copyPicture")},
            {u'c', QStringLiteral("copyText")}, {u's', QStringLiteral("settings=on")},
            {u'd', QStringLiteral("duration=15")}, {u'u', QStringLiteral("updates")}};
        for (const auto& [letter, effect] : letters) {
            // Both cases must act alike. plain() sets Shift for the upper-case one, so this also
            // shows that Shift does not stop a letter.
            for (const QChar c : {letter, letter.toUpper()}) {
                QTest::addRow("%s", qPrintable(QStringLiteral("letter ") + c))
                    << "ribbon" << plain(c) << true << effect;
            }
        }
        // The proposal moves with the day shown and keeps its time, from the 7th at 10:00 to the
        // 6th at 10:00.
        QTest::newRow("[ shows the day before") << "ribbon" << plain(u'[') << true << "day=-1 proposal=6 10:00";
        QTest::newRow("] shows the day after") << "ribbon" << plain(u']') << true << "day=1 proposal=8 10:00";
    }

    // "ribbon" has no branch of its own: it is the state Keys starts in.
    void keys()
    {
        QFETCH(QString, state);
        QFETCH(KeyPress, key);
        QFETCH(bool, taken);
        QFETCH(QString, effect);

        Keys k;
        if (state == QLatin1String("welcome"))
            k.ui.setWelcomeShown(true);
        else if (state == QLatin1String("settings"))
            k.ui.setSettingsShown(true);
        else if (state == QLatin1String("typing"))
            k.store->startTyping(QStringLiteral("9"));
        // Taken after the state is set up, so that opening the settings or typing the 9 does not
        // count as something the key did.
        const auto before = k.state();
        QCOMPARE(k.map->handle(key), taken);
        QCOMPARE(k.effect(before), effect);
    }

    // The field shows after the digit is taken; its caret goes to the end once it can.
    void caretFollowsTheDigit()
    {
        Keys k;
        QVERIFY(k.map->handle(plain(u'7')));
        QCOMPARE(k.store->timeQuery(), std::optional<QString>(QStringLiteral("7")));
        // The caret action is due at 50 and not before: nothing at 49, once at 49 + 1.
        k.scheduler.advance(49);
        QVERIFY(k.actions.isEmpty());
        k.scheduler.advance(1);
        QCOMPARE(k.actions, QStringList{QStringLiteral("caret")});
        // The next key belongs to the field, so "7:30pm" never becomes "77:30pm".
        QVERIFY(!k.map->handle(press(Qt::Key_Colon, QStringLiteral(":"), QStringLiteral(":"), false, true)));
        QVERIFY(!k.map->handle(plain(u'3')));
        // No field exists in this test, so the query stays at 7. Had the map taken the 3, it would
        // have changed.
        QCOMPARE(k.store->timeQuery(), std::optional<QString>(QStringLiteral("7")));
    }

    // The digit leaves a step waiting in the scheduler. Destroying the map must cancel it, or it
    // would run 50 later on a map that no longer exists.
    void caretStepDiesWithTheMap()
    {
        Keys k;
        k.map->handle(plain(u'7'));
        k.map.reset();
        k.scheduler.advance(100);
        QVERIFY(k.actions.isEmpty());
    }

    // The first Esc ends only the typing and runs no action; with nothing being typed any more,
    // the second one closes.
    void secondEscapeCloses()
    {
        Keys k;
        k.store->startTyping(QStringLiteral("9"));
        QVERIFY(k.map->handle(escape));
        QVERIFY(k.actions.isEmpty());
        QCOMPARE(k.store->proposal(), std::optional<QDateTime>(utc(2025, 1, 7, 10)));
        QVERIFY(k.map->handle(escape));
        QCOMPARE(k.actions, QStringList{QStringLiteral("close")});
    }

    // The formats form a ring: from 24h to 12h, to utc and back to 24h on the third press.
    void tStepsEveryFormat()
    {
        Keys k;
        QStringList seen;
        for (int i = 0; i < 3; ++i) {
            k.map->handle(plain(u't'));
            seen << k.store->format().rawValue();
        }
        QCOMPARE(seen, (QStringList{QStringLiteral("12h"), QStringLiteral("utc"), QStringLiteral("24h")}));
    }

    // Key and modifiers are stored as plain integers, and the test turns the modifiers back into
    // flags. The unmodified column holds the point of most rows: which character the press stands
    // for when its text may be a control character.
    void fromEvent_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("unmodified");
        QTest::addColumn<bool>("command");
        QTest::addColumn<bool>("shift");

        QTest::newRow("Ctrl+W types a control character but is still w")
            << int(Qt::Key_W) << int(Qt::ControlModifier) << "\x17"
            << "w" << true << false;
        QTest::newRow("Ctrl+Shift+W is an upper-case W")
            << int(Qt::Key_W) << int(Qt::ControlModifier | Qt::ShiftModifier) << "\x17"
            << "W" << true << true;
        QTest::newRow("Ctrl+Q") << int(Qt::Key_Q) << int(Qt::ControlModifier) << "\x11"
                                << "q" << true << false;
        QTest::newRow("Ctrl+C") << int(Qt::Key_C) << int(Qt::ControlModifier) << "\x03"
                                << "c" << true << false;
        QTest::newRow("h") << int(Qt::Key_H) << 0 << "h"
                           << "h" << false << false;
        QTest::newRow("Shift+H") << int(Qt::Key_H) << int(Qt::ShiftModifier) << "H"
                                 << "H" << false << true;
        // Shift is not held here, so the upper case can only come from the text. Compare Ctrl+W,
        // where the text is no help and the letter comes from the key.
        QTest::newRow("Caps Lock types H") << int(Qt::Key_H) << 0 << "H"
                                           << "H" << false << false;
        QTest::newRow("a digit") << int(Qt::Key_7) << 0 << "7"
                                 << "7" << false << false;
        // KeypadModifier counts neither as Ctrl nor as Shift, so a keypad digit is the same as one
        // from the top row.
        QTest::newRow("a digit of the keypad") << int(Qt::Key_7) << int(Qt::KeypadModifier) << "7"
                                               << "7" << false << false;
        QTest::newRow("Shift+1") << int(Qt::Key_Exclam) << int(Qt::ShiftModifier) << "!"
                                 << "!" << false << true;
        QTest::newRow("[") << int(Qt::Key_BracketLeft) << 0 << "["
                           << "[" << false << false;
        QTest::newRow("]") << int(Qt::Key_BracketRight) << 0 << "]"
                           << "]" << false << false;
        // Brackets also type control characters under Ctrl, here 0x1d, and must be read back like
        // the letters.
        QTest::newRow("Ctrl+]") << int(Qt::Key_BracketRight) << int(Qt::ControlModifier) << "\x1d"
                                << "]" << true << false;
        QTest::newRow("Right") << int(Qt::Key_Right) << 0 << ""
                               << "" << false << false;
        QTest::newRow("Shift+Left") << int(Qt::Key_Left) << int(Qt::ShiftModifier) << ""
                                    << "" << false << true;
        // The text is the escape character, yet unmodified is empty, since Esc stands for no
        // printable character.
        QTest::newRow("Esc") << int(Qt::Key_Escape) << 0 << "\x1b"
                             << "" << false << false;
    }

    void fromEvent()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, text);
        QFETCH(QString, unmodified);
        QFETCH(bool, command);
        QFETCH(bool, shift);

        // The event is built and read directly without being sent, so no window or focus is
        // needed.
        const QKeyEvent event(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), text);
        const KeyPress k = KeyPress::from(event);
        QCOMPARE(k.key, key);
        QCOMPARE(k.text, text);
        QCOMPARE(k.unmodified, unmodified);
        QCOMPARE(k.command, command);
        QCOMPARE(k.shift, shift);
    }

    // A real Ctrl+W event goes through the map as Ctrl+W.
    void eventThroughTheMap()
    {
        // keys() uses presses made by hand and fromEvent() stops at the conversion; this joins
        // them, so the shape from() gives is shown to be one the map understands.
        Keys k;
        const QKeyEvent event(QEvent::KeyPress, Qt::Key_W, Qt::ControlModifier, QStringLiteral("\x17"));
        QVERIFY(k.map->handle(KeyPress::from(event)));
        QCOMPARE(k.actions, QStringList{QStringLiteral("close")});
    }
};

TAVIMORE_TEST_MAIN(QGuiApplication, KeyMapTest)
#include "KeyMapTest.moc"
