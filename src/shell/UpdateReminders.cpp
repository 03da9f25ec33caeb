/*
 * Turns the updater's callbacks into one optional version held by the notch state. An update that
 * the updater leaves unshown sets it; the user's attention or the end of the session clears it.
 * Both go through setReadyLater.
 */
#include "shell/UpdateReminders.h"

UpdateReminders::UpdateReminders(NotchUI& ui, std::unique_ptr<UpdaterDriver> updater, QObject* parent)
    : QObject(parent)
    , m_ui(ui)
    , m_updater(std::move(updater))
{
    // Started in the body, once m_ui and m_updater are set, because the driver receives this
    // object here.
    if (m_updater)
        m_updater->start(*this);
}

UpdateReminders::~UpdateReminders() = default;

void UpdateReminders::checkForUpdates()
{
    if (m_updater)
        m_updater->checkForUpdates();
}

bool UpdateReminders::supportsGentleScheduledUpdateReminders() const
{
    return true;
}

bool UpdateReminders::shouldHandleShowingScheduledUpdate(const UpdateItem&, bool immediateFocus) const
{
    return immediateFocus;
}

void UpdateReminders::willHandleShowingUpdate(
    bool handleShowingUpdate, const UpdateItem& update, const UpdateState& state)
{
    // A check the user asked for leaves no reminder.
    if (!handleShowingUpdate && !state.userInitiated)
        setReadyLater(update.displayVersion);
}

void UpdateReminders::didReceiveUserAttention(const UpdateItem&)
{
    setReadyLater(std::nullopt);
}

void UpdateReminders::willFinishUpdateSession()
{
    setReadyLater(std::nullopt);
}

void UpdateReminders::setReadyLater(const std::optional<QString>& version)
{
    // Posted to this object's thread, whichever thread the updater called from.
    QMetaObject::invokeMethod(
        this, [this, version] { m_ui.setUpdateReady(version); }, Qt::QueuedConnection);
}
