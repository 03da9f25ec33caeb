#include "platform/LinuxSystemZone.h"

#include <QDBusConnection>
#include <QDir>
#include <QFileInfo>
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
    return zoneName(m_reader());
}

QString LinuxSystemZone::zoneName(const QString& id)
{
    // TZ=:Asia/Tokyo and TZ=/usr/share/zoneinfo/Asia/Tokyo are both forms Qt hands on as they are.
    QString name = id.startsWith(u':') ? id.mid(1) : id;
    if (name.isEmpty() || !(name.startsWith(u'/') || name.startsWith(u'.')))
        return name;
    // A link (posix/Asia -> ../Asia, or a link of one's own) names the zone by where it leads.
    const QString resolved = QFileInfo(name).canonicalFilePath();
    const QString path = resolved.isEmpty() ? QDir::cleanPath(name) : resolved;
    static const QString folder = QStringLiteral("/zoneinfo/");
    const qsizetype at = path.lastIndexOf(folder);
    if (at < 0)
        return {};
    return path.mid(at + folder.size());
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
