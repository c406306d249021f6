/*
 * Queues one call due in a minute and one due at once, cancels both, and checks that running the
 * pending messages then runs neither.
 */
#include <gtest/gtest.h>

#include "core/TimerScheduler.h"
#include "support/SimulatedMidiRig.h"

TEST (TimerScheduler, CancelledCallsAreDroppedAndNeverRun)
{
    TimerScheduler scheduler;
    bool ran = false;
    scheduler.callAfterDelay (60000, [&ran] { ran = true; });
    scheduler.callAfterDelay (0, [&ran] { ran = true; });
    EXPECT_EQ (scheduler.pendingCount(), 2u);

    scheduler.cancelAll();
    EXPECT_EQ (scheduler.pendingCount(), 0u);
    SimulatedMidiRig::runPendingMessages();
    EXPECT_FALSE (ran);
}
