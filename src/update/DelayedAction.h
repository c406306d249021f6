#pragma once

#include <juce_core/juce_core.h>

/** A one-shot call after a delay, through the Scheduler. Destroying the object cancels the call,
    so replacing an owned DelayedAction restarts it. */
class DelayedAction
{
public:
    DelayedAction (int milliseconds, std::function<void()> callback);
    ~DelayedAction();

private:
    std::shared_ptr<std::function<void()>> pending;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DelayedAction)
};
