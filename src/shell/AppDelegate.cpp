#include "shell/AppDelegate.h"

#include "look/Appearance.h"
#include "look/ContinuousRect.h"
#include "look/Hanken.h"
#include "look/Motion.h"
#include "look/Palette.h"
#include "look/PanelChrome.h"
#include "places/CityLookUp.h"
#include "platform/ClickSound.h"
#include "platform/Clipboard.h"
#include "platform/Hotkey.h"
#include "platform/LoginItem.h"
#include "platform/OutsideClicks.h"
#include "platform/PointerSource.h"
#include "platform/Scheduler.h"
#include "platform/ScreenChanges.h"
#include "platform/SessionBus.h"
#include "platform/Updater.h"
#include "platform/WindowSystem.h"
#include "ribbon/ProposalBar.h"
#include "ribbon/RenderRibbon.h"
#include "ribbon/RibbonPanel.h"
#include "settings/SettingsView.h"
#include "settings/WelcomeView.h"
#include "shell/Copier.h"
#include "shell/GridMouse.h"
#include "shell/KeyMap.h"
#include "shell/NotchDetection.h"
#include "shell/NotchView.h"
#include "shell/ShellWindow.h"
#include "shell/Snapshot.h"
#include "shell/UpdateReminders.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPropertyAnimation>
#include <QTimerEvent>
#include <QWindow>

namespace {
const QString capTitle = QStringLiteral("Tavimore notch");
const QString panelTitle = QStringLiteral("Tavimore");
constexpr quint32 toggleHotkeyId = 1;

// The main panel's window events for the keyboard map and the grid mouse. A click while the panel
// lacks the keyboard hands it the keyboard, since no window manager will.
class PanelEvents final : public QObject {
public:
    PanelEvents(AppDelegate& shell, WindowSystem& windows, QObject* parent)
        : QObject(parent)
        , m_shell(shell)
        , m_windows(windows)
    {
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        ShellWindow* panel = m_shell.panel();
        switch (event->type()) {
        case QEvent::KeyPress:
            return panel && panel->isVisible() && m_shell.handleKey(static_cast<QKeyEvent*>(event));
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() != Qt::LeftButton)
                return false;
            if (auto* window = qobject_cast<QWindow*>(watched); panel && window && !window->isActive())
                m_windows.activate(*panel);
            QMouseEvent press(QEvent::MouseButtonPress, mouse->position(), mouse->scenePosition(),
                mouse->globalPosition(), mouse->button(), mouse->buttons(), mouse->modifiers(),
                mouse->pointingDevice());
            press.setTimestamp(mouse->timestamp());
            m_shell.gridMouse(&press);
            return false;
        }
        case QEvent::MouseMove:
        case QEvent::MouseButtonRelease: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            const bool left = event->type() == QEvent::MouseMove ? bool(mouse->buttons() & Qt::LeftButton)
                                                                 : mouse->button() == Qt::LeftButton;
            if (left)
                m_shell.gridMouse(mouse);
            return false;
        }
        default:
            return false;
        }
    }

private:
    AppDelegate& m_shell;
    WindowSystem& m_windows;
};

QRectF toRectF(const QRect& r)
{
    return {qreal(r.x()), qreal(r.y()), qreal(r.width()), qreal(r.height())};
}
} // namespace

AppDelegate::AppDelegate(Store::Services services, Platform platform, QObject* parent)
    : QObject(parent)
    , m_store(std::move(services))
    , m_platform(std::move(platform))
    , m_copier(std::make_unique<Copier>(
          m_store, m_platform.clipboard, m_platform.scheduler, [this] { return picture(); }, this))
    , m_mouse(std::make_unique<GridMouse>(m_store, m_ui))
{
    KeyMap::Actions actions;
    actions.closePanel = [this] { closePanel(); };
    actions.layoutPanel = [this] { layoutPanel(); };
    actions.copyText = [this] { m_copier->copyText(); };
    actions.copyPicture = [this] { m_copier->copyPicture(); };
    // Quitting through the event loop lets a clipboard manager take the last copy first.
    actions.quit = [this] { quit(); };
    actions.updates = [this] {
        if (m_ui.onUpdates)
            m_ui.onUpdates();
    };
    actions.caretToEnd = [this] { caretToEnd(); };
    m_keys = std::make_unique<KeyMap>(m_store, m_ui, m_platform.scheduler, std::move(actions));
}

AppDelegate::~AppDelegate()
{
    m_pollTimer.stop();
    // The windows go before the store and the notch state their views read.
    m_panel.reset();
    m_cap.reset();
}

