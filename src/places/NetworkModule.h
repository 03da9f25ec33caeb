#pragma once

#include "places/FeedTransport.h"

#include <QString>
#include <QStringList>
#include <memory>

// The program's transport: at the first request it loads the network module, the only part of the
// program linked with Qt Network (and so with TLS, Kerberos and proxy look-up), and hands every request
// to it. A run whose holidays all come from the cache never loads it. When it cannot be loaded, it says
// so once and every download fails, as with no network.
class NetworkModule : public FeedTransport {
public:
    // folders are looked in, in order, for the module's file.
    explicit NetworkModule(QStringList folders = standardFolders());
    ~NetworkModule() override;
    NetworkModule(const NetworkModule&) = delete;
    NetworkModule& operator=(const NetworkModule&) = delete;

    // The running program's own folder (the build tree keeps the module there), then the folder it is
    // installed in. Fixed when the program is built: never taken from the environment.
    static QStringList standardFolders();
    static QString fileName();

    QObject* get(const Request& request, QObject* owner, Done done) override;

    // The module's file once it is loaded; empty before the first request and when none could be loaded.
    const QString& loadedFrom() const { return m_loadedFrom; }

private:
    void load();

    QStringList m_folders;
    bool m_tried = false;
    std::unique_ptr<FeedTransport> m_transport;
    QString m_loadedFrom;
};
