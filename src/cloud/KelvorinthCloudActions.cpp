// The login, lookups and downloads of the cloud client, all on its worker thread.
#include "cloud/KelvorinthCloud.h"

#include "cloud/CloudAddress.h"
#include "cloud/StoppableInput.h"
#include "platform/PlainFileName.h"
#include "platform/PlatformPaths.h"

namespace
{
const juce::String appPlatformKey ("macos");

juce::String jsonObject (const char* key, const juce::String& value)
{
    auto* object = new juce::DynamicObject();
    object->setProperty (key, value);
    return juce::JSON::toString (juce::var (object), true);
}

/** The last segment of the address's path, its escapes decoded once; empty when the address has
    no path or the segment holds a control character. Query and fragment are no part of it. */
juce::String fileNameOfAddress (const juce::String& address)
{
    auto path = address.upToFirstOccurrenceOf ("?", false, false).upToFirstOccurrenceOf ("#", false, false);
    if (path.contains ("://"))
        path = path.fromFirstOccurrenceOf ("://", false, false).fromFirstOccurrenceOf ("/", true, false);
    const auto segment = path.fromLastOccurrenceOf ("/", false, false).toStdString();
    const auto hex = [&segment] (size_t i) { return juce::CharacterFunctions::getHexDigitValue ((juce::juce_wchar) segment[i]); };

    juce::MemoryOutputStream bytes;
    for (size_t i = 0; i < segment.size(); ++i)
    {
        auto byte = (unsigned char) segment[i];
        if (byte == '%' && i + 2 < segment.size() && hex (i + 1) >= 0 && hex (i + 2) >= 0)
        {
            byte = (unsigned char) (hex (i + 1) * 16 + hex (i + 2));
            i += 2;
        }
        if (byte < 0x20 || byte == 0x7F)
            return {};
        bytes.writeByte ((char) byte);
    }
    return bytes.toUTF8();
}

bool isExpectedSize (const juce::MemoryBlock& data, int bytes)
{
    return ! data.isEmpty() && data.getSize() == (size_t) bytes;
}
} // namespace

//==============================================================================
void KelvorinthCloud::login (const Job& job)
{
    const auto s = copyService();
    const juce::StringArray headers { "Accept: application/json", "Authorization: Bearer ", "Content-Type: application/json" };
    // Without the deployment's address and credentials no attempt can succeed; nothing is sent.
    if (! isServiceConfigured())
        return countFailedAttempt (job);

    const auto first = CloudHttp::request (s.rootUrl + "/auth/tokens", "POST", jsonObject ("Client", s.clientId),
                                           headers, connectionTimeoutMs, apiLimits(), transfer);
    if (! first.connected || first.status != 200)
        return countFailedAttempt (job);
    const auto challenge = CloudReplyParser::parseLoginChallenge (first.body);
    if (! challenge.has_value())
        return countFailedAttempt (job);

    const auto proofText = s.clientSecret + challenge->proofSalt;
    if (proofText.length() % 2 != 0)
        return countFailedAttempt (job);
    // A hex digest is the same digest in either case.
    if (! challenge->proof.equalsIgnoreCase (computeSHA256 (proofText.toLowerCase())))
        return countFailedAttempt (job); // the service did not prove it knows the secret: nothing more is sent
    const auto clientResponse = computeSHA256 ((s.clientSecret + challenge->salt).toLowerCase());

    // Only an address below the exact root receives the response; anything else is taken as a path.
    const auto& path = challenge->responsePath;
    const auto address = path.startsWith (s.rootUrl + "/") ? path : s.rootUrl + path;
    const auto second = CloudHttp::request (address, "POST", jsonObject ("clientResponse", clientResponse),
                                            headers, connectionTimeoutMs, apiLimits(), transfer);
    if (! second.connected)
        return countFailedAttempt (job);
    if (second.status != 200)
    {
        int attempts = 0;
        {
            const juce::ScopedLock sl (lock);
            attempts = ++failedAttempts;
        }
        if (attempts >= maxFailedAttempts)
            giveUp (job);
        return;
    }

    const auto token = CloudReplyParser::parseToken (second.body);
    if (token.isEmpty())
        return countFailedAttempt (job);
    {
        const juce::ScopedLock sl (lock);
        accessToken = token;
        failedAttempts = 0;
    }
    loggedIn = true;
    if (getCurrentAction() == ACTION_LATEST_FIRMWARE)
        lookUpLatestFirmware (job);
}

//==============================================================================
void KelvorinthCloud::lookUpLatestFirmware (const Job& job)
{
    {
        const juce::ScopedLock sl (lock);
        family = job.family;
        model = job.model;
    }
    const auto reply = getFromApi (releasePath (job, false));
    const auto release = reply.status == 200 ? CloudReplyParser::parseRelease (reply.body) : std::nullopt;
    if (reply.connected && release.has_value())
    {
        // A release without a version ends the lookup with no result to announce.
        if (! release->hasVersion)
            return endWithoutResult (job);
        finish (job, [this, &reply, &release]
        {
            lastResponse = reply.body;
            results.latestFirmwareVersion = release->version;
            latestFirmwareKnown = true;
        });
        return;
    }
    dropTokenOn401 (reply.status);
    countFailedAttempt (job, reply.status == 404);
}