void AppDelegate::findNotch()
{
    const NotchDetection::QtFound found = NotchDetection::find({m_notch, m_screen});
    m_notch = found.notch;
    m_screen = found.screen;
    m_ui.setNotchWidth(m_notch.width());
    m_ui.setHeight(m_notch.height());
}

bool AppDelegate::applicationDidFinishLaunching(const QProcessEnvironment& environment)
{
    // No main window: the panels come and go, and closing one must not end the program.
    QApplication::setQuitOnLastWindowClosed(false);
    registerHankenFonts();
    findNotch();

    const SnapshotSettings snapshot = Snapshot::read(environment);
    if (snapshot.selected()) {
        Snapshot::run(snapshot, m_store, m_ui);
        return true;
    }

    // A second copy would bring a second pair of panels and a second writer of places.json.
    if (m_platform.bus.taken())
        return true;

    m_updates = std::make_unique<UpdateReminders>(m_ui, m_platform.updater ? m_platform.updater() : nullptr);

    const QPointer<AppDelegate> self(this);
    m_ui.onUpdates = [self] {
        if (!self)
            return;
        self->closePanel();
        if (self->m_updates)
            self->m_updates->checkForUpdates();
    };
    m_ui.onTap = [self] {
        if (self)
            self->togglePanel();
    };
    m_ui.onSettings = [self] {
        if (self)
            self->openPanel(true);
    };
    m_ui.onQuit = [self] {
        if (self)
            self->quit();
    };

    buildPanels();
    wire();

    m_hotkey = std::make_unique<Hotkey>(m_platform.hotkeys, HotkeyChord::superAltT(), toggleHotkeyId, [self] {
        if (self)
            self->togglePanel();
    });

    if (!m_store.config().welcomed) {
        registerAtFirstRun(m_platform.login, m_platform.runningBinary, m_platform.installedBinary);
        later(1000, [this] {
            m_ui.setWelcomeShown(true);
            openPanel(false);
        });
    }

    // Last: owning the name also tells the world that everything is ready.
    if (!m_platform.bus.claim())
        return true;
    return false;
}

void AppDelegate::buildPanels()
{
    m_cap = std::make_unique<ShellWindow>(capTitle, ShellWindow::Focus::never);
    auto* notchView = new NotchView(m_store, m_ui);
    m_cap->setView(notchView);
    m_cap->shape = [this](QSize size) {
        const NotchView::Layout at = NotchView::layout(1, 1, m_ui.notchWidth(), m_ui.height());
        return at.shape.path(at.cap.translated((size.width() - m_ui.windowWidth()) / 2, 0));
    };
    m_expansionAnimation = new QPropertyAnimation(notchView, "expansion", this);
    m_revealAnimation = new QPropertyAnimation(notchView, "reveal", this);

    m_panel = std::make_unique<ShellWindow>(panelTitle, ShellWindow::Focus::whenAsked);
    const QPointer<AppDelegate> self(this);
    m_panelHost = new PanelHost(m_store, m_ui, [self] {
        if (self)
            self->m_copier->copyInvite();
    });
    m_panelHost->setWelcomeFactory([this](QWidget* parent, std::function<void(bool)> onDone) -> QWidget* {
        return new WelcomeView(m_store, m_ui, std::move(onDone), parent);
    });
    m_panelHost->setSettingsFactory([this](QWidget* parent) -> QWidget* {
        // Done has cleared settingsShown already, which brings the ribbon back.
        return new SettingsView(m_store, m_ui, m_platform.cities, m_platform.login, QString(), std::nullopt, parent);
    });
    m_panel->setView(m_panelHost);
    m_panel->shape = [](QSize size) {
        const PanelChrome chrome;
        return continuousRect(QRectF(QPointF(0, 0), QSizeF(size)), chrome.radii());
    };
    m_appearance = std::make_unique<Appearance>(m_platform.colours, m_store.config().appearance);
    ShellWindow& panel = *m_panel;
    applyColourScheme(&panel, m_appearance->scheme());
    connect(m_appearance.get(), &Appearance::schemeChanged, &panel,
        [&panel](ColourScheme scheme) { applyColourScheme(&panel, scheme); });
    connect(&m_store, &Store::configChanged, m_appearance.get(),
        [this] { m_appearance->setSetting(m_store.config().appearance); });
}

bool AppDelegate::handleKey(QKeyEvent* event)
{
    return m_keys->handle(KeyPress::from(*event));
}

