#pragma once

#include <map>

#include "core/Scheduler.h"

/** A clock that only moves when the test advances it; installed for its lifetime. */
class ManualScheduler : public Scheduler
{
public:
    ManualScheduler() { Scheduler::install (this); }
    ~ManualScheduler() override { Scheduler::install (nullptr); }

    void callAfterDelay (int milliseconds, std::function<void()> function) override
    {
        pending.emplace (now + juce::jmax (0, milliseconds), std::move (function));
    }

    void cancelAll() override { pending.clear(); }

    double getMillisecondCounter() const override { return now; }

    /** Moves the clock forward, running every call that falls due, in time order. */
    void advance (double milliseconds)
    {
        const double end = now + milliseconds;
        while (! pending.empty() && pending.begin()->first <= end)
        {
            auto it = pending.begin();
            now = it->first;
            auto function = std::move (it->second);
            pending.erase (it);
            function();
        }
        now = end;
    }

    size_t pendingCount() const { return pending.size(); }

private:
    double now = 0.0;
    std::multimap<double, std::function<void()>> pending;
};
