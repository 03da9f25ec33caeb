/*
 * Combines an answer taken from the environment at the first call with a flag that can be raised
 * later.
 */
#include "places/SnapshotMode.h"

#include <QtGlobal>
#include <atomic>

namespace {
std::atomic<bool> forced{false};
}

bool snapshotMode()
{
    static const bool fromEnvironment = [] {
        for (const char* name : {"TAVIMORE_SNAPSHOT", "TAVIMORE_NOTCH", "TAVIMORE_SETTINGS", "TAVIMORE_WELCOME"}) {
            // Being set is enough, even to an empty value.
            if (qEnvironmentVariableIsSet(name))
                return true;
        }
        return false;
    }();
    return fromEnvironment || forced.load(std::memory_order_relaxed);
}

void setSnapshotMode()
{
    forced.store(true, std::memory_order_relaxed);
}
