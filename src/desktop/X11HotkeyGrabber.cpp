/*
 * Turns chords into key grabs on the X root windows and the key events that come back into pressed
 * signals. grab() stores an entry per id, and take() translates its chord through a Mapping
 * snapshot into a keycode and modifier bits, then asks the server for the grabs.
 * nativeEventFilter() matches events against those entries, ignoring the lock bits that take()
 * last stored, and hands keyboard changes to mappingChanged(), which releases and takes every
 * entry again. Grab and ungrab requests are only queued, so the callers of take() and release()
 * flush the connection.
 */
#include "desktop/X11HotkeyGrabber.h"

#include <QGuiApplication>
#include <QTimer>
#include <X11/keysym.h>
#include <memory>
#include <utility>
#include <xcb/xcb.h>

namespace {
template <typename T> using Reply = std::unique_ptr<T, decltype(&free)>;

// xcb hands over replies and errors allocated with malloc, so free must end them. A null reply is
// fine, as unique_ptr then calls nothing.
template <typename T> Reply<T> reply(T* r)
{
    return Reply<T>(r, &free);
}

// An event's state also carries pointer buttons and the keyboard group above these eight bits;
// masking them off lets a chord match while a mouse button is down.
constexpr quint16 modifierBits = XCB_MOD_MASK_SHIFT | XCB_MOD_MASK_LOCK | XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1
    | XCB_MOD_MASK_2 | XCB_MOD_MASK_3 | XCB_MOD_MASK_4 | XCB_MOD_MASK_5;
constexpr quint8 xkbNewKeyboardNotify = 0;
constexpr quint8 xkbMapNotify = 1;
} // namespace

// What the server's keyboard and modifier mappings say, read once for every chord taken at a time.
struct X11HotkeyGrabber::Mapping {
    quint8 minKeycode = 0;
    int perKeycode = 0;
    // One flat table, perKeycode entries for each key, beginning with the key minKeycode.
    QList<quint32> keysyms;
    QList<quint16> modifierOf; // by keycode: the modifier bit the key sets, 0 for none

    Mapping(xcb_connection_t* connection)
    {
        const xcb_setup_t* setup = xcb_get_setup(connection);
        minKeycode = setup->min_keycode;
        const int count = setup->max_keycode - setup->min_keycode + 1;
        auto keyboard = reply(xcb_get_keyboard_mapping_reply(
            connection, xcb_get_keyboard_mapping(connection, setup->min_keycode, count), nullptr));
        // Without a reply perKeycode stays 0, so keycode() finds nothing and take() grabs nothing.
        if (keyboard) {
            perKeycode = keyboard->keysyms_per_keycode;
            const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(keyboard.get());
            keysyms = QList<quint32>(syms, syms + xcb_get_keyboard_mapping_keysyms_length(keyboard.get()));
        }
        // A keycode is one byte, so 256 slots let any code index the list unchecked.
        modifierOf.fill(0, 256);
        auto modifiers
            = reply(xcb_get_modifier_mapping_reply(connection, xcb_get_modifier_mapping(connection), nullptr));
        if (modifiers) {
            const xcb_keycode_t* codes = xcb_get_modifier_mapping_keycodes(modifiers.get());
            const int perModifier = modifiers->keycodes_per_modifier;
            // The reply holds eight rows, Shift, Lock, Control, then Mod1 to Mod5, and the row
            // number is the bit number: row 3 gives 1 << 3 = 8, Mod1.
            for (int modifier = 0; modifier < 8; ++modifier) {
                for (int i = 0; i < perModifier; ++i) {
                    const xcb_keycode_t code = codes[modifier * perModifier + i];
                    // Code 0 marks an unused slot. A key listed under two modifiers keeps the
                    // lower one.
                    if (code != 0 && modifierOf[code] == 0)
                        modifierOf[code] = quint16(1u << modifier);
                }
            }
        }
    }

