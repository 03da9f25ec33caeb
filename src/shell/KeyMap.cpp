#include "shell/KeyMap.h"

#include "look/NotchUI.h"
#include "model/Store.h"
#include "platform/Scheduler.h"

#include <QKeyEvent>

namespace {

bool printable(const QString& text)
{
    return !text.isEmpty() && std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.isPrint(); });
}

// What the key gives without Ctrl and Alt. With Ctrl held xcb types a control character (Ctrl+W is
// 0x17), so the key code tells the character then; Shift decides the case of a letter.
QString unmodifiedText(const QKeyEvent& event, bool command, bool shift)
{
    if (!command && printable(event.text()))
        return event.text();
    const int key = event.key();
    if (key >= Qt::Key_A && key <= Qt::Key_Z) {
        const QChar letter(u'a' + (key - Qt::Key_A));
        return shift ? letter.toUpper() : letter;
    }
    if (key >= Qt::Key_Space && key <= Qt::Key_AsciiTilde)
        return QChar(key);
    return {};
}

} // namespace

KeyPress KeyPress::from(const QKeyEvent& event)
{
    KeyPress press;
    press.key = event.key();
    press.text = event.text();
    press.command = event.modifiers().testFlag(Qt::ControlModifier);
    press.shift = event.modifiers().testFlag(Qt::ShiftModifier);
    press.unmodified = unmodifiedText(event, press.command, press.shift);
    return press;
}

KeyMap::KeyMap(Store& store, NotchUI& ui, Scheduler& scheduler, Actions actions)
    : m_store(store)
    , m_ui(ui)
    , m_scheduler(scheduler)
    , m_actions(std::move(actions))
{
}

void KeyMap::run(const std::function<void()>& action)
{
    if (action)
        action();
}

bool KeyMap::handle(const KeyPress& key)
{
    const bool escape = key.key == Qt::Key_Escape;
    const bool commandW = key.command && key.unmodified == QLatin1String("w");

    if (m_ui.welcomeShown()) {
        if (!escape)
            return false;
        run(m_actions.closePanel);
        return true;
    }
    if (m_store.timeQuery()) {
        // Every other key belongs to the field being typed in.
        if (!escape)
            return false;
        m_store.finishTyping(false);
        return true;
    }
    if (m_ui.settingsShown()) {
        if (escape) {
            m_ui.setSettingsShown(false);
            return true;
        }
        if (commandW) {
            run(m_actions.closePanel);
            return true;
        }
        return false;
    }

    if (key.command) {
        if (key.unmodified == QLatin1String("w"))
            run(m_actions.closePanel);
        else if (key.unmodified == QLatin1String("q"))
            run(m_actions.quit);
        else if (key.unmodified == QLatin1String("c"))
            run(m_actions.copyText);
        else
            return false;
        return true;
    }

    switch (key.key) {
    case Qt::Key_Right:
        m_store.step(key.shift ? 60 : 5);
        return true;
    case Qt::Key_Left:
        m_store.step(key.shift ? -60 : -5);
        return true;
    case Qt::Key_Escape:
        run(m_actions.closePanel);
        return true;
    default:
        break;
    }

    if (key.text.size() == 1 && key.text.front().isNumber()) {
        // The digit is taken and becomes the query's first character; were it also passed on, the field
        // that typing shows would get it a second time ("77:30").
        m_store.startTyping(key.text);
        if (m_actions.caretToEnd)
            m_scheduler.after(caretDelay, &m_context, m_actions.caretToEnd);
        return true;
    }

    const QString letter = key.unmodified.toLower();
    return letter.size() == 1 && ribbonLetter(letter.front());
}

bool KeyMap::ribbonLetter(QChar letter)
{
    switch (letter.unicode()) {
    case u'h':
        m_store.step(-60);
        break;
    case u'l':
        m_store.step(60);
        break;
    case u'f':
        m_store.jumpToFairest();
        break;
    case u'n':
        m_store.backToNow();
        break;
    case u't':
        // The clock texts change width, so the panel is laid out again; a copy message gives way.
        m_store.setFormat(m_store.format().next());
        m_store.setFlash(std::nullopt);
        run(m_actions.layoutPanel);
        break;
    case u'p':
    case u'y':
        run(m_actions.copyPicture);
        break;
    case u'c':
        run(m_actions.copyText);
        break;
    case u's':
        m_ui.setSettingsShown(true);
        break;
    case u'[':
        m_store.changeDay(-1);
        break;
    case u']':
        m_store.changeDay(1);
        break;
    case u'd':
        m_store.cycleDuration();
        break;
    case u'u':
        if (m_actions.updates)
            m_actions.updates();
        else
            m_ui.onUpdates();
        break;
    default:
        return false;
    }
    return true;
}
