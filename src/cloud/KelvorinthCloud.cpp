#include "cloud/KelvorinthCloud.h"

#include <juce_cryptography/juce_cryptography.h>

#include "cloud/CloudAddress.h"
#include "cloud/CloudSettings.h"
#include "cloud/StoppableInput.h"


KelvorinthCloud::KelvorinthCloud()
    : juce::Thread ("KelvorinthCloud"),
      service { CloudSettings::rootApiUrl(), CloudSettings::clientVersionId(), CloudSettings::clientSecret() }
{
}

KelvorinthCloud::~KelvorinthCloud()
{
    // No time limit: every wait of the worker is bounded and its request is cancelled, while a
    // worker killed by force would run on into the freed client.
    stopThread (-1);
}

void KelvorinthCloud::setService (const Service& newService)
{
    const juce::ScopedLock sl (lock);
    service = newService;
    service.rootUrl = service.rootUrl.trimCharactersAtEnd ("/");
}

KelvorinthCloud::Service KelvorinthCloud::copyService() const
{
    const juce::ScopedLock sl (lock);
    return service;
}

bool KelvorinthCloud::isServiceConfigured() const
{
    const auto s = copyService();
    return s.clientId.isNotEmpty() && s.clientSecret.isNotEmpty() && CloudAddress::isTrusted (s.rootUrl);
}

//==============================================================================
bool KelvorinthCloud::isQueuedOrCurrent (ACTION_TYPE action, const juce::String* modelName) const
{
    if (currentAction == action && (modelName == nullptr || model == *modelName))
        return true;
    for (auto& task : taskQueue)
        if (task.action == action && (modelName == nullptr || task.model == *modelName))
            return true;
    return false;
}

void KelvorinthCloud::makeCurrent (ACTION_TYPE action)
{
    currentAction = action;
    ++actionTicket;
}

