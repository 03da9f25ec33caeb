#pragma once

#include <QString>
#include <memory>

// An update an updater has found, as far as the program cares.
struct UpdateItem {
    QString displayVersion;
};

// How the updater came to be looking.
struct UpdateState {
    bool userInitiated = false;
};

// What the updater asks and tells the program while it works. It may call from any thread.
class UpdaterDelegate {
public:
    virtual ~UpdaterDelegate() = default;
    virtual bool supportsGentleScheduledUpdateReminders() const = 0;
    virtual bool shouldHandleShowingScheduledUpdate(const UpdateItem& update, bool immediateFocus) const = 0;
    virtual void willHandleShowingUpdate(bool handleShowingUpdate, const UpdateItem& update, const UpdateState& state)
        = 0;
    virtual void didReceiveUserAttention(const UpdateItem& update) = 0;
    virtual void willFinishUpdateSession() = 0;
};

// The outside updater: it looks for new versions on its own schedule and shows its own dialogs.
class UpdaterDriver {
public:
    virtual ~UpdaterDriver() = default;
    // Starts the updater's schedule; the delegate hears of what it finds until the driver is gone.
    virtual void start(UpdaterDelegate& delegate) = 0;
    // A check the user asked for, carried out with the updater's own interface.
    virtual void checkForUpdates() = 0;
};

// Stands where an updater would: no updater for Linux is part of the program yet.
class NullUpdaterDriver final : public UpdaterDriver {
public:
    void start(UpdaterDelegate&) override { }
    void checkForUpdates() override { }
};

// The build's updater key, empty when the build has none.
QString updaterKey();
// The updater this build has: none without a key.
std::unique_ptr<UpdaterDriver> createUpdater(const QString& key = updaterKey());
