#pragma once

#include "platform/ClickSound.h"

struct ca_context;

// The sound theme's "message" event at a quarter of full volume, played through the desktop's sound
// server. With no server it plays nothing and says nothing.
class CanberraClickSound final : public ClickSound {
public:
    CanberraClickSound();
    ~CanberraClickSound() override;
    CanberraClickSound(const CanberraClickSound&) = delete;
    CanberraClickSound& operator=(const CanberraClickSound&) = delete;

    void play() override;

private:
    ca_context* m_context = nullptr;
};
