#include "desktop/CanberraClickSound.h"
#include "desktop/DBusSessionBus.h"
#include "desktop/QtClipboard.h"
#include "desktop/X11Desktop.h"
#include "desktop/X11HotkeyGrabber.h"
#include "look/Hanken.h"
#include "model/ConfigFile.h"
#include "places/Holidays.h"
#include "places/PooledCityLookUp.h"
#include "places/SnapshotMode.h"
#include "platform/Clock.h"
#include "platform/LinuxSystemZone.h"
#include "platform/PortalColourScheme.h"
#include "platform/Scheduler.h"
#include "platform/Updater.h"
#include "platform/XdgLoginItem.h"
#include "shell/AppDelegate.h"

#include <QApplication>
#include <QProcessEnvironment>
#include <cstdio>
#include <string_view>

namespace {

const char usage[] = "Usage: tavimore [Qt options]\n"
                     "       tavimore --help | --version\n"
                     "A world clock and meeting-time planner that hangs from the top centre of the screen.\n"
                     "\n"
                     "  -h, --help  print this help and exit\n"
                     "  --version   print the version and exit\n"
                     "\n"
                     "Qt's own options, such as -platform NAME and -display DISPLAY, go to Qt. While it runs,\n"
                     "the D-Bus signals com.velcordimant.tavimore.toggle and .settings open the ribbon and\n"
                     "the settings. See tavimore(1).\n";

// Qt's own options, in the spelling QGuiApplication, QApplication and the xcb platform take them, with
// one dash or two: those that take the next argument as their value, and those that stand alone.
bool qtOption(std::string_view name, bool& takesValue)
{
    static constexpr std::string_view withValue[] = {"platform", "platformpluginpath", "platformtheme", "plugin",
        "qwindowgeometry", "geometry", "qwindowtitle", "title", "qwindowicon", "icon", "session", "style", "stylesheet",
        "qmljsdebugger", "display", "name", "visual"};
    static constexpr std::string_view alone[]
        = {"reverse", "testability", "widgetcount", "qdevel", "qdebug", "nograb", "dograb"};
    for (const std::string_view option : {"style=", "stylesheet=", "qmljsdebugger="}) {
        if (name.starts_with(option)) {
            takesValue = false;
            return true;
        }
    }
    for (const std::string_view option : withValue) {
        if (name == option) {
            takesValue = true;
            return true;
        }
    }
    for (const std::string_view option : alone) {
        if (name == option) {
            takesValue = false;
            return true;
        }
    }
    return false;
}

struct CommandLine {
    int status = -1; // an exit status once answered; -1 goes on to start
    const char* platform = nullptr; // the values of Qt's -platform and -display
    const char* display = nullptr;
};

// Our own options are answered before anything else, so they need no display and touch no file or bus.
CommandLine readCommandLine(int argc, char* argv[])
{
    CommandLine line;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--help" || argument == "-h") {
            std::fputs(usage, stdout);
            line.status = 0;
            return line;
        }
        if (argument == "--version") {
            std::puts("tavimore " TAVIMORE_VERSION);
            line.status = 0;
            return line;
        }
        const std::string_view name = argument.substr(argument.starts_with("--") ? 2 : 1);
        bool takesValue = false;
        if (argument.size() > 1 && argument[0] == '-' && qtOption(name, takesValue)) {
            if (takesValue && i + 1 < argc) {
                if (name == "platform")
                    line.platform = argv[i + 1];
                else if (name == "display")
                    line.display = argv[i + 1];
            }
            i += takesValue ? 1 : 0;
            continue;
        }
        std::fprintf(stderr, "tavimore: %s '%s'; try tavimore --help\n",
            argument.starts_with('-') ? "unknown option" : "unexpected argument", argv[i]);
        line.status = 2;
        return line;
    }
    return line;
}

} // namespace

int main(int argc, char* argv[])
{
    const CommandLine line = readCommandLine(argc, argv);
    if (line.status >= 0)
        return line.status;
    // Qt's options on the command line win over the environment; our own X11 connections and the check
    // below then see what Qt is told.
    if (line.display)
        qputenv("DISPLAY", line.display);
    if (line.platform)
        qputenv("QT_QPA_PLATFORM", line.platform);

    // A snapshot run needs no display: unless told otherwise it draws offscreen. Any other run is an X11
    // program, under a Wayland session through XWayland.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", snapshotMode() ? "offscreen" : "xcb");
    if (qgetenv("QT_QPA_PLATFORM") == "xcb" && !x11DisplayReachable()) {
        std::fputs("tavimore: needs an X11 display; TAVIMORE_SNAPSHOT draws pictures without one\n", stderr);
        return 1;
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tavimore"));
    QGuiApplication::setDesktopFileName(QStringLiteral("tavimore"));
    // Only the fonts step waits for it, and what comes before it is built meanwhile.
    startReadingFontConfig();

    SystemClock clock;
    // A snapshot run ends before the zone could change, so it does not listen for changes.
    LinuxSystemZone zone({}, !snapshotMode());
    // Everything the shell's windows and views use is made before the shell and so goes after it.
    EventLoopScheduler scheduler;
    QtClipboard clipboard;
    X11HotkeyGrabber hotkeys;
    CanberraClickSound click;
    PortalColourScheme colours;
    XdgLoginItem login;
    PooledCityLookUp cities;
    // The X11 forms do nothing on another platform plugin, so a snapshot run may make them too.
    X11Pointer pointer;
    X11WindowSystem windows;
    X11OutsideClicks clicks;
    X11ScreenChanges screens;
    DBusSessionBus bus;
    AppDelegate delegate({clock, zone, Holidays::shared(), ConfigFile::standard()},
        AppDelegate::Platform{scheduler, pointer, windows, clicks, bus, screens, clipboard, hotkeys, click, colours,
            login, cities, [] { return createUpdater(); }, QCoreApplication::applicationFilePath(),
            XdgLoginItem::installedBinary()});
    if (delegate.applicationDidFinishLaunching(QProcessEnvironment::systemEnvironment()))
        return 0;
    return QApplication::exec();
}
