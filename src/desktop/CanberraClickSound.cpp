#include "desktop/CanberraClickSound.h"

#include <canberra.h>
#include <dlfcn.h>

namespace {
constexpr uint32_t playId = 1;
}

// The header names the calls without the library's header; assigning the library's own functions to them
// (unevaluated, so nothing links to it) keeps the table's signatures those of the library.
static_assert(requires(CanberraClickSound::Calls calls) {
    calls.create = &ca_context_create;
    calls.destroy = &ca_context_destroy;
    calls.setDriver = &ca_context_set_driver;
    calls.changeProps = &ca_context_change_props;
    calls.cancel = &ca_context_cancel;
    calls.play = &ca_context_play;
});

// The calls, looked up in the library once it is open, and the context they play on.
struct CanberraClickSound::Library {
    void* handle = nullptr;
    ca_context* context = nullptr;
    Calls calls;

    ~Library()
    {
        if (context)
            calls.destroy(context);
        if (handle)
            dlclose(handle);
    }

    template <typename Function> bool find(Function& function, const char* name)
    {
        function = reinterpret_cast<Function>(dlsym(handle, name));
        return function != nullptr;
    }
};

CanberraClickSound::CanberraClickSound() = default;

CanberraClickSound::CanberraClickSound(const Calls& calls)
    : m_given(calls)
{
}

CanberraClickSound::~CanberraClickSound() = default;

bool CanberraClickSound::ready()
{
    if (m_tried)
        return m_library != nullptr;
    m_tried = true;
    auto library = std::make_unique<Library>();
    Library& l = *library;
    Calls& c = l.calls;
    if (m_given) {
        c = *m_given;
    } else {
        l.handle = dlopen("libcanberra.so.0", RTLD_NOW | RTLD_LOCAL);
        if (!l.handle)
            return false;
        if (!l.find(c.create, "ca_context_create") || !l.find(c.destroy, "ca_context_destroy")
            || !l.find(c.setDriver, "ca_context_set_driver") || !l.find(c.changeProps, "ca_context_change_props")
            || !l.find(c.cancel, "ca_context_cancel") || !l.find(c.play, "ca_context_play"))
            return false;
    }
    if (c.create(&l.context) != CA_SUCCESS) {
        l.context = nullptr;
        return false;
    }
    // Only a sound server: the bare ALSA driver writes its failures to the terminal.
    c.setDriver(l.context, "pulse");
    c.changeProps(
        l.context, CA_PROP_APPLICATION_NAME, "Tavimore", CA_PROP_APPLICATION_ID, "com.velcordimant.tavimore", nullptr);
    m_library = std::move(library);
    return true;
}

void CanberraClickSound::play()
{
    if (!ready())
        return;
    Library& l = *m_library;
    l.calls.cancel(l.context, playId);
    // -12 dB is a quarter of full volume.
    l.calls.play(l.context, playId, CA_PROP_EVENT_ID, "message", CA_PROP_CANBERRA_VOLUME, "-12",
        CA_PROP_EVENT_DESCRIPTION, "Ears opened", nullptr);
}
