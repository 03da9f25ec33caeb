#include "platform/PortalColourScheme.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

namespace {
const QString service = QStringLiteral("org.freedesktop.portal.Desktop");
const QString path = QStringLiteral("/org/freedesktop/portal/desktop");
const QString interface = QStringLiteral("org.freedesktop.portal.Settings");
const QString group = QStringLiteral("org.freedesktop.appearance");
const QString key = QStringLiteral("color-scheme");

// Read wraps the setting in one variant more than the signal does; older portals nest deeper still.
QVariant unwrapped(QVariant value)
{
    for (int depth = 0; depth < 4 && value.metaType() == QMetaType::fromType<QDBusVariant>(); ++depth)
        value = value.value<QDBusVariant>().variant();
    return value;
}
} // namespace

PortalColourScheme::PortalColourScheme(QObject* parent)
    : SystemColourScheme(parent)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    // The bus matches the slot's arguments by type name, which Qt knows only once the type is registered;
    // without this the first instance in a process never hears a change.
    qRegisterMetaType<QDBusVariant>();
    bus.connect(service, path, interface, QStringLiteral("SettingChanged"), this,
        SLOT(settingChanged(QString, QString, QDBusVariant)));

    QDBusMessage read = QDBusMessage::createMethodCall(service, path, interface, QStringLiteral("Read"));
    read << group << key;
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(read), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* call) {
        call->deleteLater();
        const QDBusPendingReply<QDBusVariant> reply = *call;
        if (reply.isError() || m_heard)
            return;
        take(reply.value().variant());
    });
}

void PortalColourScheme::settingChanged(
    const QString& changedGroup, const QString& changedKey, const QDBusVariant& value)
{
    if (changedGroup != group || changedKey != key)
        return;
    m_heard = true;
    take(value.variant());
}

void PortalColourScheme::take(const QVariant& value)
{
    // 1 asks for dark; 0 (no preference), 2 (light) and anything unreadable mean light.
    const QVariant preference = unwrapped(value);
    const bool number = preference.typeId() == QMetaType::UInt || preference.typeId() == QMetaType::Int;
    const ColourScheme scheme = number && preference.toUInt() == 1 ? ColourScheme::dark : ColourScheme::light;
    if (scheme == m_scheme)
        return;
    m_scheme = scheme;
    emit changed();
}
