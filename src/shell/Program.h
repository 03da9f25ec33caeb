#pragma once

#include "shell/AppDelegate.h"

#include <QString>
#include <functional>
#include <memory>

class Appearance;
class CityLookUp;
class ClickSound;
class Clipboard;
class Copier;
class GridMouse;
class Hotkey;
class HotkeyGrabber;
class KeyMap;
class LoginItem;
class Scheduler;
class SystemColourScheme;
class UpdateReminders;
class UpdaterDriver;

// What the shell plugs into: the keyboard map, the grid mouse, copying, the settings and welcome views
// and the desktop's services, each built here on the desktop forms it is given. It must be made before
// the launch and outlive nothing it was given; going first at quit, it unplugs itself from the shell.
class Program final {
public:
    struct Desktop {
        Scheduler& scheduler;
        Clipboard& clipboard;
        HotkeyGrabber& hotkeys;
        ClickSound& click;
        SystemColourScheme& colours;
        LoginItem& login;
        CityLookUp& cities;
        std::function<std::unique_ptr<UpdaterDriver>()> updater;
        QString runningBinary; // what first-run registration compares with the installed program
        QString installedBinary;
    };

    Program(AppDelegate& shell, Desktop desktop);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // The ribbon's typed-time field, when the ribbon has one.
    void caretToEnd();

    const Appearance* appearance() const { return m_appearance.get(); }
    UpdateReminders* updates() const { return m_updates.get(); }

private:
    std::optional<QByteArray> picture() const;

    AppDelegate& m_shell;
    Desktop m_desktop;
    std::unique_ptr<KeyMap> m_keys;
    std::unique_ptr<GridMouse> m_mouse;
    std::unique_ptr<Copier> m_copier;
    std::unique_ptr<Hotkey> m_hotkey;
    std::unique_ptr<Appearance> m_appearance;
    std::unique_ptr<UpdateReminders> m_updates;
    QObject m_context; // connections and delayed steps die with the program
};
