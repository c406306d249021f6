#include "update/AppUpdateChecker.h"

#include "cloud/KelvorinthCloud.h"
#include "core/AppVersion.h"
#include "core/CoreController.h"
#include "core/DialogSink.h"
#include "platform/PlainFileName.h"
#include "platform/PrivateFolder.h"
#include "update/DelayedAction.h"
#include "update/DownloadProgressView.h"

namespace
{
const juce::String currentVersion (appVersionText);
const juce::String lastAutoCheckKey ("LastAppUpdateAutoCheckTimeMs");
const juce::String simulatePathVariable ("VOXMARANTH_SIMULATE_UPDATE_PATH");

constexpr int offerCode = 1024;
constexpr int upToDateCode = 1025;
constexpr int downloadFailedCode = 1026;
constexpr int unreachableCode = 1028;

void queueVersionLookup (KelvorinthCloud& cloud)
{
    cloud.setActionTypeAndInfo (ACTION_APP_VERSION_CHECK, "zandorvik", "voxmaranth", "voxmaranth");
}
} // namespace

AppUpdateChecker::AppUpdateChecker() : core (CoreController::getInstance())
{
    listenedCloud = cloud();
    if (listenedCloud != nullptr)
        listenedCloud->addChangeListener (this);
    buildDownloadDialog();
    scheduleAutoUpdateCheck();
}

void AppUpdateChecker::buildDownloadDialog()
{
    downloadDialog = DownloadProgressView::create();
    if (downloadDialog == nullptr)
        return;
    downloadDialog->onFinished = [this]
    {
        downloadDialogShown = false;
        if (auto* client = cloud(); client != nullptr && downloadAwaited)
        {
            downloadAwaited = false;
            downloadFinished (*client);
        }
    };
    downloadDialog->onCancelled = [this]
    {
        downloadDialogShown = false;
        downloadAwaited = false;
        if (auto* client = cloud())
            client->appDownloadCancel = true;
    };
}

AppUpdateChecker::~AppUpdateChecker()
{
    checkTimeout.reset();
    // The core may already be gone at shutdown, and its cloud client with it.
    if (core != nullptr && listenedCloud != nullptr && listenedCloud == core->cloudClient.get())
        listenedCloud->removeChangeListener (this);
    masterReference.clear();
    autoCheckTimer.reset();
    downloadDialog.reset();
}

KelvorinthCloud* AppUpdateChecker::cloud() const
{
    return core != nullptr ? core->cloudClient.get() : nullptr;
}

//==============================================================================
bool AppUpdateChecker::isAutoCheckDue (juce::int64 lastCheckMs, juce::int64 nowMs)
{
    return lastCheckMs <= 0 || nowMs - lastCheckMs >= autoCheckSpacingMs;
}

void AppUpdateChecker::scheduleAutoUpdateCheck()
{
    if (core == nullptr)
        return;
    const auto last = core->getStringFromAppProperties (lastAutoCheckKey).getLargeIntValue();
    if (! isAutoCheckDue (last, juce::Time::currentTimeMillis()))
        return;
    const int delay = juce::Random::getSystemRandom().nextInt (autoCheckWindowMs);
    autoCheckTimer = std::make_unique<DelayedAction> (delay, [this] { startAutoCheck(); });
}

void AppUpdateChecker::startAutoCheck()
{
    auto* client = cloud();
    if (client == nullptr || ! client->isServiceConfigured() || client->getCurrentAction() != ACTION_NONE)
        return; // not retried before the next start
    core->saveStringToAppProperties (lastAutoCheckKey, juce::String (juce::Time::currentTimeMillis()));
    startCheck (true);
    queueVersionLookup (*client);
}

void AppUpdateChecker::startCheck (bool silent)
{
    checkRunning = true;
    silentCheck = silent;
    juce::WeakReference<AppUpdateChecker> weak (this);
    checkTimeout = std::make_unique<DelayedAction> (checkTimeoutMs, [weak]
    {
        if (auto* checker = weak.get())
            checker->checkTimedOut();
    });
}

void AppUpdateChecker::checkNow()
{
    auto* client = cloud();
    const auto action = client != nullptr ? client->getCurrentAction() : ACTION_NONE;
    if (action == ACTION_NONE)
    {
        const auto simulated = juce::SystemStats::getEnvironmentVariable (simulatePathVariable, {});
        if (simulated.isNotEmpty())
        {
            const bool usable = juce::File::isAbsolutePath (simulated) && juce::File (simulated).existsAsFile();
            if (! usable)
            {
                showAlertWindow ("Simulate Update", "VOXMARANTH_SIMULATE_UPDATE_PATH is set but the file does not exist:\n" + simulated, failureCode);
                return;
            }
            simulatedImage = juce::File (simulated);
            showAlertWindow ("Tips", "There is a new available version (simulated update: " + simulatedImage.getFileName()
                                         + "). Do you want to update?", offerCode);
            return;
        }

        if (client == nullptr || ! client->isServiceConfigured())
        {
            reportNotConfigured(); // without an address or credentials there is nothing to ask
            return;
        }
        startCheck (false);
        sendChangeMessage();
        queueVersionLookup (*client);
        return;
    }

    if (checkRunning && action == ACTION_APP_VERSION_CHECK)
    {
        silentCheck = false; // the automatic check's result is shown now
        sendChangeMessage();
        return;
    }
    // Busy with another request: the user still learns why nothing is checked.
    if (! client->isServiceConfigured())
        reportNotConfigured();
    else
        showAlertWindow ("Check for Updates", "The update server is still busy with another request. Please try again in a moment.",
                         unreachableCode);
}

