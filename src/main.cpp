#include "model/ConfigFile.h"
#include "places/Holidays.h"
#include "places/PooledCityLookUp.h"
#include "places/SnapshotMode.h"
#include "platform/CanberraClickSound.h"
#include "platform/Clipboard.h"
#include "platform/Clock.h"
#include "platform/LinuxSystemZone.h"
#include "platform/PortalColourScheme.h"
#include "platform/Scheduler.h"
#include "platform/Updater.h"
#include "platform/X11Desktop.h"
#include "platform/X11HotkeyGrabber.h"
#include "platform/XdgLoginItem.h"
#include "shell/AppDelegate.h"
#include "shell/Program.h"

#include <QApplication>
#include <QProcessEnvironment>
#include <cstdio>

int main(int argc, char* argv[])
{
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
    AppDelegate delegate({clock, zone, Holidays::shared(), ConfigFile::standard()}, AppDelegate::Platform{&scheduler});
    Program program(delegate,
        {scheduler, clipboard, hotkeys, click, colours, login, cities, [] { return createUpdater(); },
            QCoreApplication::applicationFilePath(), XdgLoginItem::installedBinary()});
    if (delegate.applicationDidFinishLaunching(QProcessEnvironment::systemEnvironment()))
        return 0;
    return QApplication::exec();
}