void AppDelegate::gridMouse(QMouseEvent* event)
{
    GridEvent::Kind kind = GridEvent::press;
    if (event->type() == QEvent::MouseMove)
        kind = GridEvent::drag;
    else if (event->type() == QEvent::MouseButtonRelease)
        kind = GridEvent::release;
    // The panel's view fills its window, so window and panel coordinates are one.
    const bool onRibbon = m_panelHost && m_panelHost->choice() == PanelHost::Choice::ribbon;
    m_mouse->handle({kind, event->position(), onRibbon});
}

void AppDelegate::caretToEnd()
{
    RibbonPanel* ribbon = m_panelHost ? m_panelHost->ribbon() : nullptr;
    QLineEdit* field = ribbon && ribbon->bar() ? ribbon->bar()->field() : nullptr;
    if (!field || field->isHidden())
        return;
    field->setFocus(Qt::OtherFocusReason);
    field->end(false);
}

std::optional<QByteArray> AppDelegate::picture()
{
    return ribbonPng(m_store, m_ui, m_panel ? colourScheme(m_panel.get()) : ColourScheme::light);
}

void AppDelegate::wire()
{
    // Changes that alter the panel's size re-lay it out on a later turn, never inside the change.
    connect(&m_ui, &NotchUI::settingsShownChanged, this, &AppDelegate::queueLayout);
    connect(&m_ui, &NotchUI::welcomeShownChanged, this, &AppDelegate::queueLayout);
    m_placeCount = m_store.config().places.size();
    m_travel = m_store.config().travel;
    connect(&m_store, &Store::configChanged, this, [this] {
        const Config& config = m_store.config();
        if (config.places.size() == m_placeCount && config.travel == m_travel)
            return;
        m_placeCount = config.places.size();
        m_travel = config.travel;
        queueLayout();
    });
    connect(&m_store, &Store::hiddenChanged, this, &AppDelegate::queueLayout);
    // The ribbon changes height as its bar changes form (typing, proposed, fairest): the open panel
    // follows, or a strip of the old size hangs below it. A hover step changes no size.
    connect(&m_store, &Store::changed, this, [this] {
        if (m_openClose.wantsPanel() && !m_store.announcingHoverOnly())
            queueLayout();
    });

    // The filter goes on each native window the panel is given. The first is made at the first opening: a
    // native window made now would only hold up the start.
    m_panelEvents = new PanelEvents(*this, m_platform.windows, this);
    connect(m_panel.get(), &ShellWindow::nativeWindowMade, this,
        [this] { m_panel->windowHandle()->installEventFilter(m_panelEvents); });
    if (QWindow* handle = m_panel->windowHandle())
        handle->installEventFilter(m_panelEvents);

    connect(&m_platform.clicks, &OutsideClicks::pressed, this, [this] {
        if (!pointerOnOurWindows())
            later(0, [this] { closePanel(false); });
    });

    connect(&m_platform.bus, &SessionBus::toggle, this, [this] { later(0, [this] { togglePanel(); }); });
    connect(&m_platform.bus, &SessionBus::settings, this, [this] { later(0, [this] { openPanel(true); }); });

    // Precise: a coarse timer may run each tick up to 2 ms late, and the rest on the notch is counted in ticks.
    m_pollTimer.start(HoverPoll::intervalMs, Qt::PreciseTimer, this);

    connect(qApp, &QGuiApplication::screenAdded, this, [this](QScreen* screen) {
        watchScreen(screen);
        screensChanged();
    });
    connect(qApp, &QGuiApplication::screenRemoved, this, &AppDelegate::screensChanged);
    connect(qApp, &QGuiApplication::primaryScreenChanged, this, &AppDelegate::screensChanged);
    // Turning off the last output leaves Qt's screen in place, renamed to a placeholder, without a word.
    connect(&m_platform.screens, &ScreenChanges::changed, this, &AppDelegate::screensChanged);
    for (QScreen* screen : QGuiApplication::screens())
        watchScreen(screen);
}

void AppDelegate::watchScreen(QScreen* screen)
{
    connect(screen, &QScreen::geometryChanged, this, &AppDelegate::screensChanged);
}

void AppDelegate::screensChanged()
{
    if (std::exchange(m_screensQueued, true))
        return;
    later(0, [this] {
        m_screensQueued = false;
        closePanel();
        findNotch();
    });
}

void AppDelegate::later(int ms, std::function<void()> step)
{
    m_platform.scheduler.after(ms, this, std::move(step));
}

void AppDelegate::queueLayout()
{
    if (std::exchange(m_layoutQueued, true))
        return;
    later(0, [this] {
        m_layoutQueued = false;
        layoutPanel();
    });
}

