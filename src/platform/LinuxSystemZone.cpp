#include "platform/LinuxSystemZone.h"

#include <QDBusConnection>
#include <QTimeZone>

LinuxSystemZone::LinuxSystemZone(Reader reader, bool watch, QObject* parent)
    : SystemZone(parent)
    , m_reader(reader ? std::move(reader) : Reader([] { return QString::fromUtf8(QTimeZone::systemTimeZoneId()); }))
{
    m_last = m_reader();
    if (!watch)
        return;

    QDBusConnection::systemBus().connect(QStringLiteral("org.freedesktop.timedate1"),
        QStringLiteral("/org/freedesktop/timedate1"), QStringLiteral("org.freedesktop.DBus.Properties"),
        QStringLiteral("PropertiesChanged"), this, SLOT(timedatePropertiesChanged(QString, QVariantMap, QStringList)));

    // /etc/localtime is replaced as a link, which shows as a change of the folder.
    m_watcher.addPath(QStringLiteral("/etc"));
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, &LinuxSystemZone::noteMaybeChanged);

    m_tick.setInterval(15000);
    connect(&m_tick, &QTimer::timeout, this, &LinuxSystemZone::noteMaybeChanged);
    m_tick.start();
}

QString LinuxSystemZone::id() const
{
    return m_reader();
}

void LinuxSystemZone::noteMaybeChanged()
{
    if (m_pending)
        return;
    m_pending = true;
    QMetaObject::invokeMethod(this, &LinuxSystemZone::look, Qt::QueuedConnection);
}

void LinuxSystemZone::timedatePropertiesChanged(const QString&, const QVariantMap&, const QStringList&)
{
    noteMaybeChanged();
}

void LinuxSystemZone::look()
{
    m_pending = false;
    const QString now = m_reader();
    if (now == m_last)
        return;
    m_last = now;
    emit changed();
}
