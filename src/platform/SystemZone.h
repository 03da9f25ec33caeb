#pragma once

#include <QObject>
#include <QString>

// The zone this computer is set to, and word when it changes.
class SystemZone : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;
    virtual QString id() const = 0;

signals:
    // Once per change, on a later turn of the event loop than whatever noticed it.
    void changed();
};

class FakeSystemZone final : public SystemZone {
    Q_OBJECT

public:
    explicit FakeSystemZone(QString id = QStringLiteral("Europe/London"), QObject* parent = nullptr)
        : SystemZone(parent)
        , m_id(std::move(id))
    {
    }
    QString id() const override { return m_id; }
    // Changes the zone without a word, as a change between two notifications would.
    void setQuietly(const QString& id) { m_id = id; }
    void set(const QString& id)
    {
        m_id = id;
        emit changed();
    }

private:
    QString m_id;
};
