#pragma once

#include <juce_events/juce_events.h>

#include "cloud/CloudTask.h"
#include "cloud/FirmwareItem.h"

/** The client of the maker's cloud service: a worker thread with a locked task queue.

    The results below change on the worker thread; the client broadcasts a change after each,
    and the core reads them on the message thread.
*/
class KelvorinthCloud : public juce::Thread, public juce::ChangeBroadcaster
{
public:
    static constexpr int maxFailedAttempts = 5;

    KelvorinthCloud();
    ~KelvorinthCloud() override;

    /** Makes the action current when idle, else queues it unless the same action and model is queued or current. */
    void setActionTypeAndInfo (ACTION_TYPE action, juce::String brand, juce::String family, juce::String model);

    /** Queues the action with the current brand, family and model, unless it is current or queued. */
    void addNewTask (ACTION_TYPE action);

    /** Forgets the previous instrument: clears its results and tasks, keeps the application's own tasks. */
    void forgetInstrument();

    ACTION_TYPE getCurrentAction() const;
    juce::Array<CloudTask> getQueuedTasks() const;
    juce::String getCurrentFamily() const;
    juce::String getCurrentModel() const;

    /** The result texts below, copied under the lock that the worker writes them with. */
    struct Results
    {
        juce::String latestFirmwareVersion;
        juce::String latestDatabaseName;
        juce::String latestDatabaseChecksum;
        juce::String downloadedDatabasePath;
    };
    Results copyResults() const;

    /** Clears firmwareDownloadDone and returns a copy of the downloaded images, under the lock. */
    juce::Array<FirmwareItem> takeFirmwareItems();

    // The worker stores each result under the lock before it sets the result's flag and broadcasts.
    void setLatestFirmwareVersion (const juce::String& version);
    void setDatabaseListing (const juce::String& name, const juce::String& checksum);
    void setDownloadedDatabasePath (const juce::String& path);
    void setFirmwareItems (const juce::Array<FirmwareItem>& items);

    // Flags read by the core when the client broadcasts; the results they announce are read
    // through the operations above.
    std::atomic<bool> loggedIn { false };
    std::atomic<bool> latestFirmwareKnown { false };
    std::atomic<bool> firmwareDownloadDone { false };
    std::atomic<bool> databaseLookupDone { false };
    std::atomic<bool> databaseDownloadRunning { false };
    std::atomic<bool> databaseDownloadDone { false };

    void run() override;

private:
    /** What the pending device-database download fetches. */
    struct DatabaseDownload
    {
        juce::String url;
        juce::String fileName;
        juce::String displayName;
        juce::String checksum;
        juce::int64 size = 0;
    };

    bool isQueuedOrCurrent (ACTION_TYPE action, const juce::String* model) const;
    void wakeWorker();

    juce::CriticalSection lock;
    // Everything below is written and read under the lock.
    Results results;
    juce::Array<FirmwareItem> firmwareItems;
    ACTION_TYPE currentAction = ACTION_NONE;
    juce::String brand { "zandorvik" };
    juce::String family;
    juce::String model;
    juce::Array<CloudTask> taskQueue;
    int failedLoginCount = 0;
    juce::int64 firmwareDownloadPosition = 0;
    DatabaseDownload pendingDatabaseDownload;
    juce::String accessToken;
    juce::String lastResponse;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KelvorinthCloud)
};
