/*
 * Runs delayed steps on a virtual clock: after() queues them, and advance() runs those that fall
 * due, moving the time along.
 */
#include "fakes/FakeScheduler.h"

#include <algorithm>

void FakeScheduler::after(int ms, QObject* context, std::function<void()> step)
{
    m_steps.append(Step{m_now + std::max(ms, 0), m_order++, context, context != nullptr, std::move(step)});
}

void FakeScheduler::advance(int ms)
{
    const qint64 until = m_now + std::max(ms, 0);
    for (;;) {
        // Searched afresh each round, since a step may schedule more: in advance(100) from 0, a
        // step due at 50 that asks for 30 more has its follow-up run at 80.
        const auto next = std::min_element(m_steps.begin(), m_steps.end(),
            [](const Step& a, const Step& b) { return a.due != b.due ? a.due < b.due : a.order < b.order; });
        if (next == m_steps.end() || next->due > until)
            break;
        // Taken out of the list before it runs, because run() may append to m_steps and invalidate
        // next.
        Step step = std::move(*next);
        m_steps.erase(next);
        m_now = step.due;
        // A step whose context was destroyed is dropped; one queued without a context still runs.
        if (!step.hadContext || step.context)
            step.run();
    }
    m_now = until;
}
