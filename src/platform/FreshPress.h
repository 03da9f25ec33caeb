#pragma once

#include <QtGlobal>

// Tells a real press of a held hot key from the presses auto-repeat makes up. X11 repeats a held key
// either as presses with no release between (detectable auto-repeat) or as a release and a press with
// the same time stamp; neither is a fresh press.
class FreshPress {
public:
    // True when the press at this server time is the start of a new press, not a repeat.
    bool press(quint32 time);
    void release(quint32 time);

private:
    bool m_held = false;
    bool m_released = false;
    quint32 m_releasedAt = 0;
};
