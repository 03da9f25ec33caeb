/*
 * Plays the remote end of a holiday download over real TLS on the loopback. A test stores replies
 * with set, hands endpoint to the code under test, then reads requests, asked or handshakes. An
 * accepted socket goes to serve, which gathers bytes until the header is complete, records the
 * target and passes the matching reply to respond. All of this runs on signals, so nothing is
 * answered unless the event loop turns.
 */
#pragma once

#include "places/HolidayFeed.h"

#include <QFile>
#include <QHash>
#include <QPointer>
#include <QRegularExpression>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QStringList>
#include <QtTest>

// A calendar service on 127.0.0.1 speaking HTTPS with the committed test certificate. It answers each
// calendar name as told (404 when not told) and remembers every request path in order.
class FeedServer {
public:
    // With stall the request is recorded but nothing is sent and the connection stays open, so the
    // client has to give up by itself; endless sends a 200 whose body never finishes.
    enum class Mode { answer, stall, endless };

    struct Reply {
        int status = 200;
        QByteArray body{};
        Mode mode = Mode::answer;
        QByteArray location{}; // sent as Location when not empty
    };

    static constexpr const char* suffix = "group.v.calendar.google.com";

    explicit FeedServer(const QHostAddress& address = QHostAddress::LocalHost)
    {
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.setLocalCertificate(certificate());
        tls.setPrivateKey(privateKey());
        tls.setPeerVerifyMode(QSslSocket::VerifyNone);
        m_server.setSslConfiguration(tls);
        // One signal may stand for several waiting connections, so the queue is drained until it
        // gives null.
        QObject::connect(&m_server, &QTcpServer::pendingConnectionAvailable, &m_server, [this] {
            while (QTcpSocket* socket = m_server.nextPendingConnection())
                serve(qobject_cast<QSslSocket*>(socket));
        });
        QObject::connect(&m_server, &QSslServer::startedEncryptionHandshake, &m_server, [this] { ++m_handshakes; });
        // No port is given, so the system picks a free one and servers running side by side do not
        // collide; host reads it back.
        if (!m_server.listen(address))
            qFatal("The test calendar service cannot listen on its loopback address");
    }

    static QSslCertificate certificate()
    {
        QFile file(QStringLiteral(TESTS_DIR "/places/data/feed-cert.pem"));
        if (!file.open(QIODevice::ReadOnly))
            qFatal("The test certificate is missing");
        return QSslCertificate(file.readAll(), QSsl::Pem);
    }

    static QSslKey privateKey()
    {
        QFile file(QStringLiteral(TESTS_DIR "/places/data/feed-key.pem"));
        if (!file.open(QIODevice::ReadOnly))
            qFatal("The test key is missing");
        return QSslKey(file.readAll(), QSsl::Rsa, QSsl::Pem);
    }

    // Our host, trusting only the test certificate, with a short time limit.
    HolidayFeed::Endpoint endpoint() const
    {
        HolidayFeed::Endpoint endpoint{host(), QString::fromLatin1(suffix)};
        endpoint.trusted = [] { return certificate().toPem(); };
        endpoint.timeoutMs = 5000;
        return endpoint;
    }

    QString host() const { return m_server.serverAddress().toString() + u':' + QString::number(m_server.serverPort()); }

    // Connections that reached the TLS handshake, whether or not it succeeded.
    int handshakes() const { return m_handshakes; }

    // The target as it travels: %23 and %40 stay encoded, because serve looks up the raw request
    // line without decoding it. For "uk" it starts with /calendar/ical/en.uk%23holiday%40.
    static QString path(const QString& calendarName)
    {
        return QStringLiteral("/calendar/ical/en.") + calendarName + QStringLiteral("%23holiday%40")
            + QString::fromLatin1(suffix) + QStringLiteral("/public/basic.ics");
    }

    void set(const QString& calendarName, Reply reply) { m_replies.insert(path(calendarName), std::move(reply)); }

