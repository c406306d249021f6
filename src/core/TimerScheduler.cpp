/*
 * Keeps each waiting call as a list entry with its own juce::Timer, erased when it fires or is
 * cancelled. Nothing locks the list, so it belongs to the message thread.
 */
#include "core/TimerScheduler.h"

class TimerScheduler::OneShot : public juce::Timer
{
public:
    OneShot (TimerScheduler& s, std::function<void()> f) : scheduler (s), function (std::move (f)) {}

    // This call's own entry in pending; list iterators stay valid while other entries come and go.
    std::list<std::unique_ptr<OneShot>>::iterator position;

private:
    void timerCallback() override
    {
        stopTimer();
        // Moved to the stack first, because the erase destroys this object with its members, and
        // the function may itself schedule or cancel calls.
        auto call = std::move (function);
        scheduler.pending.erase (position); // deletes this
        if (call)
            call();
    }

    TimerScheduler& scheduler;
    std::function<void()> function;
};

TimerScheduler::TimerScheduler() = default;

TimerScheduler::~TimerScheduler()
{
    cancelAll();
}

void TimerScheduler::callAfterDelay (int milliseconds, std::function<void()> function)
{
    JUCE_ASSERT_MESSAGE_THREAD
    auto& call = pending.emplace_back (std::make_unique<OneShot> (*this, std::move (function)));
    call->position = std::prev (pending.end());
    call->startTimer (juce::jmax (1, milliseconds));
}

void TimerScheduler::cancelAll()
{
    pending.clear();
}

double TimerScheduler::getMillisecondCounter() const
{
    return juce::Time::getMillisecondCounterHiRes();
}
