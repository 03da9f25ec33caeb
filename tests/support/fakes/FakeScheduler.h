#pragma once

#include "platform/Scheduler.h"

#include <QList>
#include <QPointer>

class FakeScheduler final : public Scheduler {
public:
    void after(int ms, QObject* context, std::function<void()> step) override;
    // Runs, in time order, every step due within the next ms milliseconds (and the steps they schedule).
    void advance(int ms);
    int pending() const { return int(m_steps.size()); }
    qint64 elapsed() const { return m_now; }

private:
    struct Step {
        qint64 due;
        quint64 order;
        QPointer<QObject> context;
        bool hadContext;
        std::function<void()> run;
    };
    QList<Step> m_steps;
    qint64 m_now = 0;
    quint64 m_order = 0;
};
