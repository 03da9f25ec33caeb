#pragma once

#include "platform/ClickSound.h"

#include <cstdint>
#include <memory>
#include <optional>

struct ca_context;

// The sound theme's "message" event at a quarter of full volume, played through the desktop's sound
// server. With no server, or without libcanberra, it plays nothing and says nothing. The library is loaded
// when the first sound plays, so a run that never opens the ears never loads it.
class CanberraClickSound final : public ClickSound {
public:
    // The library's calls we make, with its own signatures.
    struct Calls {
        int (*create)(ca_context**) = nullptr;
        int (*destroy)(ca_context*) = nullptr;
        int (*setDriver)(ca_context*, const char*) = nullptr;
        int (*changeProps)(ca_context*, ...) = nullptr;
        int (*cancel)(ca_context*, uint32_t) = nullptr;
        int (*play)(ca_context*, uint32_t, ...) = nullptr;
    };

    CanberraClickSound();
    // Plays through these calls instead of the library's, which is then never opened.
    explicit CanberraClickSound(const Calls& calls);
    ~CanberraClickSound() override;
    CanberraClickSound(const CanberraClickSound&) = delete;
    CanberraClickSound& operator=(const CanberraClickSound&) = delete;

    void play() override;

private:
    struct Library;
    bool ready();

    std::optional<Calls> m_given;
    std::unique_ptr<Library> m_library;
    bool m_tried = false;
};
