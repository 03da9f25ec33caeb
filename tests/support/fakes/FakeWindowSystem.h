/*
 * Logs window and focus calls in order, so a test can compare whole sequences. Placing, showing
 * and hiding also act on the real widget, while raising, activating and the focus calls leave only
 * their log line.
 */
#pragma once

#include "platform/WindowSystem.h"

#include <QStringList>

// Does what Qt does alone and keeps a log of the calls, for tests.
class FakeWindowSystem final : public WindowSystem {
public:
    // The screen is ignored and the frame is not logged, so a test that cares about position must
    // read the widget's geometry.
    void place(QWidget& window, QScreen*, const QRect& frame) override
    {
        log << QStringLiteral("place %1").arg(window.windowTitle());
        window.setGeometry(frame);
    }
    void show(QWidget& window) override
    {
        log << QStringLiteral("show %1").arg(window.windowTitle());
        window.show();
    }
    void raise(QWidget& window) override { log << QStringLiteral("raise %1").arg(window.windowTitle()); }
    void hide(QWidget& window) override
    {
        log << QStringLiteral("hide %1").arg(window.windowTitle());
        window.hide();
    }
    void activate(QWidget& window) override { log << QStringLiteral("activate %1").arg(window.windowTitle()); }
    void saveFocus() override { log << QStringLiteral("save focus"); }
    void giveFocusBack() override { log << QStringLiteral("focus back"); }
    void forgetFocus() override { log << QStringLiteral("forget focus"); }
    // Not logged, so asking does not add to a compared sequence.
    bool compositing() override { return compositor; }

    bool compositor = true;
    QStringList log;
};
