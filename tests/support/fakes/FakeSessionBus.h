/*
 * Plays the bus with two flags: while other is set, taken() is true and claim() fails, leaving
 * claimed false.
 */
#pragma once

#include "platform/SessionBus.h"

class FakeSessionBus final : public SessionBus {
    Q_OBJECT
public:
    using SessionBus::SessionBus;
    bool taken() override { return other; }
    bool claim() override
    {
        claimed = !other;
        return claimed;
    }
    void sendToggle() { emit toggle(); }
    void sendSettings() { emit settings(); }

    bool other = false;
    bool claimed = false;
};