    // The calendar names asked for, in order.
    QStringList asked() const
    {
        // Undoes path by capturing what stands between "en." and "%23holiday%40". A target of
        // another shape, such as a redirect's, is listed whole.
        static const QRegularExpression pattern(QStringLiteral("^/calendar/ical/en\\.(.*)%23holiday%40"));
        QStringList names;
        for (const QString& target : m_requests) {
            const QRegularExpressionMatch match = pattern.match(target);
            names.append(match.hasMatch() ? match.captured(1) : target);
        }
        return names;
    }
    const QStringList& requests() const { return m_requests; }
    void forget() { m_requests.clear(); }

    // events must be empty or end in CRLF, as the result of event does, or END:VCALENDAR would run
    // into the last line.
    static QByteArray calendar(const QByteArray& events)
    {
        return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\n" + events + "END:VCALENDAR\r\n";
    }

    static QByteArray event(
        const QByteArray& date, const QByteArray& title, const QByteArray& description = "Public holiday")
    {
        return "BEGIN:VEVENT\r\nDTSTART;VALUE=DATE:" + date + "\r\nSUMMARY:" + title + "\r\nDESCRIPTION:" + description
            + "\r\nEND:VEVENT\r\n";
    }

private:
    void serve(QSslSocket* socket)
    {
        if (!socket)
            return;
        QObject::connect(socket, &QAbstractSocket::disconnected, socket, [this, socket] {
            // Dropped before the socket goes, so the map keeps no stale pointer; deleteLater
            // because the socket is still emitting this signal.
            m_pending.remove(socket);
            socket->deleteLater();
        });
        QObject::connect(socket, &QIODevice::readyRead, socket, [this, socket] {
            QByteArray& pending = m_pending[socket];
            pending += socket->readAll();
            const qsizetype end = pending.indexOf("\r\n\r\n");
            if (end < 0)
                return;
            // "GET /x HTTP/1.1" splits into three parts and the target is part 1. The parts are
            // copies, which matters because the next line ends the life of pending.
            const QList<QByteArray> requestLine = pending.left(pending.indexOf("\r\n")).split(' ');
            m_pending.remove(socket);
            const QString target = requestLine.size() >= 2 ? QString::fromLatin1(requestLine[1]) : QString();
            m_requests.append(target);
            respond(socket, m_replies.value(target, Reply{404, "not found"}));
        });
    }

    static void respond(QSslSocket* socket, const Reply& reply)
    {
        switch (reply.mode) {
        case Mode::stall:
            return;
        case Mode::endless: {
            socket->write(
                "HTTP/1.1 200 OK\r\nContent-Type: text/calendar\r\nConnection: close\r\n\r\nBEGIN:VCALENDAR\r\n");
            // 65534 X and a CRLF make a block of 65536 bytes. Each encryptedBytesWritten adds one
            // more while under 256 KiB of encrypted data waits, so memory stays bounded with a
            // slow reader; calling more once below starts the chain.
            const QByteArray filler = QByteArray(64 * 1024 - 2, 'X') + "\r\n";
            auto more = [socket, filler] {
                if (socket->state() == QAbstractSocket::ConnectedState && socket->encryptedBytesToWrite() < 256 * 1024)
                    socket->write(filler);
            };
            QObject::connect(socket, &QSslSocket::encryptedBytesWritten, socket, more);
            more();
            return;
        }
        case Mode::answer:
            break;
        }
        QByteArray head = "HTTP/1.1 " + QByteArray::number(reply.status) + " Whatever\r\nConnection: close\r\n";
        if (!reply.location.isEmpty())
            head += "Location: " + reply.location + "\r\n";
        // A 204 or 304 carries no body, so neither length nor bytes are sent, even if the reply
        // holds some.
        if (reply.status != 204 && reply.status != 304)
            head += "Content-Type: text/calendar\r\nContent-Length: " + QByteArray::number(reply.body.size()) + "\r\n";
        socket->write(head + "\r\n");
        if (reply.status != 204 && reply.status != 304)
            socket->write(reply.body);
        socket->disconnectFromHost();
    }

    QHash<QString, Reply> m_replies;
    QHash<QSslSocket*, QByteArray> m_pending;
    QStringList m_requests;
    int m_handshakes = 0;
    // Last, so it goes first: its sockets report their end to the members above.
    QSslServer m_server;
};
