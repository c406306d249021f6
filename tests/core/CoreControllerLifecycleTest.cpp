/*
 * Checks how the core is created, emptied and destroyed. The first two tests use the singleton and
 * a bare core; the others use a fixture with one registered model. They separate resetControllers,
 * which drops the connection and the instrument's cloud work, from cleanupControllers, which also
 * empties the registry and clears the flags.
 */
#include "support/CoreFixture.h"

#include <thread>

#include "cloud/KelvorinthCloud.h"
#include "core/UARTMonitor.h"
#include "settings/GeneralController.h"

TEST (CoreLifecycle, SingletonIsCreatedOnceAcrossThreads)
{
    // Each thread writes only its own slot and both are joined before the slots are read, so no
    // lock is needed.
    CoreController* seen[2] = {};
    std::thread a ([&] { seen[0] = CoreController::getInstance(); });
    std::thread b ([&] { seen[1] = CoreController::getInstance(); });
    a.join();
    b.join();
    EXPECT_NE (seen[0], nullptr);
    EXPECT_EQ (seen[0], seen[1]);
    EXPECT_EQ (CoreController::getInstance(), seen[0]);

    CoreController::deleteInstance();
    CoreController::deleteInstance(); // nothing left to delete
}

TEST (CoreLifecycle, FreshCoreDefaults)
{
    // A separate object on the stack that is never initialized, so these are the values set by
    // construction alone.
    CoreController core;
    EXPECT_EQ (core.pollIntervalMs, 1200);
    EXPECT_EQ (core.currentMode, 255);
    EXPECT_TRUE (core.lastReceivedFileIntact);
    EXPECT_EQ (core.masterData.getType().toString(), "MasterData");
    EXPECT_EQ (core.masterData.getNumChildren(), 0);
    EXPECT_FALSE (core.isTimerRunning());
}

class CoreCleanupTest : public CoreFixture
{
protected:
    // The model has to be written before load, which fills the registry from it.
    void SetUp() override
    {
        writeModel ("m1", R"({"devices":[{"devicename":"Alpha","cloudmodel":"alpha","cloudfamily":"synth"}],
                              "functions":[{"name":"General"}]})");
        load();
    }
};

TEST_F (CoreCleanupTest, ResetKeepsTheApplicationsCloudTasksOnly)
{
    auto& cloud = *core->cloudClient;
    cloud.setActionTypeAndInfo (ACTION_APP_VERSION_CHECK, "zandorvik", "", "");   // becomes current
    cloud.setActionTypeAndInfo (ACTION_LATEST_FIRMWARE, "zandorvik", "synth", "alpha");
    cloud.setActionTypeAndInfo (ACTION_LATEST_FIRMWARE, "zandorvik", "synth", "alpha"); // not queued twice
    cloud.addNewTask (ACTION_APP_DOWNLOAD);
    cloud.addNewTask (ACTION_DATABASE_LOOKUP);
    // The version check is current and therefore not in the queue, and the repeated firmware
    // request was dropped. That leaves the firmware request, the application download and the
    // database lookup.
    ASSERT_EQ (cloud.getQueuedTasks().size(), 3);

    core->demoMode = true;
    core->databaseCheckQueued = true;
    core->resetControllers();

    EXPECT_FALSE (core->demoMode);
    EXPECT_FALSE (core->databaseCheckQueued);
    EXPECT_EQ (cloud.getCurrentAction(), ACTION_APP_VERSION_CHECK);
    auto queued = cloud.getQueuedTasks();
    // Of the three waiting tasks, the two that concern the instrument are gone. The running
    // version check is not interrupted.
    ASSERT_EQ (queued.size(), 1);
    EXPECT_EQ (queued[0].action, ACTION_APP_DOWNLOAD);
}

TEST_F (CoreCleanupTest, ResetForgetsTheInstrumentWhenNoApplicationTaskRuns)
{
    auto& cloud = *core->cloudClient;
    cloud.setActionTypeAndInfo (ACTION_LATEST_FIRMWARE, "zandorvik", "synth", "alpha");
    cloud.latestFirmwareKnown = true;
    cloud.loggedIn = true;
    cloud.databaseDownloadRunning = true;

    core->resetControllers();

    EXPECT_EQ (cloud.getCurrentAction(), ACTION_NONE);
    EXPECT_TRUE (cloud.getCurrentModel().isEmpty());
    EXPECT_FALSE (cloud.latestFirmwareKnown);
    // The login does not belong to one instrument and survives the reset. The running flag also
    // stays, while what was known about the firmware is forgotten.
    EXPECT_TRUE (cloud.loggedIn);
    EXPECT_TRUE (cloud.databaseDownloadRunning);
}

TEST_F (CoreCleanupTest, CleanupEmptiesTheRegistryAndDeletesControllersOnce)
{
    core->generalController = std::make_unique<GeneralController> (*core->findFunction ("Alpha", "General"));
    core->hasGeneral = true;
    core->currentDeviceName = "Alpha";
    core->currentMode = 49;
    core->gatherIncoming = true;
    core->dumpFileQueue.add ({});

    core->resetControllers();
    EXPECT_EQ (core->generalController, nullptr);
    EXPECT_TRUE (core->hasGeneral); // the callers clear the flags

    core->cleanupControllers();
    EXPECT_FALSE (core->hasGeneral);
    EXPECT_TRUE (core->deviceList.isEmpty());
    EXPECT_TRUE (core->dumpFileQueue.isEmpty());
    // Cleanup leaves an invalid tree, unlike a fresh core, whose tree is valid but has no
    // children.
    EXPECT_FALSE (core->masterData.isValid());
    EXPECT_FALSE (core->registryLoaded);
    EXPECT_FALSE (core->gatherIncoming);
    EXPECT_EQ (core->currentMode, 255);
    EXPECT_TRUE (core->currentDeviceName.isEmpty());
}

TEST_F (CoreCleanupTest, DestructionWaitsForTheServiceThreads)
{
    core->uartMonitor->startThread();
    core->cloudClient->startThread();
    ASSERT_TRUE (core->uartMonitor->isThreadRunning());

    // Here core is an owning pointer, so this runs the destructor. A thread that ignored the stop
    // request would show up as a delay or a hang, since nothing is checked afterwards.
    core.reset(); // returns once both threads have noticed the stop request
    SUCCEED();
}
