/*
 * Time stands still here until a test sets it or advances it by whole seconds; a negative advance
 * moves it back.
 */
#pragma once

#include "platform/Clock.h"

#include <QDateTime>

class FakeClock final : public Clock {
public:
    explicit FakeClock(QDateTime now = QDateTime::fromSecsSinceEpoch(0, Qt::UTC))
        : m_now(std::move(now))
    {
    }
    QDateTime now() const override { return m_now; }
    void set(const QDateTime& now) { m_now = now; }
    void advance(qint64 seconds) { m_now = m_now.addSecs(seconds); }

private:
    QDateTime m_now;
};
