#include "network/NetworkTransport.h"

#include <QNetworkReply>
#include <QPointer>
#include <QSslCertificate>
#include <QTimer>

namespace {

// One request, from sending to its answer. A child of the asker, so the asker's end stops it.
class Fetch : public QObject {
public:
    Fetch(QNetworkReply* reply, const FeedTransport::Request& request, FeedTransport::Done done, QObject* owner)
        : QObject(owner)
        , m_reply(reply)
        , m_bodyCap(request.bodyCap)
        , m_done(std::move(done))
    {
        connect(reply, &QNetworkReply::readyRead, this, [this, reply] { take(reply); });
        connect(reply, &QNetworkReply::finished, this, [this, reply] { finished(reply); });
        m_deadline.setSingleShot(true);
        connect(&m_deadline, &QTimer::timeout, this, [this] {
            if (m_reply)
                m_reply->abort();
        });
        m_deadline.start(request.timeoutMs);
    }

    ~Fetch() override
    {
        if (m_reply) {
            m_reply->disconnect(this);
            m_reply->abort();
            m_reply->deleteLater();
        }
    }

private:
    void take(QNetworkReply* reply)
    {
        if (m_overCap)
            return;
        m_body += reply->readAll();
        if (m_body.size() > m_bodyCap) {
            m_overCap = true;
            m_body.clear();
            // May finish the reply at once; nothing of it is touched afterwards.
            reply->abort();
        }
    }

    void finished(QNetworkReply* reply)
    {
        if (reply != m_reply)
            return;
        m_deadline.stop();
        m_reply = nullptr;
        const bool ok = reply->error() == QNetworkReply::NoError;
        if (ok)
            take(reply);
        reply->deleteLater();
        std::optional<FeedTransport::Answer> answer;
        if (ok && !m_overCap)
            answer = FeedTransport::Answer{reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), m_body};
        m_body.clear();
        // The asker may end us from inside done, so nothing of ours is touched after it.
        FeedTransport::Done done = std::move(m_done);
        deleteLater();
        done(std::move(answer));
    }

    QPointer<QNetworkReply> m_reply;
    qint64 m_bodyCap;
    FeedTransport::Done m_done;
    QByteArray m_body;
    bool m_overCap = false;
    QTimer m_deadline;
};

} // namespace

NetworkTransport::NetworkTransport() = default;

NetworkTransport::~NetworkTransport() = default;

const QSslConfiguration& NetworkTransport::tls(const QByteArray& trusted)
{
    auto it = m_tls.find(trusted);
    if (it == m_tls.end()) {
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        // Certificates that do not read leave nothing trusted rather than falling back to the system's.
        if (!trusted.isEmpty())
            tls.setCaCertificates(QSslCertificate::fromData(trusted, QSsl::Pem));
        it = m_tls.insert(trusted, tls);
    }
    return *it;
}

QObject* NetworkTransport::get(const Request& request, QObject* owner, Done done)
{
    QNetworkRequest out(request.url);
    out.setSslConfiguration(tls(request.trusted));
    out.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    return new Fetch(m_network.get(out), request, std::move(done), owner);
}