void KelvorinthCloud::lookUpPreview (const Job& job)
{
    const auto reply = getFromApi (releasePath (job, true));
    const auto release = reply.status == 200 ? CloudReplyParser::parseRelease (reply.body) : std::nullopt;
    if (reply.connected && release.has_value() && release->hasVersion)
    {
        finish (job, [this, &job, &release]
        {
            results.previewModel = job.model;
            results.previewVersion = release->version;
            previewReady = true;
        });
        return;
    }
    dropTokenOn401 (reply.status);
    countFailedAttempt (job, reply.status == 404);
}

void KelvorinthCloud::lookUpDatabase (const Job& job)
{
    const auto reply = getFromApi (releasePath (job, false));
    const auto release = reply.status == 200 ? CloudReplyParser::parseRelease (reply.body) : std::nullopt;
    if (reply.connected && release.has_value())
    {
        const auto database = CloudReplyParser::findDatabase (*release);
        finish (job, [this, &database]
        {
            if (database.has_value())
            {
                results.latestDatabaseName = database->filename;
                results.latestDatabaseChecksum = database->checksum;
                pendingDatabaseDownload = { database->downloadUrl, database->filename, database->checksum, database->bytes };
            }
            databaseLookupDone = true;
        });
        return;
    }
    dropTokenOn401 (reply.status);
    countFailedAttempt (job, reply.status == 404);
}

//==============================================================================
void KelvorinthCloud::downloadFirmware (const Job& job)
{
    juce::String reply;
    {
        const juce::ScopedLock sl (lock);
        reply = lastResponse;
        // Without a finished lookup the lookup runs first; the page asks for the download again.
        if (! latestFirmwareKnown || reply.isEmpty())
        {
            currentAction = ACTION_LATEST_FIRMWARE;
            return;
        }
    }
    firmwareDownloading = true;
    firmwareDownloadDone = false;

    const auto release = CloudReplyParser::parseRelease (reply);
    if (! release.has_value())
        return countFailedAttempt (job);

    juce::Array<FirmwareItem> items;
    if (! release->binaries.isEmpty())
    {
        for (auto& file : CloudReplyParser::findFirmwareFiles (*release))
            items.add ({ file.filename, file.downloadUrl, file.checksum, {}, false, file.bytes });
    }
    else
    {
        // One image of the release itself, behind the per-version address.
        const auto address = CloudReplyParser::parseFileAddress (
            getFromApi ("/firmware/" + release->brand + "/" + release->family + "/" + release->model + "/"
                        + release->version + "/60").body);
        items.add ({ {}, address, release->checksum, {}, false, release->bytes });
    }

    for (auto& item : items)
    {
        if (item.downloadUrl.isEmpty() || ! downloadInto (item.downloadUrl, item.data, item.bytes)
            || ! isExpectedSize (item.data, item.bytes) || ! verifyChecksum (item.data, item.checksum, ChecksumRule::mustVerify, exitRequested()))
            return countFailedAttempt (job); // a retry fetches every file again
        item.verified = true;
    }
    finish (job, [this, &items]
    {
        firmwareItems = items;
        firmwareDownloading = false;
        firmwareDownloadDone = true;
    });
}

void KelvorinthCloud::downloadDatabase (const Job& job)
{
    databaseDownloadRunning = true;
    sendChangeMessage();

    DatabaseDownload listed;
    {
        const juce::ScopedLock sl (lock);
        listed = pendingDatabaseDownload;
    }
    if (listed.url.isEmpty() || ! CloudReplyParser::isSafeDatabaseName (listed.fileName) || job.model.isEmpty())
        return countFailedAttempt (job);

    juce::MemoryBlock data;
    if (! downloadInto (listed.url, data, listed.size) || data.isEmpty()
        || (listed.size > 0 && data.getSize() != (size_t) listed.size)
        || ! verifyChecksum (data, listed.checksum, ChecksumRule::mayBeUnverifiable, exitRequested()))
        return countFailedAttempt (job);

    const auto databases = PlatformPaths::getApplicationDataFolder().getChildFile ("Voxmaranth");
    const auto folder = PlainFileName::isPlain (job.model) ? PlainFileName::childOf (databases, job.model) : juce::File();
    if (folder == juce::File() || ! folder.createDirectory())
        return countFailedAttempt (job);
    const auto target = PlainFileName::writableChildOf (folder, listed.fileName);
    if (target == juce::File())
        return countFailedAttempt (job);

    // Written beside the target and renamed over it only when complete.
    juce::TemporaryFile partial (target);
    {
        juce::FileOutputStream out (partial.getFile(), 16384);
        StoppableInput in (data, exitRequested());
        // Copied in pieces, so that quitting cuts a large write short.
        if (! out.openedOk() || out.writeFromInputStream (in, -1) != (juce::int64) data.getSize() || in.wasStopped())
            return countFailedAttempt (job);
        out.flush();
        if (out.getStatus().failed())
            return countFailedAttempt (job);
    }
    if (! partial.overwriteTargetFileWithTemporary())
        return countFailedAttempt (job);

    finish (job, [this, &target]
    {
        results.downloadedDatabasePath = target.getFullPathName();
        databaseDownloadDone = true;
        databaseDownloadRunning = false;
    });
}

