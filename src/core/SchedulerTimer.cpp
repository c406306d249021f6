/*
 * Builds a repeating timer from one-shot calls: each tick runs the callback and then arms the next
 * call, so the callback's own run time adds to the period.
 */
#include "core/SchedulerTimer.h"

#include <juce_core/juce_core.h>

#include "core/Scheduler.h"

SchedulerTimer::SchedulerTimer (std::function<void()> callback) : onTick (std::move (callback))
{
}

SchedulerTimer::~SchedulerTimer()
{
    stop();
}

void SchedulerTimer::start (int milliseconds)
{
    intervalMs = juce::jmax (1, milliseconds);
    ++generation->value;
    arm();
}

void SchedulerTimer::stop()
{
    ++generation->value;
    intervalMs = 0;
}

void SchedulerTimer::arm()
{
    // The weak pointer covers a destroyed timer, the number a stopped or restarted one: after
    // start (100) and start (50), the first call finds its number outdated.
    Scheduler::get().callAfterDelay (intervalMs, [this, weak = std::weak_ptr<Generation> (generation), armedIn = generation->value]
    {
        if (auto current = weak.lock(); current != nullptr && current->value == armedIn)
            tick();
    });
}

void SchedulerTimer::tick()
{
    const auto armedIn = generation->value;
    onTick();
    // A callback that neither stopped nor restarted the timer keeps its interval.
    if (generation->value == armedIn && isRunning())
        arm();
}
