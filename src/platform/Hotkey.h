#pragma once

#include <QHash>
#include <QObject>
#include <functional>

// A key with the modifiers held for it: the key as an X keysym, the modifiers as HotkeyChord bits.
struct HotkeyChord {
    enum Modifier : quint32 { shift = 1, control = 2, alt = 4, super = 8 };
    quint32 keysym = 0;
    quint32 modifiers = 0;

    // Super+Alt+T, which opens and closes the panel from anywhere. Not Ctrl+Alt+T: many desktops open a
    // terminal with that, and would either refuse us the grab or lose their own key to us.
    static HotkeyChord superAltT() { return {0x74, super | alt}; }
    bool operator==(const HotkeyChord&) const = default;
};

// The desktop's side of system-wide hot keys: it takes chords and says when one is pressed afresh.
// A chord the desktop refuses (another program holds it) is dropped without a word.
class HotkeyGrabber : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    virtual void grab(quint32 id, const HotkeyChord& chord) = 0;

signals:
    // Once per press; a held key's repeats are not presses.
    void pressed(quint32 id);
};

// One system-wide hot key, told apart from the others by its id. The action runs on the main thread on
// a later turn of the event loop, never inside the desktop's event. A later hot key with the same id
// takes the id over, so the earlier one's presses run nothing.
class Hotkey final {
public:
    Hotkey(HotkeyGrabber& grabber, const HotkeyChord& chord, quint32 id, std::function<void()> action);
    ~Hotkey();
    Hotkey(const Hotkey&) = delete;
    Hotkey& operator=(const Hotkey&) = delete;

    quint32 id() const { return m_id; }

private:
    static void dispatch(quint32 id);

    quint32 m_id;
    std::function<void()> m_action;
};
