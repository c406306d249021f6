#pragma once

#include "core/Scheduler.h"

/** One-shot calls on the framework's message-thread timers. */
class TimerScheduler : public Scheduler
{
public:
    void callAfterDelay (int milliseconds, std::function<void()> function) override;
    double getMillisecondCounter() const override;
};
