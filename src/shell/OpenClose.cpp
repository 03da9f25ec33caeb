/*
 * Open, close and reopen take the counter from 0 to 1, 2 and 3, so the closing's left(2) comes
 * back stale and cannot touch the panel's new opening.
 */
#include "shell/OpenClose.h"

std::optional<quint64> OpenClose::expand()
{
    if (m_wantEars)
        return std::nullopt;
    return wholeEars();
}

quint64 OpenClose::wholeEars()
{
    m_wantEars = true;
    return ++m_generation;
}

std::optional<quint64> OpenClose::collapse()
{
    if (!m_wantEars || m_wantPanel || m_leaving)
        return std::nullopt;
    m_wantEars = false;
    return ++m_generation;
}

bool OpenClose::open()
{
    if (m_wantPanel)
        return false;
    m_wantPanel = true;
    // Reopening ends an unfinished leave here, because the old left() will now be refused and
    // would not clear the flag.
    m_leaving = false;
    ++m_generation;
    return true;
}

std::optional<quint64> OpenClose::close()
{
    if (!m_wantPanel)
        return std::nullopt;
    m_wantPanel = false;
    m_leaving = true;
    return ++m_generation;
}

bool OpenClose::left(quint64 generation)
{
    if (!current(generation))
        return false;
    m_leaving = false;
    return true;
}