void KelvorinthCloud::setActionTypeAndInfo (ACTION_TYPE action, juce::String brandName, juce::String familyName, juce::String modelName)
{
    {
        const juce::ScopedLock sl (lock);
        if (currentAction == ACTION_NONE)
        {
            makeCurrent (action);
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
    firmwareDownloading = false;
    firmwareDownloadDone = false;
    databaseLookupDone = false;
    databaseDownloadDone = false;

    const juce::ScopedLock sl (lock);
    const bool applicationTaskRunning = isApplicationAction (currentAction);
    // An instrument's action still under way finds itself withdrawn and publishes nothing.
    if (! applicationTaskRunning)
        currentAction = ACTION_NONE;
    for (int i = taskQueue.size(); --i >= 0;)
        if (! isApplicationAction (taskQueue.getReference (i).action))
            taskQueue.remove (i);

    firmwareItems.clear();

    if (! applicationTaskRunning)
    {
        failedAttempts = 0;
        family.clear();
        model.clear();
    }

    pendingDatabaseDownload = {};
    const auto kept = results;
    results = {};
    results.previewModel = kept.previewModel;
    results.previewVersion = kept.previewVersion;
    results.latestAppVersion = kept.latestAppVersion;
    results.appFileName = kept.appFileName;
    // The login survives: the token stays with loggedIn.
    lastResponse.clear();
}

void KelvorinthCloud::withdrawAction (ACTION_TYPE action)
{
    const juce::ScopedLock sl (lock);
    if (currentAction == action)
    {
        currentAction = ACTION_NONE;
        failedAttempts = 0;
    }
    for (int i = taskQueue.size(); --i >= 0;)
        if (taskQueue.getReference (i).action == action)
            taskQueue.remove (i);
}

//==============================================================================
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

juce::MemoryBlock KelvorinthCloud::copyAppData() const
{
    const juce::ScopedLock sl (lock);
    return appData;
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

void KelvorinthCloud::setLocalAppImagePath (const juce::String& path)
{
    const juce::ScopedLock sl (lock);
    localAppImagePath = path;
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

//==============================================================================
juce::String KelvorinthCloud::computeSHA256 (const juce::String& hexText)
{
    juce::MemoryBlock bytes;
    int high = -1;
    for (auto c : hexText)
    {
        const int digit = juce::CharacterFunctions::getHexDigitValue (c);
        if (digit < 0)
            continue;
        if (high < 0)
        {
            high = digit;
            continue;
        }
        const auto byte = (juce::uint8) ((high << 4) | digit);
        bytes.append (&byte, 1);
        high = -1;
    }
    return juce::SHA256 (bytes).toHexString().toLowerCase();
}

bool KelvorinthCloud::verifyChecksum (const juce::MemoryBlock& data, const juce::String& checksum, ChecksumRule rule,
                                      const std::function<bool()>& shouldStop)
{
    const auto listed = checksum.trim().toLowerCase();
    if (listed.length() == 32 && listed.containsOnly ("0123456789abcdef"))
    {
        // The digest of a large file takes a while; quitting cuts it short, and a cut digest fails.
        StoppableInput input (data, shouldStop);
        const auto digest = juce::MD5 (input, (juce::int64) data.getSize()).toHexString().toLowerCase();
        return ! input.wasStopped() && digest == listed;
    }
    return rule == ChecksumRule::mayBeUnverifiable;
}

//==============================================================================
void KelvorinthCloud::wakeWorker()
{
    if (! isThreadRunning())
        startThread();
    notify();
}

bool KelvorinthCloud::takeJob (Job& job)
{
    const juce::ScopedLock sl (lock);
    if (currentAction == ACTION_NONE && ! taskQueue.isEmpty())
    {
        const auto task = taskQueue.removeAndReturn (0);
        makeCurrent (task.action);
        // An empty text keeps the client's value.
        if (task.brand.isNotEmpty())
            brand = task.brand;
        if (task.family.isNotEmpty())
            family = task.family;
        if (task.model.isNotEmpty())
            model = task.model;
    }
    job = { currentAction, actionTicket, brand, family, model };
    return currentAction != ACTION_NONE;
}

void KelvorinthCloud::run()
{
    while (! threadShouldExit())
    {
        Job job;
        if (! takeJob (job))
        {
            wait (500);
            continue;
        }
        if (! loggedIn)
            login (job);
        else
            perform (job);
    }
}

void KelvorinthCloud::perform (const Job& job)
{
    switch (job.action)
    {
        case ACTION_LATEST_FIRMWARE:          lookUpLatestFirmware (job); break;
        case ACTION_FIRMWARE_DOWNLOAD:        downloadFirmware (job); break;
        case ACTION_DATABASE_LOOKUP:          lookUpDatabase (job); break;
        case ACTION_DATABASE_DOWNLOAD:        downloadDatabase (job); break;
        case ACTION_APP_VERSION_CHECK:        lookUpAppVersion (job); break;
        case ACTION_APP_DOWNLOAD:             downloadApp (job); break;
        case ACTION_WELCOME_FIRMWARE_VERSION: lookUpPreview (job); break;
        case ACTION_NONE:
        default:                              withdrawAction (job.action); break;
    }
}

//==============================================================================
void KelvorinthCloud::countFailedAttempt (const Job& job, bool giveUpNow)
{
    int attempts = 0;
    {
        const juce::ScopedLock sl (lock);
        attempts = ++failedAttempts;
    }
    if (giveUpNow || attempts >= maxFailedAttempts)
        giveUp (job);
    else
        wait (retryPauseMs);
}

void KelvorinthCloud::giveUp (const Job& job)
{
    switch (job.action)
    {
        case ACTION_LATEST_FIRMWARE:
            finish (job, [this] { results.latestFirmwareVersion.clear(); latestFirmwareKnown = true; });
            break;
        case ACTION_FIRMWARE_DOWNLOAD:
            finish (job, [this] { firmwareDownloading = false; firmwareDownloadDone = false; });
            break;
        case ACTION_DATABASE_LOOKUP:
            finish (job, [this] { databaseLookupDone = true; });
            break;
        case ACTION_DATABASE_DOWNLOAD:
            finish (job, [this] { databaseDownloadRunning = false; });
            break;
        case ACTION_APP_VERSION_CHECK:
            finish (job, [this] { results.latestAppVersion.clear(); appVersionReady = true; });
            break;
        case ACTION_APP_DOWNLOAD:
            finishAppDownload (job, false, {});
            break;
        case ACTION_WELCOME_FIRMWARE_VERSION:
            finish (job, [this, job] { results.previewModel = job.model; results.previewVersion.clear(); previewReady = true; });
            break;
        case ACTION_NONE:
        default:
            break;
    }
}

void KelvorinthCloud::endWithoutResult (const Job& job)
{
    const juce::ScopedLock sl (lock);
    if (currentAction != ACTION_NONE && actionTicket == job.ticket)
    {
        currentAction = ACTION_NONE;
        failedAttempts = 0;
    }
}

void KelvorinthCloud::finish (const Job& job, const std::function<void()>& publish)
{
    {
        const juce::ScopedLock sl (lock);
        const bool stillCurrent = currentAction != ACTION_NONE && actionTicket == job.ticket;
        if (stillCurrent)
        {
            currentAction = ACTION_NONE;
            failedAttempts = 0;
            publish();
        }
        else
        {
            // Withdrawn meanwhile (a new instrument, a time-out): only the running indicators end.
            firmwareDownloading = false;
            if (job.action == ACTION_DATABASE_DOWNLOAD)
                databaseDownloadRunning = false;
        }
    }
    sendChangeMessage();
}

void KelvorinthCloud::dropTokenOn401 (int status)
{
    if (status != 401)
        return;
    {
        const juce::ScopedLock sl (lock);
        accessToken.clear();
    }
    loggedIn = false;
}

//==============================================================================
CloudHttp::Reply KelvorinthCloud::getFromApi (const juce::String& path)
{
    juce::String root, token;
    {
        const juce::ScopedLock sl (lock);
        root = service.rootUrl;
        token = accessToken;
    }
    const juce::StringArray headers { "Accept: application/json", "Content-Type: application/json",
                                      "Authorization: Bearer " + token };
    return CloudHttp::request (root + path, "GET", {}, headers, connectionTimeoutMs, apiLimits(), transfer);
}

CloudTransfer::Limits KelvorinthCloud::apiLimits() const
{
    return { requestDeadlineMs, 0, 0 };
}

CloudTransfer::Limits KelvorinthCloud::downloadLimits() const
{
    return { 0, downloadWindowMs, minDownloadBytesPerSecond };
}

juce::String KelvorinthCloud::releasePath (const Job& job, bool writeEmptyParts) const
{
    juce::String path ("/firmware/");
    for (auto& part : { job.brand, job.family, job.model })
        if (writeEmptyParts || part.isNotEmpty())
            path << juce::URL::addEscapeChars (part, false) << "/";
    return path + "latest";
}

bool KelvorinthCloud::downloadInto (const juce::String& url, juce::MemoryBlock& data, juce::int64 expectedBytes,
                                    const std::function<void (double)>& progress, bool cancellable)
{
    // A file without a listed size is read up to a bound; a listed size is never exceeded.
    constexpr juce::int64 unlistedLimit = (juce::int64) 1 << 30;
    const auto limit = expectedBytes > 0 ? expectedBytes : unlistedLimit;
    return CloudHttp::download (
        url, data, limit, connectionTimeoutMs, downloadLimits(), transfer,
        [this, cancellable] { return threadShouldExit() || (cancellable && appDownloadCancel.load()); },
        [progress, expectedBytes] (juce::int64 read, juce::int64 total)
        {
            const auto whole = total > 0 ? total : expectedBytes;
            if (progress && whole > 0)
                progress ((double) read / (double) whole);
        });
}
