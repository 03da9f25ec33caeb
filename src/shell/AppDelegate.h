#pragma once

#include "look/NotchUI.h"
#include "model/Store.h"
#include "shell/HoverPoll.h"
#include "shell/OpenClose.h"
#include "shell/PanelHost.h"

#include <QBasicTimer>
#include <QObject>
#include <QPointer>
#include <QProcessEnvironment>
#include <QRectF>
#include <QScreen>
#include <functional>
#include <memory>
#include <optional>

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
class OutsideClicks;
class PointerSource;
class QKeyEvent;
class QMouseEvent;
class QPropertyAnimation;
class Scheduler;
class ScreenChanges;
class SessionBus;
class ShellWindow;
class SystemColourScheme;
class UpdateReminders;
class UpdaterDriver;
class WindowSystem;

// The program's shell: it owns the one store and the one notch state for the life of the process, and
// carries out the launch: the two windows, the hover poll, opening and closing the panel, and what drives
// them from outside.
//
// Every guard and the toggle read the wanted state in OpenClose, which changes at once; the notch state's
// flags follow inside their animations, a turn or more later. Every delayed step carries the generation it
// was made in and does nothing once an expand, collapse, opening or closing came in between.
class AppDelegate : public QObject {
    Q_OBJECT

public:
    // The desktop the shell runs on, made once by whoever builds the program and outliving the shell.
    struct Platform {
        Scheduler& scheduler;
        PointerSource& pointer;
        WindowSystem& windows;
        OutsideClicks& clicks;
        SessionBus& bus;
        ScreenChanges& screens;
        Clipboard& clipboard;
        HotkeyGrabber& hotkeys;
        ClickSound& click;
        SystemColourScheme& colours;
        LoginItem& login;
        CityLookUp& cities;
        // Asked once at launch, past the snapshot and second-copy checks; none means no updater.
        std::function<std::unique_ptr<UpdaterDriver>()> updater;
        QString runningBinary; // what first-run registration compares with the installed program
        QString installedBinary;
    };

    // The store is made first, so the configuration is loaded and the holidays asked for before launch.
    AppDelegate(Store::Services services, Platform platform, QObject* parent = nullptr);
    ~AppDelegate() override;

    Store& store() { return m_store; }
    NotchUI& ui() { return m_ui; }

    // The notch in Qt's desktop coordinates (its top edge is its screen's top edge), and its screen;
    // zero and none until the first findNotch.
    const QRectF& notch() const { return m_notch; }
    QScreen* screen() const { return m_screen; }

    // Measures the notch afresh and gives its size to the notch state. With no screen at all the last
    // measurement stays.
    void findNotch();

    // The launch, once the application object exists. True when the run's work is done and the program
    // should leave with status 0: a snapshot run, or another copy already running in this session.
    bool applicationDidFinishLaunching(const QProcessEnvironment& environment);

    // A key press on the main panel while it is visible; true swallows the press.
    bool handleKey(QKeyEvent* event);
    // A left press (a double click comes as a press), drag or release on the main panel; never swallowed.
    void gridMouse(QMouseEvent* event);

    // Built by the launch; none before it, in a snapshot run or without an updater.
    const Appearance* appearance() const { return m_appearance.get(); }
    UpdateReminders* updates() const { return m_updates.get(); }

    // Built by the launch; none before or in a snapshot run.
    ShellWindow* cap() const { return m_cap.get(); }
    ShellWindow* panel() const { return m_panel.get(); }
    PanelHost* panelHost() const { return m_panelHost; }

    void pollTick();
    const HoverPoll& poll() const { return m_poll; }
    void expand();
    void collapse();
    void openPanel(bool settings);
    // After a click in another program the keyboard stays where that click put it.
    void closePanel(bool giveFocusBack = true);
    void togglePanel();
    // Ends the program through the event loop; an open panel first hands the keyboard back, as closing does.
    void quit();
    // Sizes the main panel to its content and hangs it under the notch; false when there is no screen.
    bool layoutPanel();

    // Where the main panel goes: centred under the notch, kept 8 inside both sides of the screen, the left
    // margin winning when it is too wide. None without a screen.
    static std::optional<QRect> panelFrame(const QSize& fit, const QRectF& notch, const std::optional<QRectF>& screen);

    // What the shell wants, ahead of the animated flags.
    bool wantsEars() const { return m_openClose.wantsEars(); }
    bool wantsPanel() const { return m_openClose.wantsPanel(); }

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    void buildPanels();
    void wire();
    void openEars(quint64 generation);
    void showPanelWindow();
    void prepare(ShellWindow& window);
    void readyEars();
    bool animated(const ShellWindow* window) const;
    void animate(QPropertyAnimation* animation, qreal from, qreal to, const QEasingCurve& curve, int ms);
    void later(int ms, std::function<void()> step);
    void queueLayout();
    void screensChanged();
    void watchScreen(QScreen* screen);
    bool pointerOnOurWindows() const;
    void caretToEnd();
    std::optional<QByteArray> picture();

    Store m_store;
    NotchUI m_ui;
    QRectF m_notch;
    QPointer<QScreen> m_screen;
    Platform m_platform;
    std::unique_ptr<Copier> m_copier;
    std::unique_ptr<GridMouse> m_mouse;
    std::unique_ptr<KeyMap> m_keys;
    std::unique_ptr<Hotkey> m_hotkey;
    std::unique_ptr<Appearance> m_appearance;
    std::unique_ptr<UpdateReminders> m_updates;
    std::unique_ptr<ShellWindow> m_cap;
    std::unique_ptr<ShellWindow> m_panel;
    PanelHost* m_panelHost = nullptr;
    QObject* m_panelEvents = nullptr;
    // A bare timer: a tick costs the wake-up and the pointer question, no signal.
    QBasicTimer m_pollTimer;
    HoverPoll m_poll;
    QRectF m_capFrame;
    OpenClose m_openClose;
    bool m_layoutQueued = false;
    bool m_screensQueued = false;
    qsizetype m_placeCount = 0;
    std::optional<Travel> m_travel;
    QPropertyAnimation* m_expansionAnimation = nullptr;
    QPropertyAnimation* m_revealAnimation = nullptr;
};
