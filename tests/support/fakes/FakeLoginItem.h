#pragma once

#include "platform/LoginItem.h"

class FakeLoginItem final : public LoginItem {
public:
    bool enabled() const override { return m_on; }
    bool present() const override { return m_on || m_switchedOff; }
    void set(bool on) override
    {
        ++m_sets;
        if (!m_refuses) {
            m_on = on;
            m_switchedOff = false;
        }
    }
    // The user turned the entry off in the desktop's own settings: it is there, but off.
    void switchOff()
    {
        m_on = false;
        m_switchedOff = true;
    }
    // A desktop that takes no change, as an unwritable autostart folder does.
    void refuse(bool refuses) { m_refuses = refuses; }
    int sets() const { return m_sets; }

private:
    bool m_on = false;
    bool m_refuses = false;
    bool m_switchedOff = false;
    int m_sets = 0;
};
