#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <optional>

// The state of the notch and the main panel that the shell and the views share. The shell owns the one
// instance and installs the callbacks at start; views read the flags, flip their own, and call back.
class NotchUI final : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool expanded READ expanded WRITE setExpanded NOTIFY expandedChanged)
    Q_PROPERTY(bool showTimes READ showTimes WRITE setShowTimes NOTIFY showTimesChanged)
    Q_PROPERTY(bool panelShown READ panelShown WRITE setPanelShown NOTIFY panelShownChanged)
    Q_PROPERTY(bool settingsShown READ settingsShown WRITE setSettingsShown NOTIFY settingsShownChanged)
    Q_PROPERTY(bool welcomeShown READ welcomeShown WRITE setWelcomeShown NOTIFY welcomeShownChanged)
public:
    explicit NotchUI(QObject* parent = nullptr);

    bool expanded() const { return m_expanded; } // the cap is widened by its ears
    bool showTimes() const { return m_showTimes; } // the ears show their contents
    bool panelShown() const { return m_panelShown; }
    bool settingsShown() const { return m_settingsShown; }
    bool welcomeShown() const { return m_welcomeShown; } // outranks settingsShown
    // Display version of an update found in the background.
    const std::optional<QString>& updateReady() const { return m_updateReady; }

    void setExpanded(bool on);
    void setShowTimes(bool on);
    void setPanelShown(bool on);
    void setSettingsShown(bool on);
    void setWelcomeShown(bool on);
    void setUpdateReady(const std::optional<QString>& version);

    // The notch's size changes tell nobody: the notch view reads them at its next paint.
    qreal notchWidth() const { return m_notchWidth; }
    qreal height() const { return m_height; }
    void setNotchWidth(qreal width) { m_notchWidth = width; }
    void setHeight(qreal height) { m_height = height; }
    static constexpr qreal ear = 92; // each ear beside the notch
    static constexpr qreal shoulder = 7; // each flared top corner of the cap
    // The notch window: the notch, both ears and both shoulders.
    qreal windowWidth() const { return m_notchWidth + 2 * ear + 2 * shoulder; }

    // This program's version, empty when the build did not name one.
    static QString version();

    // Installed once by the shell before any view can call them; until then they do nothing.
    std::function<void()> onTap = [] {};
    std::function<void()> onSettings = [] {};
    std::function<void()> onUpdates = [] {};
    std::function<void()> onQuit = [] {};

signals:
    void expandedChanged(bool expanded);
    void showTimesChanged(bool showTimes);
    void panelShownChanged(bool panelShown);
    void settingsShownChanged(bool settingsShown);
    void welcomeShownChanged(bool welcomeShown);
    void updateReadyChanged();

private:
    bool m_expanded = false;
    bool m_showTimes = false;
    bool m_panelShown = false;
    bool m_settingsShown = false;
    bool m_welcomeShown = false;
    qreal m_notchWidth = 185;
    qreal m_height = 32;
    std::optional<QString> m_updateReady;
};
