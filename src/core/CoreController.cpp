#include "core/CoreController.h"

#include "cloud/KelvorinthCloud.h"
#include "core/InternalFileLoader.h"
#include "core/UARTMonitor.h"
#include "devices/MasterDataTree.h"
#include "librarian/LibrarianController.h"
#include "samples/SampleController.h"
#include "sequencer/SequencerController.h"
#include "settings/AtrophyController.h"
#include "settings/CalibrationController.h"
#include "settings/GeneralController.h"
#include "settings/PatchSettingsController.h"
#include "settings/PolychainController.h"
#include "settings/PresetController.h"
#include "update/UpdateController.h"
#include "wavetables/WavePresetController.h"
#include "wavetables/WavetableController.h"

CoreController* CoreController::s_instance = nullptr;
juce::CriticalSection CoreController::s_instanceLock;

CoreController* CoreController::getInstance()
{
    const juce::ScopedLock sl (s_instanceLock);
    if (s_instance == nullptr)
        s_instance = new CoreController();
    return s_instance;
}

CoreController* CoreController::getInstanceIfExists()
{
    const juce::ScopedLock sl (s_instanceLock);
    return s_instance;
}

void CoreController::deleteInstance()
{
    const juce::ScopedLock sl (s_instanceLock);
    delete s_instance;
    s_instance = nullptr;
}

CoreController::CoreController() : masterData (MasterDataTree::rootType)
{
}

CoreController::~CoreController()
{
    stopTimer();
    // Nothing may arrive from the instrument while the core comes apart.
    if (midiInput != nullptr)
        midiInput->stop();
    stopAndWait (uartMonitor.get());
    stopAndWait (cloudClient.get());
    cleanupControllers();

    internalFileLoader.reset();
    cloudClient.reset();
    midiOutput.reset();
    midiInput.reset();
    uartMonitor.reset();
}

void CoreController::stopAndWait (juce::Thread* thread)
{
    if (thread == nullptr)
        return;
    thread->signalThreadShouldExit();
    thread->notify();
    while (thread->isThreadRunning())
        juce::Thread::sleep (2);
}

void CoreController::deleteControllers()
{
    // Pages hold plain pointers to these; the windows are gone before this runs.
    generalController.reset();
    polychainController.reset();
    sequencerController.reset();
    presetController.reset();
    patchSettingsController.reset();
    calibrationController.reset();
    updateController.reset();
    sampleController.reset();
    atrophyController.reset();
    librarianController.reset();
    wavePresetController.reset();
    wavetableController.reset();
}

void CoreController::resetControllers()
{
    deleteControllers();

    if (cloudClient != nullptr)
        cloudClient->forgetInstrument();

    demoMode = false;
    databaseCheckQueued = false;

    // The next instrument must see nothing of the previous one's traffic or failures.
    forgetInstrumentTraffic();
    failedDumpFileNames.clear();
    // A database that failed is fetched again at the next connection.
    failedDatabase = {};
}

void CoreController::cleanupData()
{
    deviceList.clear();
    dumpFileQueue.clear();
    modDestinationTitles.clear();
    modSourceTitles.clear();
    gatherBuffer.clear();
    masterData = juce::ValueTree();
    currentDeviceName.clear();
    serialPortPath.clear();
    currentMode = 255;
    busyProgress = 0.0;
    gatherIncoming = false;
    registryLoaded = false;
}

void CoreController::cleanupControllers()
{
    clearFunctionFlags();
    // The controllers hold their Function records inside deviceList: they go before the registry.
    deleteControllers();
    cleanupData();
}

