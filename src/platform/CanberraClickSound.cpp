#include "platform/CanberraClickSound.h"

#include <canberra.h>

namespace {
constexpr uint32_t playId = 1;
}

CanberraClickSound::CanberraClickSound()
{
    if (ca_context_create(&m_context) != CA_SUCCESS) {
        m_context = nullptr;
        return;
    }
    // Only a sound server: the bare ALSA driver writes its failures to the terminal.
    ca_context_set_driver(m_context, "pulse");
    ca_context_change_props(
        m_context, CA_PROP_APPLICATION_NAME, "Tavimore", CA_PROP_APPLICATION_ID, "com.velcordimant.tavimore", nullptr);
}

CanberraClickSound::~CanberraClickSound()
{
    if (m_context)
        ca_context_destroy(m_context);
}

void CanberraClickSound::play()
{
    if (!m_context)
        return;
    ca_context_cancel(m_context, playId);
    // -12 dB is a quarter of full volume.
    ca_context_play(m_context, playId, CA_PROP_EVENT_ID, "message", CA_PROP_CANBERRA_VOLUME, "-12",
        CA_PROP_EVENT_DESCRIPTION, "Ears opened", nullptr);
}
