#pragma once

#include <list>

#include "core/Scheduler.h"

/** One-shot calls on the framework's message-thread timers, owned here so that the calls still
    pending at shutdown can be dropped (a framework one-shot timer only frees itself when it fires). */
class TimerScheduler : public Scheduler
{
public:
    TimerScheduler();
    ~TimerScheduler() override;

    void callAfterDelay (int milliseconds, std::function<void()> function) override;
    void cancelAll() override;
    double getMillisecondCounter() const override;

    size_t pendingCount() const { return pending.size(); }

private:
    class OneShot;
    std::list<std::unique_ptr<OneShot>> pending;

    JUCE_DECLARE_NON_COPYABLE (TimerScheduler)
};
