#pragma once

#include "platform/OutsideClicks.h"
#include "platform/PointerSource.h"
#include "platform/ScreenChanges.h"
#include "platform/ScreenPixels.h"
#include "platform/WindowSystem.h"

#include <QAbstractNativeEventFilter>
#include <cstdint>
#include <memory>

class QSocketNotifier;

// The X11 forms of the shell's seams, over the connection Qt opened. Without one (another platform
// plugin) each does nothing and reports nothing.

// Whether an X display can be reached, asked before the application object exists.
bool x11DisplayReachable();

// Qt's screens as the device-to-logical conversion needs them, in Qt's order.
QList<ScreenPixels::Screen> qtScreenPixels();

struct xcb_connection_t;

class X11Pointer final : public PointerSource {
public:
    X11Pointer();
    X11Pointer(const X11Pointer&) = delete;
    X11Pointer& operator=(const X11Pointer&) = delete;
    ~X11Pointer() override;
    std::optional<QPointF> position() override;
    std::optional<QPointF> current() override;

private:
    xcb_connection_t* m_connection = nullptr;
    uint32_t m_root = 0;
    bool m_motionEvents = false;
    // Set by the main loop when the connection has something to read; off again until the next tick, so a
    // moving pointer wakes the loop no more often than the poll does.
    std::unique_ptr<QSocketNotifier> m_readable;
    bool m_dataSeen = false;
    int m_sinceAsked = 0;
    // In device pixels, so a change of the screens' factors applies to a pointer that has not moved.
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

// RandR's screen and output changes, as Qt's connection receives them.
class X11ScreenChanges final : public ScreenChanges, public QAbstractNativeEventFilter {
    Q_OBJECT
public:
    explicit X11ScreenChanges(QObject* parent = nullptr);
    ~X11ScreenChanges() override;
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    uint8_t m_firstEvent = 0;
};