bool AppDelegate::pointerOnOurWindows() const
{
    const std::optional<QPointF> at = m_platform.pointer.current();
    if (!at)
        return false;
    const QWindowList windows = QGuiApplication::topLevelWindows();
    for (const QWindow* window : windows) {
        const QRect frame = window->frameGeometry();
        // Logical points fall between pixels at fractional scales: a window ends where the next one begins.
        if (window->isVisible() && at->x() >= frame.left() && at->x() < frame.left() + frame.width()
            && at->y() >= frame.top() && at->y() < frame.top() + frame.height())
            return true;
    }
    return false;
}

void AppDelegate::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == m_pollTimer.timerId())
        pollTick();
    else
        QObject::timerEvent(event);
}

void AppDelegate::pollTick()
{
    if (!m_cap)
        return;
    switch (m_poll.tick(m_platform.pointer.position(), m_openClose.wantsEars(), m_openClose.wantsPanel(),
        HoverPoll::notchZone(m_notch), HoverPoll::earsZone(m_capFrame))) {
    case HoverPoll::Step::expand:
        expand();
        break;
    case HoverPoll::Step::collapse:
        collapse();
        break;
    case HoverPoll::Step::none:
        if (m_poll.dwell == 1)
            readyEars();
        break;
    }
}

void AppDelegate::readyEars()
{
    // The pointer has just come to rest on the notch. The ears' window is made in the ticks of the rest, which
    // the program spends waiting anyway, so that the opening has only to show it. Giving it its arrow now
    // reads the cursor theme now too, which the first showing would otherwise wait for.
    if (m_cap->testAttribute(Qt::WA_WState_Created))
        return;
    prepare(*m_cap);
    m_cap->winId();
    m_cap->ensurePolished();
    m_cap->setCursor(Qt::ArrowCursor);
}

bool AppDelegate::animated(const ShellWindow* window) const
{
    return window && window->translucent();
}

void AppDelegate::animate(QPropertyAnimation* animation, qreal from, qreal to, const QEasingCurve& curve, int ms)
{
    if (!animation)
        return;
    animation->stop();
    if (!animated(m_cap.get()) || from == to)
        return;
    animation->setStartValue(from);
    animation->setEndValue(to);
    animation->setEasingCurve(curve);
    animation->setDuration(ms);
    animation->start();
}

void AppDelegate::prepare(ShellWindow& window)
{
    window.setTranslucent(m_platform.windows.compositing());
}

void AppDelegate::expand()
{
    if (const std::optional<quint64> generation = m_openClose.expand())
        openEars(*generation);
}

void AppDelegate::openEars(quint64 generation)
{
    m_poll.reset();
    if (m_cap) {
        const qreal w = m_ui.windowWidth();
        m_capFrame = QRectF(m_notch.center().x() - w / 2, m_notch.top(), w, m_notch.height());
        prepare(*m_cap);
        m_platform.windows.place(*m_cap, m_screen, m_capFrame.toAlignedRect());
        m_platform.windows.show(*m_cap);
    }
    later(0, [this, generation] {
        if (!m_openClose.current(generation))
            return;
        if (m_store.config().clickSound)
            m_platform.click.play();
        auto* view = m_cap ? static_cast<NotchView*>(m_cap->view()) : nullptr;
        const qreal from = view ? view->expansion() : 0;
        m_ui.setExpanded(true);
        animate(m_expansionAnimation, from, 1, EarsOpening::curve(), EarsOpening::duration());
        later(90, [this, generation, view] {
            if (!m_openClose.current(generation))
                return;
            const qreal revealFrom = view ? view->reveal() : 0;
            m_ui.setShowTimes(true);
            animate(m_revealAnimation, revealFrom, 1, TimesShowing::curve(), TimesShowing::duration());
        });
    });
}

void AppDelegate::collapse()
{
    const std::optional<quint64> folding = m_openClose.collapse();
    if (!folding)
        return;
    const quint64 generation = *folding;
    m_poll.away = 0;
    auto* view = m_cap ? static_cast<NotchView*>(m_cap->view()) : nullptr;
    const qreal from = view ? view->reveal() : 1;
    m_ui.setShowTimes(false);
    animate(m_revealAnimation, from, 0, QEasingCurve::InCubic, timesHiding);
    later(70, [this, generation, view] {
        if (!m_openClose.current(generation))
            return;
        const qreal expansionFrom = view ? view->expansion() : 1;
        m_ui.setExpanded(false);
        animate(m_expansionAnimation, expansionFrom, 0, EarsFolding::curve(), EarsFolding::duration());
    });
    later(500, [this, generation] {
        if (m_openClose.current(generation) && m_cap)
            m_platform.windows.hide(*m_cap);
    });
}

