#pragma once

#include <QByteArray>
#include <QObject>
#include <QUrl>
#include <functional>
#include <memory>
#include <optional>

// How a holiday feed's download goes over the wire: one GET at a time, answered with the status and body
// or with nothing. QtCore only, so the program loads the network and TLS libraries only when a download
// is due (NetworkModule), and tests may put anything behind it.
class FeedTransport {
public:
    struct Request {
        QUrl url;
        // PEM certificates trusted in place of the system's; empty: the system's.
        QByteArray trusted{};
        int timeoutMs = 60000; // from sending to the last byte
        qint64 bodyCap = 8 << 20;
    };

    struct Answer {
        int status = 0;
        QByteArray body{};
    };

    // Nothing: no connection, a failed handshake or certificate, no answer in time or a body over the cap.
    using Done = std::function<void(std::optional<Answer>)>;

    virtual ~FeedTransport() = default;

    // TLS is always verified, and a redirect is followed only when it is no less safe. done runs once, on a
    // later turn of the event loop. The returned object is a child of owner; deleting it (or owner) first
    // stops the request and done never runs.
    virtual QObject* get(const Request& request, QObject* owner, Done done) = 0;
};

// What the network module exports: a maker of transports, each with its own connections.
class FeedTransportMaker {
public:
    virtual ~FeedTransportMaker() = default;
    virtual std::unique_ptr<FeedTransport> make() = 0;
};

#define FeedTransportMaker_iid "com.velcordimant.tavimore.FeedTransportMaker/1"
Q_DECLARE_INTERFACE(FeedTransportMaker, FeedTransportMaker_iid)