void AppUpdateChecker::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (source != listenedCloud || listenedCloud == nullptr)
        return;
    if (listenedCloud->appVersionReady.exchange (false))
    {
        if (checkRunning)
            handleAppVersionCheckResult (listenedCloud->copyResults().latestAppVersion);
    }
    else if (checkRunning && listenedCloud->getCurrentAction() != ACTION_APP_VERSION_CHECK)
    {
        handleAppVersionCheckResult ({}); // the lookup ended without a version
    }
    // With the progress window open, its closing announces the end.
    if (downloadAwaited && ! downloadDialogShown && listenedCloud->appDownloadFinished.load())
    {
        downloadAwaited = false;
        downloadFinished (*listenedCloud);
    }
}

//==============================================================================
AppUpdateChecker::Version AppUpdateChecker::parseVersion (const juce::String& text)
{
    const auto parts = juce::StringArray::fromTokens (text.trim(), ".", {});
    Version version {};
    for (int i = 0; i < 3 && i < parts.size(); ++i)
        version[(size_t) i] = parts[i].initialSectionContainingOnly ("0123456789").getIntValue();
    return version;
}

bool AppUpdateChecker::isNewer (const Version& latest, const Version& current)
{
    return latest > current; // lexicographic: major, then minor, then patch
}

void AppUpdateChecker::handleAppVersionCheckResult (const juce::String& latestVersion)
{
    checkTimeout.reset();
    const bool wasSilent = silentCheck;
    checkRunning = false;
    silentCheck = false;
    sendChangeMessage();

    // Only a lookup that was given up ends without a version.
    if (latestVersion.isEmpty())
    {
        if (! wasSilent)
            reportUnreachable();
    }
    else if (isNewer (parseVersion (latestVersion), parseVersion (currentVersion)))
    {
        simulatedImage = juce::File();
        showAlertWindow ("Tips", "There is a new available version. Do you want to update?", offerCode);
    }
    else if (! wasSilent)
    {
        showAlertWindow ("Tips", "your Voxmaranth is up to date", upToDateCode);
    }
}

void AppUpdateChecker::checkTimedOut()
{
    if (! checkRunning)
        return;
    if (auto* client = cloud())
        client->withdrawAction (ACTION_APP_VERSION_CHECK);
    const bool wasSilent = silentCheck;
    checkRunning = false;
    silentCheck = false;
    sendChangeMessage();
    if (! wasSilent)
        reportUnreachable();
}

void AppUpdateChecker::reportUnreachable()
{
    showAlertWindow ("Check for Updates", "Could not reach the update server. Please check your internet connection and try again.",
                     unreachableCode);
}

void AppUpdateChecker::reportNotConfigured()
{
    showAlertWindow ("Check for Updates", "No update server is configured for this copy of Voxmaranth.", unreachableCode);
}

//==============================================================================
void AppUpdateChecker::showAlertWindow (const juce::String& title, const juce::String& text, int code)
{
    MessageBoxRequest request;
    request.icon = MessageBoxIconType::InfoIcon;
    request.title = title;
    request.text = text;
    // Only the offer asks something; every other box just informs.
    request.buttons = code == offerCode ? juce::StringArray { "OK", "Cancel" } : juce::StringArray { "OK" };
    juce::WeakReference<AppUpdateChecker> weak (this);
    request.onResult = [weak, code] (int button)
    {
        if (auto* checker = weak.get(); checker != nullptr && button == 0 && code == offerCode)
            checker->takeOffer();
    };
    DialogSink::get().show (std::move (request));
}

void AppUpdateChecker::takeOffer()
{
    auto* client = cloud();
    if (client != nullptr && client->getCurrentAction() != ACTION_NONE)
        return;
    // A simulated update is already on disk: nothing to download.
    if (simulatedImage.existsAsFile())
    {
        installMacDiskImageAsync (simulatedImage);
        return;
    }
    if (client == nullptr)
        return;
    client->appProgress = 0.0;
    client->appDownloadFinished = false;
    client->appDownloadSucceeded = false;
    client->appDownloadCancel = false;
    downloadAwaited = true;
    client->setActionTypeAndInfo (ACTION_APP_DOWNLOAD, "zandorvik", "voxmaranth", "voxmaranth");
    downloadDialogShown = downloadDialog != nullptr && downloadDialog->showDialog();
}

void AppUpdateChecker::downloadFinished (KelvorinthCloud& client)
{
    // The client passes an image only after its size and checksum tests.
    if (! client.appDownloadSucceeded)
    {
        showAlertWindow ("Download Failed", "The update could not be downloaded or did not pass verification. Please try again.", downloadFailedCode);
        return;
    }
    const auto data = client.copyAppData();
    if (data.isEmpty())
        return;
    const auto name = PlainFileName::orFallback (client.copyResults().appFileName, "Voxmaranth.dmg");
    const auto folder = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("VoxmaranthUpdate");
    // The image is checked here and opened later: nobody else may change it in between.
    const auto image = PrivateFolder::make (folder) ? PlainFileName::writableChildOf (folder, name) : juce::File();

    // Written beside its place and renamed there only when complete.
    bool saved = image != juce::File();
    if (saved)
    {
        juce::TemporaryFile partial (image);
        {
            juce::FileOutputStream out (partial.getFile(), 16384);
            saved = out.openedOk() && out.write (data.getData(), data.getSize());
            out.flush();
            saved = saved && out.getStatus().wasOk();
        }
        saved = saved && partial.overwriteTargetFileWithTemporary();
    }
    if (! saved)
    {
        showAlertWindow ("Voxmaranth", "Could not save the downloaded update to disk. Please try again.", failureCode);
        return;
    }
    installMacDiskImageAsync (image);
}
