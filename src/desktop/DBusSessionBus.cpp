/*
 * Claims one name on the session bus and turns the "toggle" and "settings" signals sent on the
 * interface of that same name into Qt signals. Without a bus, taken() answers false and claim()
 * true.
 */
#include "desktop/DBusSessionBus.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>

namespace {
const QString interface = QString::fromLatin1(SessionBus::name);
}

bool DBusSessionBus::taken()
{
    const QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface())
        return false;
    // A failed call yields a default value, false, so it reads as not taken.
    return bus.interface()->isServiceRegistered(interface).value();
}

bool DBusSessionBus::claim()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface())
        return true;
    // Any sender and any path: the signals carry nothing but their names.
    bus.connect(QString(), QString(), interface, QStringLiteral("toggle"), this, SLOT(onToggle()));
    bus.connect(QString(), QString(), interface, QStringLiteral("settings"), this, SLOT(onSettings()));
    // Connected before registering, so a signal sent once the name appears is not missed. A name
    // owned elsewhere fails at once instead of queueing.
    const auto reply = bus.interface()->registerService(
        interface, QDBusConnectionInterface::DontQueueService, QDBusConnectionInterface::DontAllowReplacement);
    return reply.isValid() && reply.value() == QDBusConnectionInterface::ServiceRegistered;
}

void DBusSessionBus::onToggle()
{
    emit toggle();
}

void DBusSessionBus::onSettings()
{
    emit settings();
}