    // The key that gives this keysym, unshifted where one does; 0 for none.
    quint8 keycode(quint32 keysym) const
    {
        if (perKeycode <= 0)
            return 0;
        // Walking by column first tries every key's unshifted symbol before any shifted one. With
        // minKeycode 8 and perKeycode 7, a match at index 16 lies in column 2 of keycode 8 + 16 /
        // 7 = 10.
        for (int column = 0; column < perKeycode; ++column) {
            for (qsizetype i = column; i < keysyms.size(); i += perKeycode) {
                if (keysyms[i] == keysym)
                    return quint8(minKeycode + i / perKeycode);
            }
        }
        return 0;
    }

    // The modifier bit that one of these keys sets, 0 when none does.
    quint16 modifier(std::initializer_list<quint32> keys) const
    {
        // The order is a preference: a key that is missing from the keyboard, or sets no modifier,
        // gives way to the next.
        for (quint32 key : keys) {
            if (const quint8 code = keycode(key); code != 0 && modifierOf[code] != 0)
                return modifierOf[code];
        }
        return 0;
    }

    quint16 alt() const { return modifier({XK_Alt_L, XK_Alt_R, XK_Meta_L, XK_Meta_R}); }
    quint16 super() const { return modifier({XK_Super_L, XK_Super_R}); }
    quint16 numLock() const { return modifier({XK_Num_Lock}); }
};

X11HotkeyGrabber::X11HotkeyGrabber(QObject* parent)
    : HotkeyGrabber(parent)
{
    auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection())
        return;
    m_connection = x11->connection();
    for (auto it = xcb_setup_roots_iterator(xcb_get_setup(m_connection)); it.rem; xcb_screen_next(&it))
        m_roots.append(it.data->root);
    // Installed only with a connection, so the filter and mappingChanged() can use m_connection
    // without testing it.
    qApp->installNativeEventFilter(this);
}

X11HotkeyGrabber::~X11HotkeyGrabber()
{
    if (!m_connection)
        return;
    qApp->removeNativeEventFilter(this);
    for (Entry& entry : m_entries)
        release(entry);
    // The ungrabs are still in xcb's buffer, and nothing later here would send them.
    xcb_flush(m_connection);
}

void X11HotkeyGrabber::grab(quint32 id, const HotkeyChord& chord)
{
    if (!m_connection)
        return;
    // Asked at the first grab, not when made: the question waits for the server, and until a key is grabbed
    // no change of the keyboard matters.
    if (!std::exchange(m_askedXkb, true)) {
        static constexpr char xkb[] = "XKEYBOARD";
        auto extension = reply(
            xcb_query_extension_reply(m_connection, xcb_query_extension(m_connection, sizeof xkb - 1, xkb), nullptr));
        if (extension && extension->present)
            m_xkbEvent = extension->first_event;
    }
    // A second grab under the same id replaces the first. Its keys are released before removal,
    // because the entry holds the only record of them.
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].id == id) {
            release(m_entries[i]);
            m_entries.removeAt(i);
            break;
        }
    }
    Entry entry;
    entry.id = id;
    entry.chord = chord;
    m_entries.append(entry);
    take(m_entries.last(), Mapping(m_connection));
    xcb_flush(m_connection);
}

