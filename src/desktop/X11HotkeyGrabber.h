#pragma once

#include "platform/FreshPress.h"
#include "platform/Hotkey.h"

#include <QAbstractNativeEventFilter>
#include <QList>

struct xcb_connection_t;

// Hot keys grabbed on the X server's root windows, for every state of NumLock and CapsLock, and taken
// again whenever the keyboard mapping changes. Without an X display (offscreen, Wayland without
// XWayland) it grabs nothing.
class X11HotkeyGrabber final : public HotkeyGrabber, private QAbstractNativeEventFilter {
    Q_OBJECT
public:
    explicit X11HotkeyGrabber(QObject* parent = nullptr);
    ~X11HotkeyGrabber() override;

    void grab(quint32 id, const HotkeyChord& chord) override;

private:
    struct Grab {
        quint32 root;
        quint8 keycode;
        quint16 modifiers;
    };
    struct Entry {
        quint32 id = 0;
        HotkeyChord chord;
        quint8 keycode = 0;
        quint16 modifiers = 0; // the chord's modifiers as X modifier bits
        QList<Grab> grabs;
        FreshPress fresh;
    };
    struct Mapping;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;
    void take(Entry& entry, const Mapping& mapping);
    void release(Entry& entry);
    void mappingChanged();

    xcb_connection_t* m_connection = nullptr;
    QList<quint32> m_roots;
    quint8 m_xkbEvent = 0; // first event number of the XKB extension, 0 without it
    bool m_askedXkb = false;
    quint16 m_lockBits = 0; // NumLock and CapsLock, which a press may carry or not
    QList<Entry> m_entries;
    bool m_regrabPending = false;
};
