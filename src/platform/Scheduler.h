#pragma once

#include <QObject>
#include <functional>

// Delayed steps of the interface. The real one rides the event loop; the fake lets a test run time forward.
class Scheduler {
public:
    virtual ~Scheduler() = default;
    // Runs step after ms milliseconds on the main thread, unless context is gone by then.
    virtual void after(int ms, QObject* context, std::function<void()> step) = 0;
};

class EventLoopScheduler final : public Scheduler {
public:
    void after(int ms, QObject* context, std::function<void()> step) override;
};
