/*
 * Runs repeating timers against a ManualScheduler that the test moves with advance, so the
 * callback's tick times can be compared as exact numbers without waiting.
 */
#include <gtest/gtest.h>

#include "core/SchedulerTimer.h"
#include "support/ManualScheduler.h"

TEST (SchedulerTimer, RepeatsUntilStoppedOrRestarted)
{
    ManualScheduler clock;
    std::vector<double> ticks;
    SchedulerTimer* self = nullptr;
    SchedulerTimer timer ([&]
    {
        ticks.push_back (clock.getMillisecondCounter());
        // Ticks come at 100 and 200; the restart at 200 then gives 250 and 300, where the callback
        // stops its own timer.
        if (ticks.size() == 2)
            self->start (50); // a restart in the callback takes the new interval
        if (ticks.size() == 4)
            self->stop();
    });
    self = &timer;

    timer.start (100);
    EXPECT_TRUE (timer.isRunning());
    clock.advance (1000);
    EXPECT_EQ (ticks, (std::vector<double> { 100, 200, 250, 300 }));
    EXPECT_FALSE (timer.isRunning());
    EXPECT_EQ (timer.getInterval(), 0);

    // A restart drops the countdown armed before it.
    ticks.clear();
    timer.start (100);
    clock.advance (60);
    timer.start (100);
    clock.advance (100);
    // The clock stood at 1000 for the first start and at 1060 for the second, so the one tick is
    // due at 1160, not at 1100.
    EXPECT_EQ (ticks, (std::vector<double> { 1160 }));
    timer.stop();
}

TEST (SchedulerTimer, ADestroyedTimerNeverTicks)
{
    ManualScheduler clock;
    int ticks = 0;
    {
        SchedulerTimer timer ([&] { ++ticks; });
        timer.start (10);
        EXPECT_EQ (clock.pendingCount(), 1u);
    }
    clock.advance (100);
    EXPECT_EQ (ticks, 0);
}
