#include "desktop/X11Desktop.h"

#include <QGuiApplication>
#include <QList>
#include <QScreen>
#include <QSocketNotifier>
#include <QWindow>
#include <xcb/xcb.h>
#include <xcb/xinput.h>

#include <cstdlib>
#include <memory>
#include <utility>

namespace {
struct Free {
    void operator()(void* p) const { std::free(p); }
};
template <typename T> using Reply = std::unique_ptr<T, Free>;

xcb_connection_t* connection()
{
    const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

int screenNumber()
{
    int screen = 0;
    char* host = nullptr;
    int display = 0;
    if (xcb_parse_display(nullptr, &host, &display, &screen))
        std::free(host);
    return screen;
}

xcb_window_t root(xcb_connection_t* c)
{
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (int i = screenNumber(); i > 0 && it.rem > 1; --i)
        xcb_screen_next(&it);
    return it.rem ? it.data->root : 0;
}

xcb_atom_t atom(xcb_connection_t* c, const QByteArray& name)
{
    const Reply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(name.size()), name.constData()), nullptr));
    return reply ? reply->atom : 0;
}

bool ours(xcb_window_t window)
{
    if (!window)
        return false;
    const QWindowList windows = QGuiApplication::allWindows();
    for (const QWindow* w : windows) {
        if (w->handle() && xcb_window_t(w->winId()) == window)
            return true;
    }
    return false;
}

bool managerSupports(xcb_connection_t* c, xcb_window_t rootWindow, xcb_atom_t wanted)
{
    const xcb_atom_t supported = atom(c, "_NET_SUPPORTED");
    const Reply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(c, xcb_get_property(c, 0, rootWindow, supported, XCB_ATOM_ATOM, 0, 4096), nullptr));
    if (!reply || reply->format != 32)
        return false;
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
    const int count = xcb_get_property_value_length(reply.get()) / 4;
    for (int i = 0; i < count; ++i) {
        if (atoms[i] == wanted)
            return true;
    }
    return false;
}
} // namespace

bool x11DisplayReachable()
{
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    const bool usable = c && !xcb_connection_has_error(c);
    if (c)
        xcb_disconnect(c);
    return usable;
}

QList<ScreenPixels::Screen> qtScreenPixels()
{
    QList<ScreenPixels::Screen> screens;
    if (!qGuiApp)
        return screens;
    const QList<QScreen*> qtScreens = QGuiApplication::screens();
    for (const QScreen* s : qtScreens) {
        const QRect logical = s->geometry();
        const qreal ratio = s->devicePixelRatio();
        // Qt keeps a screen's corner in device pixels and scales only its size.
        screens.append({QRect(logical.topLeft(), (QSizeF(logical.size()) * ratio).toSize()), logical.topLeft(), ratio});
    }
    return screens;
}

X11Pointer::X11Pointer() = default;

X11Pointer::~X11Pointer()
{
    m_readable.reset();
    if (m_connection)
        xcb_disconnect(m_connection);
}

std::optional<QPointF> X11Pointer::position()
{
    // A connection of its own, which Qt's event reader thread does not wake for.
    if (!m_connection && connection()) {
        int screen = 0;
        m_connection = xcb_connect(nullptr, &screen);
        xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(m_connection));
        for (; screen > 0 && it.rem > 1; --screen)
            xcb_screen_next(&it);
        m_root = it.rem ? it.data->root : 0;
        const xcb_query_extension_reply_t* extension = xcb_get_extension_data(m_connection, &xcb_input_id);
        if (extension && extension->present) {
            struct {
                xcb_input_event_mask_t head;
                uint32_t mask;
            } select{{XCB_INPUT_DEVICE_ALL_MASTER, 1}, XCB_INPUT_XI_EVENT_MASK_RAW_MOTION};
            m_motionEvents = !xcb_request_check(
                m_connection, xcb_input_xi_select_events_checked(m_connection, m_root, 1, &select.head));
        }
        if (m_motionEvents && !xcb_connection_has_error(m_connection)) {
            m_readable
                = std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(m_connection), QSocketNotifier::Read);
            QObject::connect(m_readable.get(), &QSocketNotifier::activated, m_readable.get(), [this] {
                m_dataSeen = true;
                m_readable->setEnabled(false);
            });
        }
    }
    if (!m_connection || xcb_connection_has_error(m_connection))
        return std::nullopt;

    // A still pointer is where it was: the question costs a round trip to the server, reading the motion
    // costs one read, and only when the main loop saw it arrive. Warps make no motion events, so it asks at
    // least once a second.
    bool moved = !m_motionEvents || !m_last || ++m_sinceAsked >= 25;
    if (std::exchange(m_dataSeen, false) || !m_readable) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection)) {
            moved = true;
            std::free(event);
        }
        if (m_readable)
            m_readable->setEnabled(true);
    }
    if (moved) {
        m_sinceAsked = 0;
        const Reply<xcb_query_pointer_reply_t> reply(
            xcb_query_pointer_reply(m_connection, xcb_query_pointer(m_connection, m_root), nullptr));
        if (!reply || !reply->same_screen)
            m_last.reset();
        else
            m_last = QPoint(reply->root_x, reply->root_y);
        // Waiting for the reply may have read motion off the socket too: it waits in the queue, where the
        // notifier cannot see it, and may be newer than the reply, so the next tick asks again.
        if (xcb_generic_event_t* event = xcb_poll_for_queued_event(m_connection)) {
            std::free(event);
            m_dataSeen = true;
        }
    }
    if (!m_last)
        return std::nullopt;
    return ScreenPixels::toLogical(qtScreenPixels(), *m_last);
}

