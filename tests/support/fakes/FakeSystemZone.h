#pragma once

#include "platform/SystemZone.h"

#include <QString>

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
