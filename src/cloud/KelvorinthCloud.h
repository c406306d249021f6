#pragma once

#include <juce_events/juce_events.h>

#include "cloud/CloudHttp.h"
#include "cloud/CloudReplyParser.h"
#include "cloud/CloudTask.h"
#include "cloud/CloudTransfer.h"
#include "cloud/FirmwareItem.h"

/** The client of the maker's cloud service: a worker thread with a locked task queue.

    The results below change on the worker thread; the client broadcasts a change after each,
    and the listeners read them on the message thread. Every action ends (with a result, or
    with an empty one after its failed attempts), so no caller waits forever.
*/
class KelvorinthCloud : public juce::Thread, public juce::ChangeBroadcaster
{
public:
    static constexpr int maxFailedAttempts = 5;

    /** Where the client logs in; taken from the deployment settings at construction. */
    struct Service
    {
        juce::String rootUrl;
        juce::String clientId;
        juce::String clientSecret;
    };

    KelvorinthCloud();
    /** Cancels the request in flight and waits for the worker, which ends without waiting on the network. */
    ~KelvorinthCloud() override;

    /** Makes the action current when idle, else queues it unless the same action and model is queued or current. */
    void setActionTypeAndInfo (ACTION_TYPE action, juce::String brand, juce::String family, juce::String model);

    /** Queues the action with the current brand, family and model, unless it is current or queued. */
    void addNewTask (ACTION_TYPE action);
    /** While the returned lock lives, the worker takes no task and changes nothing: what the
        queue holds can be looked at without racing it. */
    juce::ScopedLock holdQueue() const { return juce::ScopedLock (lock); }

    /** Forgets the previous instrument: clears its results and tasks, keeps the application's own tasks.
        Results of the instrument's action still under way are discarded when it ends. */
    void forgetInstrument();

    /** Withdraws the action when it is current (without waiting for it) and every queued task of it. */
    void withdrawAction (ACTION_TYPE action);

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
        juce::String previewModel;
        juce::String previewVersion;
        juce::String latestAppVersion;
        juce::String appFileName;
    };
    Results copyResults() const;

    /** Clears firmwareDownloadDone and returns a copy of the downloaded images, under the lock. */
    juce::Array<FirmwareItem> takeFirmwareItems();
    /** The downloaded application image (empty unless the last download passed its checks). */
    juce::MemoryBlock copyAppData() const;

    // The worker stores each result under the lock before it sets the result's flag and broadcasts.
    void setLatestFirmwareVersion (const juce::String& version);
    void setDatabaseListing (const juce::String& name, const juce::String& checksum);
    void setDownloadedDatabasePath (const juce::String& path);
    void setFirmwareItems (const juce::Array<FirmwareItem>& items);
    /** A local application image that the application download reads instead of downloading. */
    void setLocalAppImagePath (const juce::String& path);

    /** Points the client at another service; for local deployments and tests. */
    void setService (const Service& service);
    /** True when the service has a usable address and both credentials, so a login can be tried. */
    bool isServiceConfigured() const;

    /** SHA-256 of the bytes that the hexadecimal text spells, as 64 lower-case hexadecimal digits. */
    static juce::String computeSHA256 (const juce::String& hexText);
    /** What a download's listed checksum allows. */
    enum class ChecksumRule { mustVerify, mayBeUnverifiable };
    /** True when the data's MD5 equals a 32-digit checksum (either case); other checksum forms
        pass only under mayBeUnverifiable. A stop request during the digest fails the test. */
    static bool verifyChecksum (const juce::MemoryBlock& data, const juce::String& checksum, ChecksumRule rule,
                                const std::function<bool()>& shouldStop = {});

    // Flags read by the listeners when the client broadcasts; the results they announce are read
    // through the operations above.
    std::atomic<bool> loggedIn { false };
    std::atomic<bool> latestFirmwareKnown { false };
    std::atomic<bool> firmwareDownloading { false };
    std::atomic<bool> firmwareDownloadDone { false };
    std::atomic<bool> databaseLookupDone { false };
    std::atomic<bool> databaseDownloadRunning { false };
    std::atomic<bool> databaseDownloadDone { false };
    std::atomic<bool> previewReady { false };
    std::atomic<bool> appVersionReady { false };
    std::atomic<bool> appDownloadInfoReady { false };
    std::atomic<bool> appDownloading { false };
    std::atomic<bool> appDownloadSucceeded { false };
    std::atomic<bool> appDownloadFinished { false };
    std::atomic<bool> appDownloadCancel { false };
    std::atomic<double> appProgress { 0.0 };

    /** Pause after a failed attempt, and the connection time-out of every request (which is also
        how long a transfer may bring under 100 bytes a second before it counts as stalled). */
    std::atomic<int> retryPauseMs { 1000 };
    std::atomic<int> connectionTimeoutMs { 10000 };
    /** The longest an API request may take, redirects included. */
    std::atomic<int> requestDeadlineMs { 30000 };
    /** A download ends when a window of downloadWindowMs brings less than minDownloadBytesPerSecond on average. */
    std::atomic<int> downloadWindowMs { 30000 };
    std::atomic<int> minDownloadBytesPerSecond { 8192 };

    void run() override;

