#pragma once

#include "places/FeedTransport.h"

#include <QHash>
#include <QNetworkAccessManager>
#include <QSslConfiguration>

// Holiday downloads over Qt Network: one access manager for every request, TLS verified against the
// system's certificates or the request's own, a time limit on each request and a cap on each body.
class NetworkTransport : public FeedTransport {
public:
    NetworkTransport();
    ~NetworkTransport() override;
    NetworkTransport(const NetworkTransport&) = delete;
    NetworkTransport& operator=(const NetworkTransport&) = delete;

    QObject* get(const Request& request, QObject* owner, Done done) override;

private:
    // Made when the first request that trusts these certificates goes out.
    const QSslConfiguration& tls(const QByteArray& trusted);

    QNetworkAccessManager m_network;
    QHash<QByteArray, QSslConfiguration> m_tls;
};
