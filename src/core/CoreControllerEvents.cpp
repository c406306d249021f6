#include "core/CoreController.h"

#include <juce_cryptography/juce_cryptography.h>

#include "cloud/KelvorinthCloud.h"
#include "core/DialogSink.h"
#include "core/UARTMonitor.h"
#include "devices/UserSettings.h"
#include "platform/MidiPortSystem.h"
#include "update/UpdateController.h"

namespace
{
const juce::String kem27Tag ("Kem 27");
const juce::StringArray databaseModels { "QV-Lo 27 Desktop", "QV-Lo 27", "Kem 27" };

/** The stored text of a per-model record; "no value" counts as empty. */
juce::String storedRecord (CoreController& core, const juce::String& cloudModel, const juce::String& suffix)
{
    return UserSettings (core.appProperties).getStringOrEmpty (cloudModel + suffix);
}

/** The listed checksum, when it is an MD5 digest, must match the file; other forms cannot be checked. */
bool databaseChecksumMatches (const juce::File& file, const juce::String& listedChecksum)
{
    const auto checksum = listedChecksum.trim().toLowerCase();
    if (checksum.length() != 32 || ! checksum.containsOnly ("0123456789abcdef"))
        return true;
    return file.existsAsFile() && juce::MD5 (file).toHexString() == checksum;
}

bool convertDatabase (CoreController& core, const juce::String& path, const juce::String& listedChecksum)
{
    if (! juce::File::isAbsolutePath (path) || ! databaseChecksumMatches (juce::File (path), listedChecksum))
        return false;
    return core.currentDeviceName.contains (kem27Tag) ? core.parseDatabaseKEM27 (path)
                                                      : core.parseDatabaseQVLO (path);
}

void storeDatabaseRecords (CoreController& core, const juce::String& cloudModel, const juce::String& name,
                           const juce::String& path, const juce::String& checksum)
{
    const auto oneWrite = UserSettings (core.appProperties).batch();
    core.saveStringToAppProperties (cloudModel + "_database", name);
    core.saveStringToAppProperties (cloudModel + "_databaseFilePath", path);
    core.saveStringToAppProperties (cloudModel + "_databaseChecksum", checksum);
}

bool isFirmwareCurrent (const UpdateController& update)
{
    return update.currentVersionKnown && update.latestVersionKnown && ! update.IsNeedToUpdateFW();
}

void queueDatabaseLookup (CoreController& core)
{
    core.databaseCheckQueued = true;
    core.cloudClient->addNewTask (ACTION_DATABASE_LOOKUP);
}

//==============================================================================
void takeDownloadIndicator (CoreController& core, KelvorinthCloud& cloud)
{
    const bool running = cloud.databaseDownloadRunning;
    if (running == core.databaseDownloadRunning)
        return;
    core.databaseDownloadRunning = running;
    core.busyProgress = running ? 1.1 : 0.0;
    core.busyText = running ? "Downloading database..." : juce::String();
    core.sendChangeMessage();
}

void takeLatestFirmware (CoreController& core, KelvorinthCloud& cloud, const KelvorinthCloud::Results& results)
{
    if (! (cloud.loggedIn && cloud.latestFirmwareKnown))
        return;
    auto* update = core.updateController.get();
    if (update == nullptr)
        return;
    update->setFirmwareLatestVersionCode (results.latestFirmwareVersion);
    if (! core.databaseCheckQueued && isFirmwareCurrent (*update))
        queueDatabaseLookup (core);
}

void takeDownloadedFirmware (CoreController& core, KelvorinthCloud& cloud)
{
    if (! cloud.loggedIn || ! cloud.firmwareDownloadDone)
        return;
    auto items = cloud.takeFirmwareItems();
    if (core.updateController != nullptr)
        core.updateController->setFirmwareDatas (items);
}

void takeDatabaseLookup (CoreController& core, KelvorinthCloud& cloud, const KelvorinthCloud::Results& results)
{
    if (! cloud.loggedIn || ! cloud.databaseLookupDone || cloud.databaseDownloadDone)
        return;

    const auto deviceName = core.currentDeviceName;
    const auto cloudModel = core.getDeviceByName (deviceName).cloudmodel;
    if (results.latestDatabaseName.isEmpty() || ! databaseModels.contains (deviceName))
        return;

    // A listing whose database already failed to convert is not fetched again until it changes.
    const CoreController::FailedDatabase listing { cloudModel, results.latestDatabaseName, results.latestDatabaseChecksum };
    auto& failed = core.failedDatabase;
    if (failed.cloudModel == listing.cloudModel && failed.name == listing.name && failed.checksum == listing.checksum)
        return;
    failed = {};

    const auto storedName = UserSettings (core.appProperties).getString (cloudModel + "_database");
    const auto storedChecksum = storedRecord (core, cloudModel, "_databaseChecksum");
    const bool checksumChanged = listing.checksum.isNotEmpty() && listing.checksum != storedChecksum;
    const bool databaseChanged = storedName != listing.name;
    const auto path = storedRecord (core, cloudModel, "_databaseFilePath");
    if (checksumChanged || databaseChanged || path.isEmpty() || ! juce::File::isAbsolutePath (path)
        || ! juce::File (path).existsAsFile())
    {
        cloud.addNewTask (ACTION_DATABASE_DOWNLOAD);
        return;
    }

    if (core.areDatabaseCsvArtifactsPresent (cloudModel, deviceName.contains (kem27Tag)))
        return;

    if (convertDatabase (core, path, storedChecksum))
    {
        core.notifyDatabaseUpdatedAndReconnect();
        return;
    }
    storeDatabaseRecords (core, cloudModel, {}, {}, {});
    cloud.addNewTask (ACTION_DATABASE_DOWNLOAD);
}

void takeDownloadedDatabase (CoreController& core, KelvorinthCloud& cloud, const KelvorinthCloud::Results& results)
{
    if (! cloud.databaseDownloadDone.exchange (false))
        return;

    const auto cloudModel = core.getDeviceByName (core.currentDeviceName).cloudmodel;
    const auto& path = results.downloadedDatabasePath;
    if (convertDatabase (core, path, results.latestDatabaseChecksum))
    {
        core.failedDatabase = {};
        storeDatabaseRecords (core, cloudModel, results.latestDatabaseName, path, results.latestDatabaseChecksum);
        core.notifyDatabaseUpdatedAndReconnect();
        return;
    }
    core.failedDatabase = { cloudModel, results.latestDatabaseName, results.latestDatabaseChecksum };
}

void takeCloudResults (CoreController& core, KelvorinthCloud& cloud)
{
    takeDownloadIndicator (core, cloud);
    const auto results = cloud.copyResults();
    takeLatestFirmware (core, cloud, results);
    takeDownloadedFirmware (core, cloud);
    takeDatabaseLookup (core, cloud, results);
    takeDownloadedDatabase (core, cloud, results);
}

//==============================================================================
/** Whether a port carries the device's name or one of its aliases. */
bool namesDevice (const juce::String& portName, const juce::String& deviceName, const Zandorvik::Device& device)
{
    return portName == deviceName || device.aliasname.contains (portName);
}

/** The last port named after the device or one of its aliases; empty when there is none. */
juce::MidiDeviceInfo lastPortOf (const juce::Array<juce::MidiDeviceInfo>& ports, const juce::String& deviceName,
                                 const Zandorvik::Device& device)
{
    juce::MidiDeviceInfo chosen;
    for (auto& port : ports)
        if (namesDevice (port.name, deviceName, device))
            chosen = port;
    return chosen;
}

/** A rebooted instrument is back during an update: the update goes on over its new ports. */
void reopenPortsForUpdate (CoreController& core, UpdateController& update)
{
    if (update.rebootPending)
        return; // it disconnects by itself
    core.stopTimer();

    auto& ports = MidiPortSystem::get();
    if (ports.getAvailableInputs().isEmpty())
    {
        core.startTimer (core.pollIntervalMs);
        return;
    }

    const auto device = core.getDeviceByName (core.currentDeviceName);
    const auto output = lastPortOf (core.getCurrentOutputDevice(), core.currentDeviceName, device);
    const auto inputs = core.getCurrentInputDevice();
    const auto input = inputs[ports.findInputFor (output, inputs, [&] (const juce::String& name)
    {
        return namesDevice (name, core.currentDeviceName, device);
    })];
    if (output.name != input.name)
    {
        core.startTimer (core.pollIntervalMs);
        return;
    }

    if (core.midiInput != nullptr)
        core.midiInput->stop();
    core.midiInput = ports.openInput (input.identifier, core);
    if (core.midiInput != nullptr)
        core.midiInput->start();
    core.midiOutput = ports.openOutput (output.identifier);
    core.refreshMacDirectSendEndpoint (output.identifier);

    if (core.midiInput != nullptr && core.midiOutput != nullptr)
    {
        update.updateState = 0;
        update.startUpdate();
    }
    core.startTimer (core.pollIntervalMs);
}

void takePortChange (CoreController& core)
{
    if (auto* update = core.updateController.get(); update != nullptr && update->updating)
    {
        reopenPortsForUpdate (core, *update);
        return;
    }

    if (MidiPortSystem::get().getAvailableInputs().isEmpty())
    {
        const bool wasOpen = core.midiOutput != nullptr || core.midiInput != nullptr;
        if (core.midiOutput != nullptr)
        {
            core.midiOutput.reset();
            core.directSendEndpoint = 0;
        }
        if (core.midiInput != nullptr)
        {
            core.midiInput->stop();
            core.midiInput.reset();
        }
        core.currentMode = 255;
        // Nothing queued for the instrument that went away may reach the next one.
        if (wasOpen)
            core.forgetInstrumentTraffic();
    }
    core.sendChangeMessage();
}

/** A serial connection whose device the monitor no longer lists. */
bool isSerialInstrumentGone (const CoreController& core, const juce::Array<VMUARTDevices>& detected)
{
    if (core.serialPortPath.isEmpty())
        return false;
    for (auto& device : detected)
        if (device.path == core.serialPortPath)
            return false;
    return true;
}

void takeSerialDevices (CoreController& core)
{
    if (core.demoMode || core.uartMonitor == nullptr)
        return;

    if (isSerialInstrumentGone (core, core.uartMonitor->getDetectedDevices()))
    {
        // Pages hold plain pointers to the controllers: the window leaves them first.
        if (core.onReturnToWelcome)
            core.onReturnToWelcome();
        core.serialPortPath.clear();
        core.currentMode = 255;
        if (auto* update = core.updateController.get())
            if (auto* serial = update->communicator.get())
                serial->io_stop();
        core.clearFunctionFlags();
        core.resetControllers();
    }
    core.sendChangeMessage();
}
} // namespace

//==============================================================================
void CoreController::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (source == nullptr)
        return;
    if (source == this)
        takePortChange (*this);
    else if (source == uartMonitor.get())
        takeSerialDevices (*this);
    else if (source == cloudClient.get())
        takeCloudResults (*this, *cloudClient);
}

void CoreController::checkDatabaseVersionIfFirmwareUpToDate()
{
    if (databaseCheckQueued || updateController == nullptr || cloudClient == nullptr)
        return;
    if (! isFirmwareCurrent (*updateController))
        return;
    queueDatabaseLookup (*this);
}

void CoreController::notifyDatabaseUpdatedAndReconnect()
{
    MessageBoxRequest request;
    request.icon = MessageBoxIconType::InfoIcon;
    request.title = "Database Updated";
    request.text = "The device database has been updated. Please reconnect your device.";
    request.buttons = { "OK" };
    juce::WeakReference<CoreController> weakCore (this);
    request.onResult = [weakCore] (int)
    {
        if (auto* core = weakCore.get())
        {
            core->disconnectMidiDevices (false);
            core->reconnectPending = true;
            core->sendChangeMessage();
        }
    };
    DialogSink::get().show (std::move (request));
}
