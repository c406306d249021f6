/*
 * Reads the current clock from an atomic pointer, so an installed scheduler must be uninstalled
 * before it is destroyed.
 */
#include "core/Scheduler.h"

#include "core/TimerScheduler.h"

namespace
{
std::atomic<Scheduler*> installedScheduler { nullptr };
}

Scheduler& Scheduler::get()
{
    if (auto* scheduler = installedScheduler.load())
        return *scheduler;
    static TimerScheduler timers;
    return timers;
}

void Scheduler::install (Scheduler* scheduler)
{
    installedScheduler = scheduler;
}
