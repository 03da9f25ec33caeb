#pragma once

#include "platform/SystemZone.h"

#include <QFileSystemWatcher>
#include <QTimer>
#include <functional>

// Hears of zone changes three ways (timedate1 on the system bus, a watch on /etc for the localtime link,
// and a look on every clock tick) and merges whatever arrives in one turn into one changed().
class LinuxSystemZone final : public SystemZone {
    Q_OBJECT

public:
    using Reader = std::function<QString()>;

    // reader defaults to the zone Qt sees; tests pass their own. Buses and watches are only set up
    // when watch is true.
    explicit LinuxSystemZone(Reader reader = {}, bool watch = true, QObject* parent = nullptr);

    QString id() const override;

public slots:
    // Something may have changed; look on the next turn of the event loop, once however often called.
    void noteMaybeChanged();

private slots:
    void timedatePropertiesChanged(
        const QString& interface, const QVariantMap& changed, const QStringList& invalidated);

private:
    void look();

    Reader m_reader;
    QString m_last;
    bool m_pending = false;
    QFileSystemWatcher m_watcher;
    QTimer m_tick;
};