// Expects entry.grabs to be empty. An entry whose key is missing or refused stays in the list
// without grabs, so the next mapping change tries it again.
void X11HotkeyGrabber::take(Entry& entry, const Mapping& mapping)
{
    entry.keycode = mapping.keycode(entry.chord.keysym);
    entry.fresh = FreshPress();
    // When no Alt or Meta key sets a modifier, Mod1 stands in, and likewise Mod4 for Super.
    const quint16 alt = mapping.alt() ? mapping.alt() : quint16(XCB_MOD_MASK_1);
    const quint16 super = mapping.super() ? mapping.super() : quint16(XCB_MOD_MASK_4);
    const quint32 wanted = entry.chord.modifiers;
    entry.modifiers = quint16((wanted & HotkeyChord::shift ? XCB_MOD_MASK_SHIFT : 0)
        | (wanted & HotkeyChord::control ? XCB_MOD_MASK_CONTROL : 0) | (wanted & HotkeyChord::alt ? alt : 0)
        | (wanted & HotkeyChord::super ? super : 0));
    const quint16 numLock = mapping.numLock();
    m_lockBits = quint16(XCB_MOD_MASK_LOCK | numLock);
    if (entry.keycode == 0)
        return;

    // A grab matches its modifiers exactly, so each lock state needs its own. With NumLock on Mod2
    // (16) the list is 0, 2, 16 and 18, four grabs per root.
    QList<quint16> locks{0, XCB_MOD_MASK_LOCK};
    if (numLock != 0 && numLock != XCB_MOD_MASK_LOCK)
        locks << numLock << quint16(numLock | XCB_MOD_MASK_LOCK);

    // All or nothing: a hot key that works only with NumLock off would be a puzzle.
    QList<std::pair<Grab, xcb_void_cookie_t>> requests;
    // All requests go out before the first is checked, which saves a wait for the server on each
    // grab.
    for (quint32 root : std::as_const(m_roots)) {
        for (quint16 lock : std::as_const(locks)) {
            const Grab grab{root, entry.keycode, quint16(entry.modifiers | lock)};
            // The 0 is owner_events: events are reported on the root window, which is what
            // nativeEventFilter() looks for.
            requests.append({grab,
                xcb_grab_key_checked(
                    m_connection, 0, root, grab.modifiers, grab.keycode, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC)});
        }
    }
    bool refused = false;
    for (const auto& [grab, cookie] : requests) {
        // A null result means the grab was accepted; an error comes, for example, when another
        // client already holds the combination.
        if (auto error = reply(xcb_request_check(m_connection, cookie)))
            refused = true;
        else
            entry.grabs.append(grab);
    }
    if (refused)
        release(entry);
}

void X11HotkeyGrabber::release(Entry& entry)
{
    for (const Grab& grab : std::as_const(entry.grabs))
        xcb_ungrab_key(m_connection, grab.keycode, grab.root, grab.modifiers);
    entry.grabs.clear();
}

void X11HotkeyGrabber::mappingChanged()
{
    // Several notices come together; the keys are taken again once, after the server has settled.
    if (m_regrabPending)
        return;
    m_regrabPending = true;
    // The timer runs from the event loop, after the current event is handled, and is dropped if
    // this object is destroyed first.
    QTimer::singleShot(0, this, [this] {
        m_regrabPending = false;
        const Mapping mapping(m_connection);
        for (Entry& entry : m_entries) {
            release(entry);
            take(entry, mapping);
        }
        xcb_flush(m_connection);
    });
}

bool X11HotkeyGrabber::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    auto* event = static_cast<xcb_generic_event_t*>(message);
    // The top bit only marks events sent by another client, so it is masked off before the type is
    // compared.
    const quint8 type = event->response_type & 0x7f;

    if (type == XCB_KEY_PRESS || type == XCB_KEY_RELEASE) {
        auto* key = reinterpret_cast<xcb_key_press_event_t*>(event);
        if (!m_roots.contains(key->event))
            return false;
        // Control with NumLock on Mod2 arrives as 4 | 16 = 20; removing the lock bits 18 leaves 4,
        // the chord's own value.
        const quint16 held = quint16(key->state & modifierBits & ~m_lockBits);
        bool ours = false;
        for (Entry& entry : m_entries) {
            if (entry.grabs.isEmpty() || entry.keycode != key->detail)
                continue;
            // The event is kept from Qt even if the modifiers differ or the press is not fresh.
            ours = true;
            // A release counts whatever the modifiers are by then: they may have been let go first.
            if (type == XCB_KEY_RELEASE)
                entry.fresh.release(key->time);
            else if (held == entry.modifiers && entry.fresh.press(key->time))
                emit pressed(entry.id);
        }
        return ours;
    }

    if (type == XCB_MAPPING_NOTIFY) {
        if (reinterpret_cast<xcb_mapping_notify_event_t*>(event)->request != XCB_MAPPING_POINTER)
            mappingChanged();
    } else if (m_xkbEvent != 0 && type == m_xkbEvent) {
        // The XKB event's kind sits in the byte after the event number.
        const quint8 kind = reinterpret_cast<const quint8*>(event)[1];
        if (kind == xkbNewKeyboardNotify || kind == xkbMapNotify)
            mappingChanged();
    }
    return false; // Qt keeps its own keymap up to date from the same events
}
