/*
 * Each step becomes a one-shot Qt timer, run in context's thread.
 */
#include "platform/Scheduler.h"

#include <QTimer>

void EventLoopScheduler::after(int ms, QObject* context, std::function<void()> step)
{
    QTimer::singleShot(ms, context, std::move(step));
}
