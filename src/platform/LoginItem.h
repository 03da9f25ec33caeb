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
