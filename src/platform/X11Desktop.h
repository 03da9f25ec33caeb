#pragma once

#include "platform/OutsideClicks.h"
#include "platform/PointerSource.h"
#include "platform/WindowSystem.h"

#include <QAbstractNativeEventFilter>
#include <cstdint>

// The X11 forms of the shell's seams, over the connection Qt opened. Without one (another platform
// plugin) each does nothing and reports nothing.

// Whether an X display can be reached, asked before the application object exists.
bool x11DisplayReachable();

struct xcb_connection_t;

class X11Pointer final : public PointerSource {
public:
    X11Pointer() = default;
    X11Pointer(const X11Pointer&) = delete;
    X11Pointer& operator=(const X11Pointer&) = delete;
    ~X11Pointer() override;
    std::optional<QPoint> position() override;
    std::optional<QPoint> current() override;

private:
    xcb_connection_t* m_connection = nullptr;
    uint32_t m_root = 0;
    bool m_motionEvents = false;
    int m_sinceAsked = 0;
    std::optional<QPoint> m_last;
};

class X11WindowSystem final : public WindowSystem {
public:
    void place(QWidget& window, QScreen* screen, const QRect& frame) override;
    void show(QWidget& window) override;
    void raise(QWidget& window) override;
    void hide(QWidget& window) override;
    void activate(QWidget& window) override;
    void saveFocus() override;
    void giveFocusBack() override;
    void forgetFocus() override { m_savedFocus = 0; }
    bool compositing() override;

private:
    uint32_t m_savedFocus = 0;
};

// Raw presses of buttons 1 and 3 from every master device, seen on the root window.
class X11OutsideClicks final : public OutsideClicks, public QAbstractNativeEventFilter {
    Q_OBJECT
public:
    explicit X11OutsideClicks(QObject* parent = nullptr);
    ~X11OutsideClicks() override;
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    uint8_t m_opcode = 0;
};
