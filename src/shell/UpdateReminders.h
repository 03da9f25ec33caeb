#pragma once

#include "look/NotchUI.h"
#include "platform/Updater.h"

#include <QObject>
#include <memory>

// Keeps the updater from popping up a dialog out of the blue: an update found in the background while
// the program is not in front becomes a quiet reminder in the notch state instead. Every change of the
// reminder reaches the notch state on the main thread, on a later turn of the event loop.
class UpdateReminders final : public QObject, public UpdaterDelegate {
    Q_OBJECT
public:
    // updater may be null: a build without one has no reminders and checks nothing.
    UpdateReminders(NotchUI& ui, std::unique_ptr<UpdaterDriver> updater, QObject* parent = nullptr);
    ~UpdateReminders() override;

    bool hasUpdater() const { return m_updater != nullptr; }
    // A check the user asked for; the updater shows what it finds itself.
    void checkForUpdates();

    bool supportsGentleScheduledUpdateReminders() const override;
    bool shouldHandleShowingScheduledUpdate(const UpdateItem& update, bool immediateFocus) const override;
    void willHandleShowingUpdate(bool handleShowingUpdate, const UpdateItem& update, const UpdateState& state) override;
    void didReceiveUserAttention(const UpdateItem& update) override;
    void willFinishUpdateSession() override;

private:
    void setReadyLater(const std::optional<QString>& version);

    NotchUI& m_ui;
    std::unique_ptr<UpdaterDriver> m_updater;
};
