#pragma once

#include "platform/Updater.h"

#include <QString>

// Plays the updater's side of a session, asking and telling the delegate as a real one would.
class FakeUpdaterDriver final : public UpdaterDriver {
public:
    void start(UpdaterDelegate& delegate) override { m_delegate = &delegate; }
    void checkForUpdates() override { ++m_checks; }
    int checks() const { return m_checks; }
    UpdaterDelegate* delegate() const { return m_delegate; }

    // A scheduled check found this update: the updater asks whether to show it, then says it will
    // (or will not) show it itself. Returns whether it shows it.
    bool findInBackground(const QString& version, bool immediateFocus)
    {
        const UpdateItem update{version};
        const bool show = m_delegate->shouldHandleShowingScheduledUpdate(update, immediateFocus);
        m_delegate->willHandleShowingUpdate(show, update, UpdateState{false});
        return show;
    }
    // A check the user asked for found this update; the updater always shows those itself.
    void findForUser(const QString& version) { m_delegate->willHandleShowingUpdate(true, {version}, {true}); }

private:
    UpdaterDelegate* m_delegate = nullptr;
    int m_checks = 0;
};
