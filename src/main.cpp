#include "model/ConfigFile.h"
#include "places/Holidays.h"
#include "places/SnapshotMode.h"
#include "platform/Clock.h"
#include "platform/LinuxSystemZone.h"
#include "shell/AppDelegate.h"

#include <QApplication>
#include <QProcessEnvironment>

int main(int argc, char* argv[])
{
    // A snapshot run needs no display: unless told otherwise it draws offscreen.
    if (snapshotMode() && !qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tavimore"));

    SystemClock clock;
    // A snapshot run ends before the zone could change, so it does not listen for changes.
    LinuxSystemZone zone({}, !snapshotMode());
    AppDelegate delegate({clock, zone, Holidays::shared(), ConfigFile::standard()});
    if (delegate.applicationDidFinishLaunching(QProcessEnvironment::systemEnvironment()))
        return 0;

    // The window shell is not built yet: start, then leave cleanly.
    return 0;
}
