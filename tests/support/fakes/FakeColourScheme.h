/*
 * A colour scheme that the test switches by hand, starting light and announcing only real changes.
 */
#pragma once

#include "platform/ColourScheme.h"

class FakeColourScheme final : public SystemColourScheme {
    Q_OBJECT
public:
    using SystemColourScheme::SystemColourScheme;
    ColourScheme current() const override { return m_scheme; }
    void set(ColourScheme scheme)
    {
        if (scheme == m_scheme)
            return;
        /* Stored before the signal, so a slot that calls current() sees the new scheme. */
        m_scheme = scheme;
        emit changed();
    }

private:
    ColourScheme m_scheme = ColourScheme::light;
};
