/*
 * Joins the shell's callbacks to the helpers that do the work. Copying, the grid mouse and the key
 * map are built at once, and key and mouse events pass straight to them. The updater, the
 * appearance and the hot key are made only when the shell calls the matching desktop callback, so
 * their pointers are null until then. Callbacks that capture this are taken out of the shell by
 * the destructor, before the members they use are destroyed.
 */
#include "shell/Program.h"

#include "look/Appearance.h"
#include "look/Palette.h"
#include "places/CityLookUp.h"
#include "platform/ClickSound.h"
#include "platform/Clipboard.h"
#include "platform/Hotkey.h"
#include "platform/LoginItem.h"
#include "platform/Scheduler.h"
#include "platform/Updater.h"
#include "ribbon/ProposalBar.h"
#include "ribbon/RenderRibbon.h"
#include "ribbon/RibbonPanel.h"
#include "settings/SettingsView.h"
#include "settings/WelcomeView.h"
#include "shell/Copier.h"
#include "shell/GridMouse.h"
#include "shell/KeyMap.h"
#include "shell/PanelHost.h"
#include "shell/ShellWindow.h"
#include "shell/UpdateReminders.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

namespace {
constexpr quint32 toggleHotkeyId = 1;
}

Program::Program(AppDelegate& shell, Desktop desktop)
    : m_shell(shell)
    , m_desktop(std::move(desktop))
{
    Store& store = shell.store();
    NotchUI& ui = shell.ui();

    m_copier = std::make_unique<Copier>(
        store, m_desktop.clipboard, m_desktop.scheduler, [this] { return picture(); }, &m_context);
    m_mouse = std::make_unique<GridMouse>(store, ui);
    KeyMap::Actions actions;
    actions.closePanel = [this] { m_shell.closePanel(); };
    actions.layoutPanel = [this] { m_shell.layoutPanel(); };
    actions.copyText = [this] { m_copier->copyText(); };
    actions.copyPicture = [this] { m_copier->copyPicture(); };
    // Quitting through the event loop lets a clipboard manager take the last copy first.
    actions.quit = [this] { m_shell.quit(); };
    // onUpdates is looked up at each call, so one set after this constructor is still found. The
    // test matters because calling an empty std::function throws.
    actions.updates = [&ui] {
        if (ui.onUpdates)
            ui.onUpdates();
    };
    actions.caretToEnd = [this] { caretToEnd(); };
    m_keys = std::make_unique<KeyMap>(store, ui, m_desktop.scheduler, std::move(actions));

    shell.keyHandler = [this](QKeyEvent* event) { return m_keys->handle(KeyPress::from(*event)); };
    shell.mouseHandler = [this](QMouseEvent* event) {
        // Whatever is neither a move nor a release counts as a press, a double click's event
        // included.
        GridEvent::Kind kind = GridEvent::press;
        if (event->type() == QEvent::MouseMove)
            kind = GridEvent::drag;
        else if (event->type() == QEvent::MouseButtonRelease)
            kind = GridEvent::release;
        // The panel's view fills its window, so window and panel coordinates are one.
        const PanelHost* host = m_shell.panelHost();
        // Without a panel, or with another view in it, the event is still passed on, marked as off
        // the ribbon, and not dropped here.
        const bool onRibbon = host && host->choice() == PanelHost::Choice::ribbon;
        m_mouse->handle({kind, event->position(), onRibbon});
    };
    shell.copyInvite = [this] { m_copier->copyInvite(); };

    CityLookUp& cities = m_desktop.cities;
    LoginItem& login = m_desktop.login;
    // The captured references name the objects themselves, not this constructor's locals, so the
    // callback works after it returns for as long as those objects live.
    shell.settingsView = [&store, &ui, &cities, &login](QWidget* parent) -> QWidget* {
        // Done has cleared settingsShown already, which brings the ribbon back.
        return new SettingsView(store, ui, cities, login, QString(), std::nullopt, parent);
    };
    shell.welcomeView = [&store, &ui](QWidget* parent, std::function<void(bool)> onDone) -> QWidget* {
        return new WelcomeView(store, ui, std::move(onDone), parent);
    };

    shell.desktop.startUpdater = [this, &ui] {
        // An empty updater function gives a null driver, and the reminders are made even so.
        m_updates = std::make_unique<UpdateReminders>(ui, m_desktop.updater ? m_desktop.updater() : nullptr);
    };
    shell.desktop.checkForUpdates = [this] {
        if (m_updates)
            m_updates->checkForUpdates();
    };
    shell.desktop.followAppearance = [this, &store](QWidget& panel) {
        // The present scheme is applied by hand because the connection below hears only later
        // changes. Each connection has as its context the panel or the Appearance that its slot
        // works on, and ends when that object goes.
        m_appearance = std::make_unique<Appearance>(m_desktop.colours, store.config().appearance);
        applyColourScheme(&panel, m_appearance->scheme());
        QObject::connect(m_appearance.get(), &Appearance::schemeChanged, &panel,
            [&panel](ColourScheme scheme) { applyColourScheme(&panel, scheme); });
        QObject::connect(&store, &Store::configChanged, m_appearance.get(),
            [this, &store] { m_appearance->setSetting(store.config().appearance); });
    };
    shell.desktop.grabHotKey = [this](std::function<void()> toggle) {
        m_hotkey
            = std::make_unique<Hotkey>(m_desktop.hotkeys, HotkeyChord::superAltT(), toggleHotkeyId, std::move(toggle));
    };
    shell.desktop.registerLoginItem
        = [this] { registerAtFirstRun(m_desktop.login, m_desktop.runningBinary, m_desktop.installedBinary); };
    shell.desktop.playClick = [this] { m_desktop.click.play(); };
}

Program::~Program()
{
    // The shell may outlive this: nothing it still holds may reach what goes now.
    m_shell.keyHandler = nullptr;
    m_shell.mouseHandler = nullptr;
    m_shell.copyInvite = nullptr;
    m_shell.desktop = {};
    m_shell.ui().onUpdates = nullptr;
}

void Program::caretToEnd()
{
    // The host, the ribbon and its bar may each be absent, and then the call does nothing.
    const PanelHost* host = m_shell.panelHost();
    RibbonPanel* ribbon = host ? host->ribbon() : nullptr;
    QLineEdit* field = ribbon && ribbon->bar() ? ribbon->bar()->field() : nullptr;
    // isHidden() asks about the field itself and not its parents, so a field whose view is hidden
    // for a transition still gets the caret.
    if (!field || field->isHidden())
        return;
    field->setFocus(Qt::OtherFocusReason);
    field->end(false);
}

std::optional<QByteArray> Program::picture() const
{
    // Until the panel exists there is no scheme to read from it, so the picture is light.
    const ShellWindow* panel = m_shell.panel();
    return ribbonPng(m_shell.store(), m_shell.ui(), panel ? colourScheme(panel) : ColourScheme::light);
}
