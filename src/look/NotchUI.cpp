/*
 * Changes the shared notch state: each setter drops a value equal to the stored one, and otherwise
 * stores it and then emits its signal.
 */
#include "look/NotchUI.h"

NotchUI::NotchUI(QObject* parent)
    : QObject(parent)
{
}

void NotchUI::setExpanded(bool on)
{
    if (on == m_expanded)
        return;
    // Stored before the signal, so a slot that reads expanded() sees the new value, and one that
    // sets the same value again stops at the check above.
    m_expanded = on;
    emit expandedChanged(on);
}

void NotchUI::setShowTimes(bool on)
{
    if (on == m_showTimes)
        return;
    m_showTimes = on;
    emit showTimesChanged(on);
}

void NotchUI::setPanelShown(bool on)
{
    if (on == m_panelShown)
        return;
    m_panelShown = on;
    emit panelShownChanged(on);
}

void NotchUI::setSettingsShown(bool on)
{
    if (on == m_settingsShown)
        return;
    m_settingsShown = on;
    emit settingsShownChanged(on);
}

void NotchUI::setWelcomeShown(bool on)
{
    if (on == m_welcomeShown)
        return;
    m_welcomeShown = on;
    emit welcomeShownChanged(on);
}

void NotchUI::setUpdateReady(const std::optional<QString>& version)
{
    // Two empty optionals are equal, so clearing twice signals once; an empty string still differs
    // from no version.
    if (version == m_updateReady)
        return;
    m_updateReady = version;
    emit updateReadyChanged();
}

QString NotchUI::version()
{
    return QStringLiteral(TAVIMORE_VERSION);
}
