#include "shell/AppDelegate.h"

#include "look/Hanken.h"
#include "shell/NotchDetection.h"
#include "shell/Snapshot.h"

#include <QApplication>

AppDelegate::AppDelegate(Store::Services services, QObject* parent)
    : QObject(parent)
    , m_store(std::move(services))
{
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
    return false;
}