std::optional<QRect> AppDelegate::panelFrame(const QSize& fit, const QRectF& notch, const std::optional<QRectF>& screen)
{
    if (!screen)
        return std::nullopt;
    const qreal w = fit.width(), h = fit.height();
    const qreal x = std::max(screen->left() + 8, std::min(notch.center().x() - w / 2, screen->right() - w - 8));
    return QRectF(x, notch.bottom(), w, h).toAlignedRect();
}

bool AppDelegate::layoutPanel()
{
    if (!m_panel || !m_panelHost || !m_screen)
        return false;
    m_panelHost->realise();
    // The views settle their sizes in posted layout requests, one level of nesting per turn; the size
    // asked for must be the new one, so the layouts are settled now, innermost first.
    const QList<QWidget*> views = m_panelHost->findChildren<QWidget*>();
    for (auto view = views.rbegin(); view != views.rend(); ++view) {
        if (QLayout* layout = (*view)->layout())
            layout->activate();
    }
    const std::optional<QRect> frame = panelFrame(m_panelHost->sizeHint(), m_notch, toRectF(m_screen->geometry()));
    if (!frame)
        return false;
    // A view with nothing to show has no window: X has no windows of no size, and Qt leaves one it shrank
    // to nothing unmapped for good. The window comes back with a view that has a size.
    if (frame->isEmpty()) {
        m_platform.windows.hide(*m_panel);
        return true;
    }
    m_platform.windows.place(*m_panel, m_screen, *frame);
    if (m_openClose.wantsPanel() && !m_panel->isVisible())
        showPanelWindow();
    return true;
}

void AppDelegate::showPanelWindow()
{
    prepare(*m_panel);
    m_platform.windows.show(*m_panel);
    if (m_cap)
        m_platform.windows.raise(*m_cap);
    m_platform.windows.activate(*m_panel);
}

void AppDelegate::openPanel(bool settings)
{
    if (settings)
        m_ui.setSettingsShown(true);
    if (m_openClose.wantsPanel())
        return;
    // Nowhere to hang it: no window at all, rather than a stray one in a corner.
    if (!m_panel || !m_screen)
        return;
    const bool earsWanted = m_openClose.wantsEars();
    m_openClose.open();
    // A collapse or an expand still under way was just cut short: the ears are made whole again.
    if (!earsWanted || !m_ui.expanded() || !m_ui.showTimes())
        openEars(m_openClose.wholeEars());
    const quint64 generation = m_openClose.generation();
    m_store.reload();
    m_store.backToNow();
    m_store.setFlash(std::nullopt);
    m_platform.windows.saveFocus();
    layoutPanel();
    if (!m_panel->isVisible() && !m_panelHost->sizeHint().isEmpty())
        showPanelWindow();
    later(0, [this, generation] {
        if (!m_openClose.current(generation))
            return;
        m_ui.setPanelShown(true);
        m_panelHost->present(true, animated(m_panel.get()));
    });
}

void AppDelegate::closePanel(bool giveFocusBack)
{
    const std::optional<quint64> closing = m_openClose.close();
    if (!closing)
        return;
    const quint64 generation = *closing;
    m_ui.setPanelShown(false);
    if (m_panelHost)
        m_panelHost->present(false, animated(m_panel.get()));
    if (giveFocusBack)
        m_platform.windows.giveFocusBack();
    else
        m_platform.windows.forgetFocus();
    later(160, [this, generation] {
        if (!m_openClose.left(generation))
            return;
        if (m_panel)
            m_platform.windows.hide(*m_panel);
        m_ui.setSettingsShown(false);
        if (m_ui.welcomeShown()) {
            m_ui.setWelcomeShown(false);
            m_store.markWelcomed();
        }
        m_store.backToNow();
        const std::optional<QPointF> at = m_platform.pointer.current();
        if (!at || !HoverPoll::contains(HoverPoll::earsZone(m_capFrame), *at))
            collapse();
    });
}

void AppDelegate::togglePanel()
{
    if (m_openClose.wantsPanel())
        closePanel();
    else
        openPanel(false);
}

void AppDelegate::quit()
{
    // Left to itself the panel's window takes the keyboard with it, and without a window manager it
    // falls to the root window.
    if (m_openClose.wantsPanel())
        m_platform.windows.giveFocusBack();
    QCoreApplication::quit();
}