//==============================================================================
void KelvorinthCloud::lookUpAppVersion (const Job& job)
{
    const auto reply = getFromApi (releasePath (job, false));
    const auto release = reply.status == 200 ? CloudReplyParser::parseRelease (reply.body) : std::nullopt;
    if (! reply.connected || ! release.has_value() || ! release->hasVersion)
    {
        dropTokenOn401 (reply.status);
        return countFailedAttempt (job);
    }

    appDownloadInfoReady = false;
    const auto address = CloudReplyParser::parseFileAddress (
        getFromApi ("/firmware/" + release->brand + "/" + release->family + "/" + release->model + "/"
                    + release->version + "/60").body);
    juce::MemoryBlock versionFile;
    // The version file is bounded as every API reply is; a larger one is not fetched.
    if (address.isEmpty() || release->bytes > CloudHttp::maxReplyBytes || ! downloadInto (address, versionFile, release->bytes)
        || ! isExpectedSize (versionFile, release->bytes))
        return countFailedAttempt (job);

    const auto image = CloudReplyParser::parseVersionFile (
        juce::String::fromUTF8 (static_cast<const char*> (versionFile.getData()),
                                (int) strnlen (static_cast<const char*> (versionFile.getData()), versionFile.getSize())),
        appPlatformKey);
    if (! image.has_value() || ! CloudAddress::isTrusted (image->url))
        return countFailedAttempt (job);

    finish (job, [this, &image, &release]
    {
        appImage = *image;
        results.appFileName = fileNameOfAddress (image->url);
        appDownloadInfoReady = true;
        results.latestAppVersion = release->version;
        appVersionReady = true;
    });
}

void KelvorinthCloud::downloadApp (const Job& job)
{
    appDownloading = true;
    juce::String localPath;
    CloudReplyParser::AppImage image;
    {
        const juce::ScopedLock sl (lock);
        appData.reset();
        localPath = localAppImagePath;
        image = appImage;
    }
    const auto stopped = [this] { return threadShouldExit() || appDownloadCancel.load(); };
    const auto report = [this] (double fraction) { appProgress = juce::jmin (0.99, fraction); };

    juce::MemoryBlock data;
    if (localPath.isNotEmpty())
    {
        const juce::File file (localPath);
        juce::FileInputStream in (file);
        if (! in.openedOk())
            return finishAppDownload (job, false, {});
        juce::HeapBlock<char> block (65536);
        while (! in.isExhausted() && ! stopped())
        {
            const auto read = in.read (block.get(), 65536);
            if (read <= 0)
                break;
            data.append (block.get(), (size_t) read);
            if (in.getTotalLength() > 0)
                report ((double) data.getSize() / (double) in.getTotalLength());
        }
        const bool accepted = ! stopped() && ! data.isEmpty();
        return finishAppDownload (job, accepted, accepted ? file.getFileName() : juce::String(), data);
    }

    if (! appDownloadInfoReady || image.url.isEmpty())
        return finishAppDownload (job, false, {});
    const bool read = downloadInto (image.url, data, image.bytes, report, true);
    const bool accepted = read && ! stopped() && ! data.isEmpty()
                       && (image.bytes < 1 || data.getSize() == (size_t) image.bytes)
                       && verifyChecksum (data, image.checksum, ChecksumRule::mustVerify, stopped);
    finishAppDownload (job, accepted, accepted ? fileNameOfAddress (image.url) : juce::String(), data);
}

void KelvorinthCloud::finishAppDownload (const Job& job, bool succeeded, const juce::String& fileName,
                                         const juce::MemoryBlock& data)
{
    {
        const juce::ScopedLock sl (lock);
        if (currentAction != ACTION_NONE && actionTicket == job.ticket)
            currentAction = ACTION_NONE;
        failedAttempts = 0;
        // A copy moved in: the framework copy-assigns an empty block through a null pointer.
        appData = succeeded ? juce::MemoryBlock (data) : juce::MemoryBlock();
        if (succeeded)
            results.appFileName = fileName;
        appImage = {};
        results.latestAppVersion.clear();
    }
    if (succeeded)
        appProgress = 1.0;
    appDownloadSucceeded = succeeded;
    appDownloading = false;
    appVersionReady = false;
    appDownloadInfoReady = false;
    // Raised last: the dialog polls it and then reads the rest.
    appDownloadFinished = true;
    sendChangeMessage();
}
