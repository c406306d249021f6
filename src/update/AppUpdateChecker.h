#pragma once

#include <array>

#include <juce_events/juce_events.h>

#include "core/CoreController.h"

#include "core/FileChooserSink.h"
#include "update/DiskImageInstallation.h"

class DelayedAction;
class DownloadProgressView;
class KelvorinthCloud;

/** Finds out whether a newer version of the application exists and offers it: when the user
    asks, and silently at most once a day. One shared instance, through
    juce::SharedResourcePointer<AppUpdateChecker>; message thread only. */
class AppUpdateChecker : public juce::ChangeBroadcaster,
                         private juce::ChangeListener
{
public:
    using Version = std::array<int, 3>;

    static constexpr int checkTimeoutMs = 60000;
    static constexpr juce::int64 autoCheckSpacingMs = 86400000;
    static constexpr int autoCheckWindowMs = 300000;
    /** The message code of a failed save or installation. */
    static constexpr int failureCode = 1027;
    /** The pause between a successful installation and the end of this application. */
    static constexpr int quitAfterInstallMs = 300;

    AppUpdateChecker();
    ~AppUpdateChecker() override;

    /** The user's check; turns a running automatic check into a user check. */
    void checkNow();
    /** Ends the running check with the latest version the cloud reported (empty: the lookup was
        given up, so the service could not be reached). */
    void handleAppVersionCheckResult (const juce::String& latestVersion);
    /** Shows a message with OK and Cancel; OK on an offer (code 1024) takes the update. */
    void showAlertWindow (const juce::String& title, const juce::String& text, int code);
    /** Installs a downloaded application image on a thread of its own where disk images can be
        installed; elsewhere offers to save the verified package where the user chooses. */
    void installMacDiskImageAsync (const juce::File& image);
    /** The installation's result, on the message thread. */
    void installationEnded (const DiskImageInstallation::Outcome& outcome);
    /** Copies the verified package to the chosen file (beside it, then renamed) and says where it is. */
    void placePackage (const juce::File& image, const juce::File& destination);

    /** Major, minor and patch from the leading digits of the first three dot-separated parts. */
    static Version parseVersion (const juce::String& text);
    static bool isNewer (const Version& latest, const Version& current);
    /** True when the last automatic check (ms since 1970, 0 for never) is a day or more ago. */
    static bool isAutoCheckDue (juce::int64 lastCheckMs, juce::int64 nowMs);

    /** A version check is under way. */
    bool checkRunning = false;
    /** The running check is the automatic one: no "up to date" and no time-out message. */
    bool silentCheck = false;

private:
    void scheduleAutoUpdateCheck();
    void startAutoCheck();
    void startCheck (bool silent);
    void checkTimedOut();
    /** Tells the user (code 1028) that the service could not be asked. */
    void reportUnreachable();
    /** Tells the user (code 1028) that this copy has no usable service address or credentials. */
    void reportNotConfigured();
    void takeOffer();
    /** Saves a verified download and hands it to the installer; reports a failed one. */
    void downloadFinished (KelvorinthCloud& client);
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
    KelvorinthCloud* cloud() const;
    void buildDownloadDialog();
    void savePackageWhereTheUserChooses (const juce::File& image);

    juce::WeakReference<CoreController> core;
    std::unique_ptr<DelayedAction> autoCheckTimer;
    std::unique_ptr<DelayedAction> checkTimeout;
    /** The image named by VOXMARANTH_SIMULATE_UPDATE_PATH once its offer was shown. */
    juce::File simulatedImage;
    KelvorinthCloud* listenedCloud = nullptr;
    /** An accepted offer's download runs; its end is announced by the cloud client. */
    bool downloadAwaited = false;
    /** The progress window; null in a program without a desktop. */
    std::unique_ptr<DownloadProgressView> downloadDialog;
    /** The progress window shows the running download and announces its end. */
    bool downloadDialogShown = false;
    std::unique_ptr<FileChooserSink::Dialog> packageChooser;

    JUCE_DECLARE_WEAK_REFERENCEABLE (AppUpdateChecker)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AppUpdateChecker)
};
