#include "platform/Hotkey.h"

namespace {
QHash<quint32, Hotkey*>& registry()
{
    static QHash<quint32, Hotkey*> hotkeys;
    return hotkeys;
}

// The one receiver of every grabber's presses; the presses are handed on through the event queue, so
// the registry is read when the action is about to run.
class Dispatcher final : public QObject {
    Q_OBJECT
public:
    std::function<void(quint32)> run;
public slots:
    void pressed(quint32 id) { run(id); }
};

Dispatcher& dispatcher()
{
    static Dispatcher* one = new Dispatcher; // outlives every grabber: never deleted
    return *one;
}
} // namespace

Hotkey::Hotkey(HotkeyGrabber& grabber, const HotkeyChord& chord, quint32 id, std::function<void()> action)
    : m_id(id)
    , m_action(std::move(action))
{
    Dispatcher& handler = dispatcher();
    handler.run = &Hotkey::dispatch;
    // One handler per grabber however many hot keys it carries.
    QObject::connect(&grabber, &HotkeyGrabber::pressed, &handler, &Dispatcher::pressed,
        Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));
    registry().insert(id, this);
    grabber.grab(id, chord);
}

Hotkey::~Hotkey()
{
    auto found = registry().find(m_id);
    if (found != registry().end() && found.value() == this)
        registry().erase(found);
}

void Hotkey::dispatch(quint32 id)
{
    if (Hotkey* hotkey = registry().value(id))
        hotkey->m_action();
}

#include "Hotkey.moc"
