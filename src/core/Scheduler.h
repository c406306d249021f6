#pragma once

#include <juce_events/juce_events.h>

/** The clock of the core's one-shot calls and time-outs.

    The application uses the message thread's timers; tests install a manual clock
    that they advance, so no test waits for a real delay.
*/
class Scheduler
{
public:
    virtual ~Scheduler() = default;

    /** Calls the function once on the message thread after the delay. */
    virtual void callAfterDelay (int milliseconds, std::function<void()> function) = 0;

    /** Drops every call still pending, at shutdown: none of them runs, and nothing of them
        outlives the message loop. */
    virtual void cancelAll() {}

    /** Milliseconds since an arbitrary start, with sub-millisecond resolution. */
    virtual double getMillisecondCounter() const = 0;

    /** The scheduler in use: the installed one, else the message-thread timers. */
    static Scheduler& get();

    /** Installs a scheduler (not owned); nullptr returns to the message-thread timers. */
    static void install (Scheduler* scheduler);
};