private:
    /** What the pending device-database download fetches. */
    struct DatabaseDownload
    {
        juce::String url;
        juce::String fileName;
        juce::String checksum;
        juce::int64 size = 0;
    };

    /** The action being performed by the worker, with the texts it was taken with. */
    struct Job
    {
        ACTION_TYPE action = ACTION_NONE;
        juce::uint32 ticket = 0;
        juce::String brand, family, model;
    };

    bool isQueuedOrCurrent (ACTION_TYPE action, const juce::String* model) const;
    void makeCurrent (ACTION_TYPE action);
    void wakeWorker();
    bool takeJob (Job& job);
    /** What stops the worker's long steps: the thread's exit request. */
    std::function<bool()> exitRequested() const { return [this] { return threadShouldExit(); }; }
    void perform (const Job& job);

    // Steps of the actions; each returns normally after a success, a failed attempt or the end.
    void login (const Job& job);
    void lookUpLatestFirmware (const Job& job);
    void lookUpPreview (const Job& job);
    void lookUpDatabase (const Job& job);
    void downloadFirmware (const Job& job);
    void downloadDatabase (const Job& job);
    void lookUpAppVersion (const Job& job);
    void downloadApp (const Job& job);

    /** Counts a failed attempt: pauses before a retry, or gives the action up at the limit.
        A 404 to a lookup that gives up at once passes giveUpNow. */
    void countFailedAttempt (const Job& job, bool giveUpNow = false);
    /** Ends the action without a result and announces that it ended. */
    void giveUp (const Job& job);
    /** Ends the action without a result and without a change message. */
    void endWithoutResult (const Job& job);
    /** Ends the action and publishes under the lock, unless the action was withdrawn meanwhile. */
    void finish (const Job& job, const std::function<void()>& publish);
    void finishAppDownload (const Job& job, bool succeeded, const juce::String& fileName,
                            const juce::MemoryBlock& data = {});
    void dropTokenOn401 (int status);

    CloudTransfer::Limits apiLimits() const;
    CloudTransfer::Limits downloadLimits() const;
    CloudHttp::Reply getFromApi (const juce::String& path);
    juce::String releasePath (const Job& job, bool writeEmptyParts) const;
    bool downloadInto (const juce::String& url, juce::MemoryBlock& data, juce::int64 expectedBytes,
                       const std::function<void (double)>& progress = {}, bool cancellable = false);
    Service copyService() const;

    /** The request in flight, cancelled by the thread's exit request. */
    CloudTransfer transfer { *this };
    mutable juce::CriticalSection lock;
    // Everything below is written and read under the lock.
    Service service;
    Results results;
    juce::Array<FirmwareItem> firmwareItems;
    juce::MemoryBlock appData;
    ACTION_TYPE currentAction = ACTION_NONE;
    juce::uint32 actionTicket = 0;
    juce::String brand { "zandorvik" };
    juce::String family;
    juce::String model;
    juce::Array<CloudTask> taskQueue;
    int failedAttempts = 0;
    DatabaseDownload pendingDatabaseDownload;
    juce::String accessToken;
    juce::String lastResponse;
    juce::String localAppImagePath;
    CloudReplyParser::AppImage appImage;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KelvorinthCloud)
};
