#include "cloud/KelvorinthCloud.h"

KelvorinthCloud::KelvorinthCloud() : juce::Thread ("KelvorinthCloud")
{
}

KelvorinthCloud::~KelvorinthCloud()
{
    stopThread (2000);
}

bool KelvorinthCloud::isQueuedOrCurrent (ACTION_TYPE action, const juce::String* modelName) const
{
    if (currentAction == action && (modelName == nullptr || model == *modelName))
        return true;
    for (auto& task : taskQueue)
        if (task.action == action && (modelName == nullptr || task.model == *modelName))
            return true;
    return false;
}

void KelvorinthCloud::setActionTypeAndInfo (ACTION_TYPE action, juce::String brandName, juce::String familyName, juce::String modelName)
{
    {
        const juce::ScopedLock sl (lock);
        if (currentAction == ACTION_NONE)
        {
            currentAction = action;
            brand = std::move (brandName);
            family = std::move (familyName);
            model = std::move (modelName);
        }
        else if (! isQueuedOrCurrent (action, &modelName))
        {
            taskQueue.add ({ action, std::move (brandName), std::move (familyName), std::move (modelName) });
        }
    }
    wakeWorker();
}

void KelvorinthCloud::addNewTask (ACTION_TYPE action)
{
    {
        const juce::ScopedLock sl (lock);
        if (isQueuedOrCurrent (action, nullptr))
            return;
        taskQueue.add ({ action, brand, family, model });
    }
    wakeWorker();
}

void KelvorinthCloud::forgetInstrument()
{
    latestFirmwareKnown = false;
    firmwareDownloadDone = false;
    databaseLookupDone = false;
    databaseDownloadDone = false;

    const juce::ScopedLock sl (lock);
    const bool applicationTaskRunning = isApplicationAction (currentAction);
    if (! applicationTaskRunning)
        currentAction = ACTION_NONE;
    for (int i = taskQueue.size(); --i >= 0;)
        if (! isApplicationAction (taskQueue.getReference (i).action))
            taskQueue.remove (i);

    firmwareDownloadPosition = 0;
    firmwareItems.clear();

    if (! applicationTaskRunning)
    {
        failedLoginCount = 0;
        family.clear();
        model.clear();
    }

    pendingDatabaseDownload = {};
    results = {};
    accessToken.clear();
    lastResponse.clear();
}

KelvorinthCloud::Results KelvorinthCloud::copyResults() const
{
    const juce::ScopedLock sl (lock);
    return results;
}

juce::Array<FirmwareItem> KelvorinthCloud::takeFirmwareItems()
{
    const juce::ScopedLock sl (lock);
    firmwareDownloadDone = false;
    return firmwareItems;
}

void KelvorinthCloud::setLatestFirmwareVersion (const juce::String& version)
{
    const juce::ScopedLock sl (lock);
    results.latestFirmwareVersion = version;
}

void KelvorinthCloud::setDatabaseListing (const juce::String& name, const juce::String& checksum)
{
    const juce::ScopedLock sl (lock);
    results.latestDatabaseName = name;
    results.latestDatabaseChecksum = checksum;
}

void KelvorinthCloud::setDownloadedDatabasePath (const juce::String& path)
{
    const juce::ScopedLock sl (lock);
    results.downloadedDatabasePath = path;
}

void KelvorinthCloud::setFirmwareItems (const juce::Array<FirmwareItem>& items)
{
    const juce::ScopedLock sl (lock);
    firmwareItems = items;
}

ACTION_TYPE KelvorinthCloud::getCurrentAction() const
{
    const juce::ScopedLock sl (lock);
    return currentAction;
}

juce::Array<CloudTask> KelvorinthCloud::getQueuedTasks() const
{
    const juce::ScopedLock sl (lock);
    return taskQueue;
}

juce::String KelvorinthCloud::getCurrentFamily() const
{
    const juce::ScopedLock sl (lock);
    return family;
}

juce::String KelvorinthCloud::getCurrentModel() const
{
    const juce::ScopedLock sl (lock);
    return model;
}

void KelvorinthCloud::wakeWorker()
{
    if (! isThreadRunning())
        startThread();
    notify();
}

void KelvorinthCloud::run()
{
    // The requests themselves (login, lookups, downloads) are carried out by the cloud module;
    // until then the worker only waits for work.
    while (! threadShouldExit())
        wait (-1);
}
