#pragma once

#include "platform/ClickSound.h"

#include <memory>

// The sound theme's "message" event at a quarter of full volume, played through the desktop's sound
// server. With no server, or without libcanberra, it plays nothing and says nothing. The library is loaded
// when the first sound plays, so a run that never opens the ears never loads it.
class CanberraClickSound final : public ClickSound {
public:
    CanberraClickSound();
    ~CanberraClickSound() override;
    CanberraClickSound(const CanberraClickSound&) = delete;
    CanberraClickSound& operator=(const CanberraClickSound&) = delete;

    void play() override;

private:
    struct Library;
    bool ready();

    std::unique_ptr<Library> m_library;
    bool m_tried = false;
};