std::optional<QPointF> X11Pointer::current()
{
    xcb_connection_t* c = connection();
    if (!c)
        return std::nullopt;
    const Reply<xcb_query_pointer_reply_t> reply(xcb_query_pointer_reply(c, xcb_query_pointer(c, root(c)), nullptr));
    if (!reply || !reply->same_screen)
        return std::nullopt;
    return ScreenPixels::toLogical(qtScreenPixels(), QPoint(reply->root_x, reply->root_y));
}

void X11WindowSystem::place(QWidget& window, QScreen* screen, const QRect& frame)
{
    window.winId();
    if (screen && window.windowHandle())
        window.windowHandle()->setScreen(screen);
    window.setGeometry(frame);
}

void X11WindowSystem::show(QWidget& window)
{
    window.show();
    window.raise();
}

void X11WindowSystem::raise(QWidget& window)
{
    window.raise();
}

void X11WindowSystem::hide(QWidget& window)
{
    window.hide();
}

void X11WindowSystem::activate(QWidget& window)
{
    QWindow* handle = window.windowHandle();
    if (!handle)
        return;
    handle->requestActivate();
    if (xcb_connection_t* c = connection()) {
        xcb_void_cookie_t cookie
            = xcb_set_input_focus_checked(c, XCB_INPUT_FOCUS_PARENT, xcb_window_t(handle->winId()), XCB_CURRENT_TIME);
        std::free(xcb_request_check(c, cookie));
    }
}

namespace {
bool carriesWmState(xcb_connection_t* c, xcb_window_t window, xcb_atom_t state)
{
    const Reply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, state, XCB_GET_PROPERTY_TYPE_ANY, 0, 0), nullptr));
    return reply && reply->type != XCB_NONE;
}

// The client window a manager knows for the window that had the keyboard: that window or the ancestor the
// manager marked with WM_STATE, or below a manager's frame the child so marked; 0 when there is none.
xcb_window_t managedClient(xcb_connection_t* c, xcb_window_t rootWindow, xcb_window_t window)
{
    const xcb_atom_t state = atom(c, "WM_STATE");
    if (!state)
        return 0;
    for (xcb_window_t at = window; at && at != rootWindow;) {
        if (carriesWmState(c, at, state))
            return at;
        const Reply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(c, xcb_query_tree(c, at), nullptr));
        at = tree ? tree->parent : 0;
    }
    // A frame holds its client a level or two down (some managers put a wrapper between).
    QList<xcb_window_t> level{window};
    for (int depth = 0; depth < 3 && !level.isEmpty(); ++depth) {
        QList<xcb_window_t> next;
        for (const xcb_window_t parent : std::as_const(level)) {
            const Reply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(c, xcb_query_tree(c, parent), nullptr));
            if (!tree)
                continue;
            const xcb_window_t* children = xcb_query_tree_children(tree.get());
            for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
                if (carriesWmState(c, children[i], state))
                    return children[i];
                next.append(children[i]);
            }
        }
        level = std::move(next);
    }
    return 0;
}

xcb_window_t activeWindow(xcb_connection_t* c, xcb_window_t rootWindow, xcb_atom_t active)
{
    const Reply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(c, xcb_get_property(c, 0, rootWindow, active, XCB_ATOM_WINDOW, 0, 1), nullptr));
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) != 4)
        return 0;
    return *static_cast<const xcb_window_t*>(xcb_get_property_value(reply.get()));
}
} // namespace

