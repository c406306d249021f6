#pragma once

#include <array>

#include <juce_events/juce_events.h>

#include "cloud/FirmwareItem.h"
#include "devices/Function.h"
#include "update/DelayedAction.h"
#include "update/SerialPortCommunicator.h"

/** The connected instrument's firmware version against the latest known one, and the firmware
    update. Created for the model's "Update" function; the core feeds it the instrument's replies,
    the latest version and the firmware images. */
class UpdateController : public juce::ChangeBroadcaster,
                         public juce::ChangeListener,
                         public juce::Timer
{
public:
    /** major, minor, patch */
    using Version = std::array<int, 3>;

    explicit UpdateController (Zandorvik::Function& function);
    ~UpdateController() override;

    /** Sends the version query that fits the connected model (packet 08, or the protocol-0 text
        query); other types get none. Uses no member, so it serves models without this controller. */
    static void queryFirmwareVersion();
    /** The operation-mode query (packet 02), for type-0 models only. */
    void queryDeviceMode();
    /** Asks for the operation mode after connecting, and twice more one second apart until a mode reply came. */
    void startConnectModeProbe();

    void setFirmwareVersionCode (int tag, int majorNumber, int minorNumber, int patchNumber);
    /** Takes the first three runs of digits as the latest major, minor and patch. */
    void setFirmwareLatestVersionCode (juce::String version);
    /** Both versions known, the latest not 0.0.0 and greater than the instrument's. */
    bool IsNeedToUpdateFW() const;
    /** "Unknown", or major.minor.patch of the instrument. */
    juce::String getFirmwareVersionString() const;

    /** Keeps the images of the coming update; ignored while an update runs. */
    void setFirmwareDatas (juce::Array<FirmwareItem> items);
    /** Advances the update by one step. */
    void startUpdate();

    void receivedACK (int chip, int status);
    /** Reacts to the core's new currentMode. */
    void currentModeChanged();
    void lumoR_ReceivedUpdateReply (int chip, int status, int);

    void changeListenerCallback (juce::ChangeBroadcaster*) override {}
    void timerCallback() override;

    //==============================================================================
    /** 0 idle, 1 mode probe, 2 waiting for the instrument, 3 sending, 4 failed, 5 finished. */
    int updateState = 0;
    int timeInterval = 100;
    int ackTimeout = 500;
    int postUpdateCountdown = 10;
    juce::Array<FirmwareItem> firmwareItems;
    bool firmwareReady = false;
    std::unique_ptr<DelayedAction> rebootAction;
    std::unique_ptr<DelayedAction> modeWatchdog;
    int modeQueryCount = 0;
    int staleModeReplies = 0;
    double rebootTime = 0.0;
    std::unique_ptr<DelayedAction> connectProbe;
    bool modeReplySeen = false;
    int connectProbeCount = 0;
    int rejectCount = 0;
    bool updateModeRequested = false;
    int portSearchCount = 0;
    int versionTag = 0;
    bool currentVersionKnown = false;
    bool latestVersionKnown = false;
    bool outdated = false;
    bool awaitingVersionAfterUpdate = false;
    Version currentVersion {};
    Version latestVersion {};
    /** An update runs. */
    bool updating = false;
    /** A reboot or update-mode request was sent and its own delayed disconnect is pending. */
    bool rebootPending = false;
    int packetIndex = 0;
    /** The SysEx messages of the image, F0 to F7 each. */
    juce::Array<juce::MemoryBlock> packets;
    int dfuAckCount = 0;
    int resendCount = 0;
    float progress = 0.01f;
    /** The serial bootloader client; null for SysEx instruments and before a serial port is known. */
    std::unique_ptr<SerialPortCommunicator> communicator;
    juce::uint64 QSPIAddress = 0x90040000;
    juce::uint64 INTAddress = 0x24000000;
    int deviceRebootWait = 0;

private:
    void sendModeQuery();
    void continueConnectProbe();
    void readConfiguration();
    void refreshOutdated (bool allowed, bool& changed);

    Zandorvik::Function& function;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (UpdateController)
};
