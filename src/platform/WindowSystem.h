#pragma once

#include <QList>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>

class QScreen;

// What the shell asks of the window system for its two top-level windows. Stacking of windows that bypass
// the window manager goes by order alone, so every show raises.
class WindowSystem {
public:
    virtual ~WindowSystem() = default;
    // The screen first, then the frame, so a window never lands on the wrong screen's scale.
    virtual void place(QWidget& window, QScreen* screen, const QRect& frame) = 0;
    virtual void show(QWidget& window) = 0;
    virtual void raise(QWidget& window) = 0;
    virtual void hide(QWidget& window) = 0;
    // Gives the window keyboard focus, though no window manager hands it one.
    virtual void activate(QWidget& window) = 0;
    // Remembers who has the keyboard now, before the panel takes it.
    virtual void saveFocus() = 0;
    // Hands the keyboard back to what saveFocus remembered, when it is still ours or nobody's.
    virtual void giveFocusBack() = 0;
    // The keyboard went elsewhere by the user's own click: nothing is handed back.
    virtual void forgetFocus() = 0;
    // Whether a compositor runs, so a window may be translucent.
    virtual bool compositing() = 0;
};
