#pragma once

#include <array>

#include <juce_events/juce_events.h>

#include "cloud/FirmwareItem.h"
#include "core/SchedulerTimer.h"
#include "devices/Function.h"
#include "update/DelayedAction.h"
#include "update/SerialPortCommunicator.h"

namespace Zandorvik
{
struct Device;
}

/** The connected instrument's firmware version against the latest known one, and the firmware
    update. Created for the model's "Update" function; the core feeds it the instrument's replies,
    the latest version and the firmware images.

    Three transports: SysEx packets acknowledged one by one (after rebooting the instrument into
    its update mode), the fixed messages of the protocol-0 model, and the STM32 serial bootloader
    of the models of type 1 and 2 (SerialPortCommunicator). Message thread only.
*/
class UpdateController : public juce::ChangeBroadcaster,
                         public juce::ChangeListener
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

    /** Keeps the images of the coming update; ignored while an update runs. Images that are not
        intact, or whose packets are not frames of the connected model, are refused as a whole,
        and so is an empty list: firmwareUnavailable tells the page. */
    void setFirmwareDatas (juce::Array<FirmwareItem> items);
    /** Advances the update by one step. */
    void startUpdate();

    void receivedACK (int chip, int status);
    /** Reacts to the core's new currentMode. */
    void currentModeChanged();
    void lumoR_ReceivedUpdateReply (int chip, int status, int);

    void changeListenerCallback (juce::ChangeBroadcaster*) override {}
    /** The own timer: the pause after an accepted packet, the acknowledgement time-out and the
        serial port search. */
    void timerCallback();

    /** The serial bootloader's job from the images: QSPI first, internal flash second. */
    SettingItem buildSerialSettingItem() const;

    // Steps of the update, called by the ones above.
    void rebootAndEnterToDFU();
    void sendFirmwareData();
    void armModeWatchdog();
    void updateFinished (bool queryVersion);

    //==============================================================================
    /** 0 idle, 1 mode probe, 2 waiting for the instrument, 3 sending, 4 failed, 5 finished. */
    int updateState = 0;
    int timeInterval = 100;
    int ackTimeout = 500;
    int postUpdateCountdown = 10;
    juce::Array<FirmwareItem> firmwareItems;
    bool firmwareReady = false;
    /** The last images offered could not be used (none, damaged, or not for this model). */
    bool firmwareUnavailable = false;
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
    /** The packet last sent has not been acknowledged yet. */
    bool awaitingAck = false;
    int dfuAckCount = 0;
    int resendCount = 0;
    float progress = 0.01f;
    /** The serial bootloader client; null for SysEx instruments and before a serial port is known. */
    std::unique_ptr<SerialPortCommunicator> communicator;
    juce::uint64 QSPIAddress = 0x90040000;
    juce::uint64 INTAddress = 0x24000000;
    int deviceRebootWait = 0;

    /** Packets sent again or requests answered before an update fails; a fifth fails it. */
    static constexpr int maxResends = 4;
    /** The longest wait for the instrument: after the reboot request, and during the pause after the first packet. */
    static constexpr int deviceWaitLimitMs = 60000;
    /** The acknowledgement wait when the registry switches the time-out off. */
    static constexpr int silentAckLimitMs = 10000;

private:
    void sendModeQuery();
    void continueConnectProbe();
    void readConfiguration();
    void refreshOutdated (bool allowed, bool& changed);

    void advanceSysexUpdate();
    void advanceProtocol0Update();
    void beginProbe();
    void retryAfterFailure();
    void beginSending (int staleReplies);
    void modeWatchdogFired();
    void resendAfterTimeout();
    void countDownRebootWait();
    void fail();
    void finishAndDisconnect();

    void searchSerialPort (const Zandorvik::Device& device);
    void startSerialTransfer (const Zandorvik::Device& device);
    void serialTransferFailed();

    bool portsOpen() const;
    double now() const;

    Zandorvik::Function& function;
    SchedulerTimer ownTimer { [this] { timerCallback(); } };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (UpdateController)
};