void X11WindowSystem::saveFocus()
{
    xcb_connection_t* c = connection();
    if (!c)
        return;
    const Reply<xcb_get_input_focus_reply_t> reply(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    if (reply && !ours(reply->focus))
        m_savedFocus = reply->focus;
}

void X11WindowSystem::giveFocusBack()
{
    const xcb_window_t target = std::exchange(m_savedFocus, 0);
    xcb_connection_t* c = connection();
    if (!c || target <= XCB_INPUT_FOCUS_POINTER_ROOT)
        return;
    const xcb_window_t rootWindow = root(c);
    const Reply<xcb_get_input_focus_reply_t> now(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    // Someone else took the keyboard meanwhile: it stays with them.
    if (!now || !(ours(now->focus) || now->focus == rootWindow || now->focus <= XCB_INPUT_FOCUS_POINTER_ROOT))
        return;
    const xcb_atom_t active = atom(c, "_NET_ACTIVE_WINDOW");
    if (active && managerSupports(c, rootWindow, active)) {
        // The manager knows the client, not a child of it that held the keyboard or the frame around it; and
        // it never saw our panel take the keyboard, so it still counts that client active. Asked to activate
        // the active one, managers such as matchbox do nothing, and the keyboard would fall to the root when
        // the panel goes: only a client it does not count active is worth the request.
        const xcb_window_t client = managedClient(c, rootWindow, target);
        if (client && client != activeWindow(c, rootWindow, active)) {
            xcb_client_message_event_t message{};
            message.response_type = XCB_CLIENT_MESSAGE;
            message.format = 32;
            message.window = client;
            message.type = active;
            message.data.data32[0] = 2; // a pager-like request, which managers honour without focus stealing checks
            message.data.data32[1] = XCB_CURRENT_TIME;
            xcb_send_event(c, 0, rootWindow, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                reinterpret_cast<const char*>(&message));
        }
    }
    // The keyboard goes back to the very window that had it, whatever the manager makes of the request; a
    // manager that acts on it decides last, as it reads the request after this. The window may be gone by
    // now; the error says only that.
    std::free(xcb_request_check(c, xcb_set_input_focus_checked(c, XCB_INPUT_FOCUS_PARENT, target, XCB_CURRENT_TIME)));
}

bool X11WindowSystem::compositing()
{
    xcb_connection_t* c = connection();
    if (!c)
        return false;
    const xcb_atom_t selection = atom(c, "_NET_WM_CM_S" + QByteArray::number(screenNumber()));
    const Reply<xcb_get_selection_owner_reply_t> reply(
        xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, selection), nullptr));
    return reply && reply->owner != XCB_NONE;
}

X11OutsideClicks::X11OutsideClicks(QObject* parent)
    : OutsideClicks(parent)
{
    xcb_connection_t* c = connection();
    if (!c)
        return;
    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(c, &xcb_input_id);
    if (!extension || !extension->present)
        return;
    m_opcode = extension->major_opcode;
    struct {
        xcb_input_event_mask_t head;
        uint32_t mask;
    } select{{XCB_INPUT_DEVICE_ALL_MASTER, 1}, XCB_INPUT_XI_EVENT_MASK_RAW_BUTTON_PRESS};
    xcb_input_xi_select_events(c, root(c), 1, &select.head);
    xcb_flush(c);
    qApp->installNativeEventFilter(this);
}

X11OutsideClicks::~X11OutsideClicks()
{
    if (m_opcode && qApp)
        qApp->removeNativeEventFilter(this);
}

bool X11OutsideClicks::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) != XCB_GE_GENERIC)
        return false;
    const auto* generic = static_cast<const xcb_ge_generic_event_t*>(message);
    if (generic->extension != m_opcode || generic->event_type != XCB_INPUT_RAW_BUTTON_PRESS)
        return false;
    const auto* raw = static_cast<const xcb_input_raw_button_press_event_t*>(message);
    if (raw->detail == 1 || raw->detail == 3)
        emit pressed();
    return false;
}

X11ScreenChanges::X11ScreenChanges(QObject* parent)
    : ScreenChanges(parent)
{
    xcb_connection_t* c = connection();
    if (!c)
        return;
    // Qt asks for RandR's screen, output and CRTC notices on the root window of its connection already.
    const char name[] = "RANDR";
    const Reply<xcb_query_extension_reply_t> extension(
        xcb_query_extension_reply(c, xcb_query_extension(c, sizeof name - 1, name), nullptr));
    if (!extension || !extension->present)
        return;
    m_firstEvent = extension->first_event;
    qApp->installNativeEventFilter(this);
}

X11ScreenChanges::~X11ScreenChanges()
{
    if (m_firstEvent && qApp)
        qApp->removeNativeEventFilter(this);
}

bool X11ScreenChanges::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (eventType != "xcb_generic_event_t" || !m_firstEvent)
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    const uint8_t type = event->response_type & 0x7f;
    // RRScreenChangeNotify, and RRNotify for a CRTC or an output (its first byte after the type says which);
    // property notices, such as a backlight's level, change no screen.
    constexpr uint8_t screenChange = 0, notify = 1, crtcChange = 0, outputChange = 1;
    if (type == uint8_t(m_firstEvent + screenChange))
        emit changed();
    else if (type == uint8_t(m_firstEvent + notify)) {
        const uint8_t subCode = reinterpret_cast<const uint8_t*>(message)[1];
        if (subCode == crtcChange || subCode == outputChange)
            emit changed();
    }
    return false;
}
