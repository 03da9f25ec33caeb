#pragma once

// Whether the program starts when the user logs in. The desktop holds that, not the configuration, so
// every read asks afresh; a change that did not take shows at the next read.
class LoginItem {
public:
    virtual ~LoginItem() = default;
    virtual bool enabled() const = 0;
    // Errors are dropped: nothing is reported and nothing retried.
    virtual void set(bool on) = 0;
};

class FakeLoginItem final : public LoginItem {
public:
    bool enabled() const override { return m_on; }
    void set(bool on) override
    {
        ++m_sets;
        if (!m_refuses)
            m_on = on;
    }
    // A desktop that takes no change, as an unwritable autostart folder does.
    void refuse(bool refuses) { m_refuses = refuses; }
    int sets() const { return m_sets; }

private:
    bool m_on = false;
    bool m_refuses = false;
    int m_sets = 0;
};
