#pragma once

#include "platform/SessionBus.h"

// The name on the real session bus, and the signals sent to it there.
class DBusSessionBus final : public SessionBus {
    Q_OBJECT
public:
    using SessionBus::SessionBus;
    bool taken() override;
    bool claim() override;

private slots:
    void onToggle();
    void onSettings();
};
