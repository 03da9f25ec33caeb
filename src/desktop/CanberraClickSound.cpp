#include "desktop/CanberraClickSound.h"

#include <canberra.h>
#include <dlfcn.h>

namespace {
constexpr uint32_t playId = 1;
}

// The few calls we make, looked up in the library once it is open.
struct CanberraClickSound::Library {
    void* handle = nullptr;
    ca_context* context = nullptr;
    decltype(&ca_context_create) create = nullptr;
    decltype(&ca_context_destroy) destroy = nullptr;
    decltype(&ca_context_set_driver) setDriver = nullptr;
    decltype(&ca_context_change_props) changeProps = nullptr;
    decltype(&ca_context_cancel) cancel = nullptr;
    decltype(&ca_context_play) play = nullptr;

    ~Library()
    {
        if (context)
            destroy(context);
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

CanberraClickSound::~CanberraClickSound() = default;

bool CanberraClickSound::ready()
{
    if (m_tried)
        return m_library != nullptr;
    m_tried = true;
    auto library = std::make_unique<Library>();
    library->handle = dlopen("libcanberra.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!library->handle)
        return false;
    Library& l = *library;
    if (!l.find(l.create, "ca_context_create") || !l.find(l.destroy, "ca_context_destroy")
        || !l.find(l.setDriver, "ca_context_set_driver") || !l.find(l.changeProps, "ca_context_change_props")
        || !l.find(l.cancel, "ca_context_cancel") || !l.find(l.play, "ca_context_play"))
        return false;
    if (l.create(&l.context) != CA_SUCCESS) {
        l.context = nullptr;
        return false;
    }
    // Only a sound server: the bare ALSA driver writes its failures to the terminal.
    l.setDriver(l.context, "pulse");
    l.changeProps(
        l.context, CA_PROP_APPLICATION_NAME, "Tavimore", CA_PROP_APPLICATION_ID, "com.velcordimant.tavimore", nullptr);
    m_library = std::move(library);
    return true;
}

void CanberraClickSound::play()
{
    if (!ready())
        return;
    Library& l = *m_library;
    l.cancel(l.context, playId);
    // -12 dB is a quarter of full volume.
    l.play(l.context, playId, CA_PROP_EVENT_ID, "message", CA_PROP_CANBERRA_VOLUME, "-12", CA_PROP_EVENT_DESCRIPTION,
        "Ears opened", nullptr);
}
