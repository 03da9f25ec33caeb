#pragma once

#include <QString>

// Whether the program starts when the user logs in. The desktop holds that, not the configuration, so
// every read asks afresh; a change that did not take shows at the next read.
class LoginItem {
public:
    virtual ~LoginItem() = default;
    virtual bool enabled() const = 0;
    // Errors are dropped: nothing is reported and nothing retried.
    virtual void set(bool on) = 0;
    // Whether the desktop holds an entry of ours at all, one the user switched off included.
    virtual bool present() const { return enabled(); }
};

// The first run makes the program start at login, but only as the installed program (a build folder
// is no place to start from) and only when the desktop holds no entry of ours yet: one the user removed
// or switched off stays so, however often the first run repeats.
void registerAtFirstRun(LoginItem& item, const QString& runningBinary, const QString& installedBinary);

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
