#include "core/TimerScheduler.h"

void TimerScheduler::callAfterDelay (int milliseconds, std::function<void()> function)
{
    juce::Timer::callAfterDelay (milliseconds, std::move (function));
}

double TimerScheduler::getMillisecondCounter() const
{
    return juce::Time::getMillisecondCounterHiRes();
}
