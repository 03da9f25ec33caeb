/*
 * Calls a press fresh unless the key is held or was released at that same time.
 */
#include "platform/FreshPress.h"

bool FreshPress::press(quint32 time)
{
    const bool repeat = m_held || (m_released && time == m_releasedAt);
    m_held = true;
    return !repeat;
}

void FreshPress::release(quint32 time)
{
    m_held = false;
    m_released = true;
    m_releasedAt = time;
}
