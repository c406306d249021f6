/*
 * Follows the device's firmware version and runs updates, either as SysEx packets over MIDI or as
 * a serial transfer given to SerialPortCommunicator. updateState is shared by the routes: 0 idle,
 * 1 asking for the mode, 2 waiting for a reboot or a port, 3 sending, 4 failed, 5 all sent.
 * startUpdate() is both the entry and the single step, so timer ticks, mode changes and replies
 * call it again to move on. setFirmwareDatas() has to accept an image first. Listeners learn of
 * changes through change messages, and the state is handled on the message thread.
 */
#include "update/UpdateController.h"

#include <algorithm>

#include "core/CoreController.h"
#include "core/Scheduler.h"
#include "core/UARTMonitor.h"
#include "devices/ToolSysex.h"
#include "update/FirmwareImage.h"

namespace
{
constexpr int connectProbeIntervalMs = 1000;
constexpr int connectProbeRepeats = 2;
constexpr int modeWatchdogMs = 1000;
constexpr int modeQueryLimit = 15;
constexpr int rebootDisconnectMs = 8000;
constexpr int protocol0RequestDisconnectMs = 5000;
constexpr int protocol0FirstPacketMs = 2000;
constexpr int portSearchTickMs = 500;
constexpr int portSearchLimit = 38;
constexpr int rejectionLimit = 2;

Zandorvik::Device currentDevice()
{
    auto* core = CoreController::getInstance();
    return core->getDeviceByName (core->currentDeviceName);
}

void send (const juce::MidiMessage& message)
{
    CoreController::getInstance()->sendMidiMessageNow (message);
}

void send (const juce::MemoryBlock& packet)
{
    send (juce::MidiMessage (packet.getData(), (int) packet.getSize()));
}

juce::MidiMessage valueLessMessage (const Zandorvik::Device& device, int packet)
{
    using namespace Zandorvik::Tool;
    return buildSysexMessage_PKTWithNoValue (device.protocol, modelByte (device, 0), modelByte (device, 1),
                                             modelByte (device, 2), packet);
}

bool isSerialModel (const Zandorvik::Device& device)
{
    return device.type == 1 || device.type == 2;
}

bool inUpdateMode()
{
    return CoreController::getInstance()->currentMode == CoreController::bootloaderMode;
}

/** A first packet after which these models erase their flash: they answer it with two
    acknowledgements, or a mode reply and one, before they take the next. */
bool startsFlashErase (const juce::MemoryBlock& packet)
{
    const auto* b = static_cast<const juce::uint8*> (packet.getData());
    // The size test guards the indexing, of which b[8] is the highest.
    return packet.getSize() >= 10 && b[5] == 0x01 && (b[6] == 0x21 || b[6] == 0x3A || b[6] == 0x3E) && b[8] == 0x0A;
}
} // namespace

UpdateController::UpdateController (Zandorvik::Function& f) : function (f)
{
    readConfiguration();

    auto* core = CoreController::getInstance();
    // Without a known port path no communicator is made here; for type 2, searchSerialPort() makes
    // it once the port is found.
    if (core->serialPortPath.isNotEmpty() && isSerialModel (currentDevice()))
        communicator = std::make_unique<SerialPortCommunicator> (core->serialPortPath);
}

UpdateController::~UpdateController()
{
    if (communicator != nullptr)
    {
        // Signalled before the stop, so that run() does not enter the context again after an
        // exception. The wait has no limit, as the thread uses the communicator that is destroyed
        // next.
        communicator->signalThreadShouldExit();
        communicator->io_stop();
        while (communicator->isThreadRunning())
            juce::Thread::sleep (2);
    }
}

// A key missing from the function's properties leaves the member at its default.
void UpdateController::readConfiguration()
{
    auto text = [this] (const char* key) { return function.properties[key].toString(); };
    auto has = [this] (const char* key) { return function.properties.contains (key); };

    // The prefix is removed before parsing, so "0x90040000" is read as the hexadecimal digits
    // 90040000.
    if (has ("QSPIAddress"))
        QSPIAddress = (juce::uint64) text ("QSPIAddress").replace ("0x", {}).getHexValue64();
    if (has ("INTAddress"))
        INTAddress = (juce::uint64) text ("INTAddress").replace ("0x", {}).getHexValue64();
    if (has ("timeInterval"))
        timeInterval = text ("timeInterval").getIntValue();
    if (has ("ackTimeout"))
        ackTimeout = text ("ackTimeout").getIntValue();
    // Zero, a negative number or text without a number keeps the default countdown.
    if (has ("postUpdateCountdown") && text ("postUpdateCountdown").getIntValue() > 0)
        postUpdateCountdown = text ("postUpdateCountdown").getIntValue();
}

// The form of the query depends on protocol first and type second; a type 1 device with a protocol
// other than 0 is sent nothing.
void UpdateController::queryFirmwareVersion()
{
    const auto device = currentDevice();
    if (device.protocol == 0)
    {
        send (Zandorvik::Tool::buildSysexMessage_NoPKTAndDeviceID (0x00, 0x7F, 0x70, { 0x00, 0x00, 0x00, 0x02, 0x31 }));
    }
    else if (device.type == 2)
    {
        send (valueLessMessage (device, 0x08));
    }
    else if (device.type == 0)
    {
        using namespace Zandorvik::Tool;
        send (buildSysexMessage_PKT (device.protocol, modelByte (device, 0), modelByte (device, 1),
                                     modelByte (device, 2), { 0x00 }, 0x08));
    }
}

void UpdateController::sendModeQuery()
{
    send (valueLessMessage (currentDevice(), 0x02));
}

void UpdateController::queryDeviceMode()
{
    JUCE_ASSERT_MESSAGE_THREAD
    if (currentDevice().type == 0)
        sendModeQuery();
}

void UpdateController::startConnectModeProbe()
{
    JUCE_ASSERT_MESSAGE_THREAD
    modeReplySeen = false;
    // The count and modeReplySeen are reset before the query, because currentModeChanged() sets
    // the flag when the answer comes.
    connectProbeCount = 0;
    sendModeQuery();
    connectProbe = std::make_unique<DelayedAction> (connectProbeIntervalMs, [this] { continueConnectProbe(); });
}

void UpdateController::continueConnectProbe()
{
    if (modeReplySeen || updating)
        return;
    // Counts 0 and 1 ask again and 2 stops, so an unanswered probe sends three queries with the
    // first one.
    if (connectProbeCount++ >= connectProbeRepeats)
        return;
    sendModeQuery();
    // This replaces the action whose callback is running, which works because DelayedAction moves
    // the function out before calling it.
    connectProbe = std::make_unique<DelayedAction> (connectProbeIntervalMs, [this] { continueConnectProbe(); });
}

// Leaves the verdict as it was during an update and in bootloader mode. changed is only ever
// raised here, so a change the caller has already found is not lost.
void UpdateController::refreshOutdated (bool allowed, bool& changed)
{
    if (! allowed || updating || CoreController::getInstance()->currentMode == CoreController::bootloaderMode)
        return;
    const bool verdict = IsNeedToUpdateFW();
    changed = changed || verdict != outdated;
    outdated = verdict;
}

void UpdateController::setFirmwareVersionCode (int tag, int majorNumber, int minorNumber, int patchNumber)
{
    JUCE_ASSERT_MESSAGE_THREAD
    const Version reported { majorNumber, minorNumber, patchNumber };
    bool changed = ! currentVersionKnown || tag != versionTag || reported != currentVersion;

    versionTag = tag;
    currentVersion = reported;
    currentVersionKnown = true;
    // The device has reported again, so a later answer about the latest version may be compared
    // with this one.
    awaitingVersionAfterUpdate = false;
    refreshOutdated (latestVersionKnown, changed);

    if (changed)
        sendChangeMessage();
}

void UpdateController::setFirmwareLatestVersionCode (juce::String version)
{
    JUCE_ASSERT_MESSAGE_THREAD
    juce::Array<int> numbers;
    // Collects each run of digits and skips everything between them: "V1.12.3" gives 1, 12 and 3.
    // Numbers after the third are ignored.
    for (auto p = version.getCharPointer(); ! p.isEmpty();)
    {
        if (! p.isDigit())
        {
            ++p;
            continue;
        }
        int value = 0;
        for (; p.isDigit(); ++p)
            value = value * 10 + (int) (*p - '0');
        numbers.add (value);
    }

    // Too few numbers make the latest version unknown, and listeners hear of it only if something
    // was known before.
    if (numbers.size() < 3)
    {
        const bool changed = latestVersionKnown || latestVersion != Version {};
        latestVersion = {};
        latestVersionKnown = false;
        if (changed)
            sendChangeMessage();
        return;
    }

    const Version latest { numbers[0], numbers[1], numbers[2] };
    const bool wasKnown = latestVersionKnown;
    bool changed = latest != latestVersion;
    latestVersion = latest;
    // A latest version of 0.0.0 counts as unknown.
    latestVersionKnown = latest != Version {};
    changed = changed || wasKnown != latestVersionKnown;
    // After an update the stored current version is the old one, so no verdict is made until the
    // device has reported again.
    refreshOutdated (latestVersionKnown && currentVersionKnown && ! awaitingVersionAfterUpdate, changed);

    if (changed)
        sendChangeMessage();
}

bool UpdateController::IsNeedToUpdateFW() const
{
    JUCE_ASSERT_MESSAGE_THREAD
    return currentVersionKnown && latestVersionKnown && latestVersion != Version {} && latestVersion > currentVersion;
}

juce::String UpdateController::getFirmwareVersionString() const
{
    JUCE_ASSERT_MESSAGE_THREAD
    if (! currentVersionKnown)
        return "Unknown";
    return juce::String (currentVersion[0]) + "." + juce::String (currentVersion[1]) + "." + juce::String (currentVersion[2]);
}

void UpdateController::setFirmwareDatas (juce::Array<FirmwareItem> items)
{
    JUCE_ASSERT_MESSAGE_THREAD
    if (updating)
        return;

    const auto device = currentDevice();
    // all_of accepts an empty list, so that case is tested separately.
    const bool intact = ! items.isEmpty() && std::all_of (items.begin(), items.end(), FirmwareImage::isIntact);
    // Only the first item is cut into packets; the serial models send their images whole through
    // the communicator.
    const auto cut = intact && ! isSerialModel (device) ? FirmwareImage::cutIntoPackets (items.getReference (0).data)
                                                        : juce::Array<juce::MemoryBlock>();
    const bool usable = intact && (isSerialModel (device) || FirmwareImage::packetsFitModel (cut, device));

    firmwareUnavailable = ! usable;
    // An unusable set raises firmwareUnavailable but leaves firmware accepted earlier in place.
    if (usable)
    {
        firmwareItems = items;
        firmwareReady = true;
        packetIndex = 0;
        packets = cut;
        if (communicator != nullptr)
            communicator->setSettingItem (buildSerialSettingItem());
    }
    sendChangeMessage();
}

// The order of the items decides their place: a single item is the internal-flash image, while of
// two the first is the QSPI image and the second the internal one.
SettingItem UpdateController::buildSerialSettingItem() const
{
    SettingItem job;
    job.qspiBase = QSPIAddress;
    job.intBase = INTAddress;
    if (firmwareItems.size() == 1)
    {
        job.intImage = firmwareItems.getReference (0).data;
        job.hasQspi = false;
    }
    else if (firmwareItems.size() >= 2)
    {
        job.qspiImage = firmwareItems.getReference (0).data;
        job.intImage = firmwareItems.getReference (1).data;
    }
    return job;
}

//==============================================================================
void UpdateController::startUpdate()
{
    JUCE_ASSERT_MESSAGE_THREAD
    const auto device = currentDevice();
    // A type 2 device without a communicator first looks for its port. searchSerialPort() then
    // calls back into this method, which takes this first branch.
    if (isSerialModel (device) && communicator != nullptr)
        startSerialTransfer (device);
    else if (device.type == 2)
    {
        if (firmwareReady)
            searchSerialPort (device);
    }
    else if (device.type == 1)
    {
        // Its image is for the serial bootloader and cannot go out as SysEx packets.
        if (firmwareReady)
            fail();
    }
    else if (packets.isEmpty())
        return; // nothing to send
    else if (device.protocol == 0)
        advanceProtocol0Update();
    else
        advanceSysexUpdate();
}

bool UpdateController::portsOpen() const
{
    auto* core = CoreController::getInstance();
    return core->midiInput != nullptr && core->midiOutput != nullptr;
}

double UpdateController::now() const
{
    return Scheduler::get().getMillisecondCounter();
}

// Takes one step and returns; the next comes from the timer, a mode change or a reply. State 2
// asks for the mode again at each step, because the device may have come back from its reboot
// since.
void UpdateController::advanceSysexUpdate()
{
    updating = true;
    switch (updateState)
    {
        case 0: beginProbe(); break;
        case 1:
            if (inUpdateMode())
            {
                // Each repeated query may still be answered after sending has begun. After two
                // repeats three queries are out, the reply at hand settles one, and
                // currentModeChanged() has to skip the other two.
                beginSending (modeQueryCount);
            }
            else
            {
                updateState = 2;
                rebootAndEnterToDFU();
            }
            break;
        case 2:
            sendModeQuery();
            if (inUpdateMode())
                beginSending (modeQueryCount + 1);
            break;
        case 3:
            // While the device is busy with the first packet, a step must not send the next one.
            if (deviceRebootWait < 1)
                sendFirmwareData();
            break;
        case 4: retryAfterFailure(); break;
        case 5: finishAndDisconnect(); break;
        default: break;
    }
}

void UpdateController::beginProbe()
{
    dfuAckCount = 0;
    updateState = 1;
    modeQueryCount = 0;
    staleModeReplies = 0;
    sendModeQuery();
    armModeWatchdog();
    sendChangeMessage();
}

// Starts again from the first packet. With both ports open the device is asked for its mode;
// otherwise state 2 waits for it to return.
void UpdateController::retryAfterFailure()
{
    packetIndex = 0;
    resendCount = 0;
    progress = 0.0f;
    modeQueryCount = 0;
    staleModeReplies = 0;
    dfuAckCount = 0;
    if (portsOpen())
    {
        updateState = 1;
        sendModeQuery();
        armModeWatchdog();
    }
    else
    {
        updateState = 2;
        // The wait limit counts from this retry, not from an earlier reboot.
        rebootTime = now();
        armModeWatchdog();
    }
    sendChangeMessage();
}

void UpdateController::beginSending (int staleReplies)
{
    staleModeReplies = staleReplies;
    packetIndex = 0;
    resendCount = 0;
    progress = 0.0f;
    rejectCount = 0;
    deviceRebootWait = 0;
    // Set before the first packet, since sendFirmwareData() looks for lost ports only in state 3.
    updateState = 3;
    sendFirmwareData();
}

void UpdateController::finishAndDisconnect()
{
    // No version query here, because the MIDI devices are disconnected right after.
    updateFinished (false);
    auto* core = CoreController::getInstance();
    core->disconnectMidiDevices();
    core->reconnectWaitSeconds = postUpdateCountdown;
    core->updateRebootPending = true;
}

void UpdateController::advanceProtocol0Update()
{
    updating = true;
    switch (updateState)
    {
        case 0:
        case 1:
        case 4:
            packetIndex = 0;
            resendCount = 0;
            progress = 0.0f;
            // The request goes out once. If a later pass finds the flag still set, or the device
            // is already in update mode, sending starts after the first-packet delay.
            if (! updateModeRequested && ! inUpdateMode())
            {
                updateModeRequested = true;
                updateState = 2;
                send (Zandorvik::Tool::buildSysexMessage_NoPKTAndDeviceID (0x00, 0x7F, 0x7E, { 0x5A, 0x01, 0x00 }));
                rebootPending = true;
                rebootTime = now();
                armModeWatchdog();
                rebootAction = std::make_unique<DelayedAction> (protocol0RequestDisconnectMs, [this]
                {
                    rebootPending = false;
                    if (updateState == 2)
                        CoreController::getInstance()->disconnectMidiDevices();
                });
            }
            else
            {
                updateModeRequested = true;
                updateState = 3;
                // With no acknowledgement pending, the timer sends the first packet instead of
                // counting a resend.
                awaitingAck = false;
                ownTimer.start (protocol0FirstPacketMs);
            }
            sendChangeMessage();
            break;
        case 3: sendFirmwareData(); break;
        case 5:
            updateModeRequested = false;
            finishAndDisconnect();
            break;
        default: break;
    }
}

void UpdateController::rebootAndEnterToDFU()
{
    using namespace Zandorvik::Tool;
    const auto device = currentDevice();
    send (buildSysexMessage_PKT (device.protocol, modelByte (device, 0), modelByte (device, 1), modelByte (device, 2),
                                 { 0x30 }, 0x03));
    rebootTime = now();
    armModeWatchdog();
    rebootPending = true;
    rebootAction = std::make_unique<DelayedAction> (rebootDisconnectMs, [this]
    {
        rebootPending = false;
        // Once the state has moved on, the connection is in use again or the update has ended, so
        // it is left alone.
        if (updateState == 2)
            CoreController::getInstance()->disconnectMidiDevices();
    });
    sendChangeMessage();
}

void UpdateController::armModeWatchdog()
{
    // Assigning a new action cancels the pending one, so each call starts the wait afresh.
    modeWatchdog = std::make_unique<DelayedAction> (modeWatchdogMs, [this] { modeWatchdogFired(); });
}

void UpdateController::modeWatchdogFired()
{
    if (! updating)
        return;
    // rebootTime is set again when a new wait begins, for example at a reboot request, a lost port
    // or the erasing packet.
    const bool waitedTooLong = now() - rebootTime > deviceWaitLimitMs;
    if (updateState == 1)
    {
        // Counts 0 to 14 ask again, and the sixteenth firing fails, about 16 s after the probe
        // began.
        if (modeQueryCount++ >= modeQueryLimit)
            return fail();
        sendModeQuery();
        armModeWatchdog();
    }
    else if (updateState == 2 || (updateState == 3 && deviceRebootWait > 0))
    {
        // Waiting for the instrument: its reboot, or its erase after the first packet.
        if (waitedTooLong)
            return fail();
        armModeWatchdog();
    }
}

// Ends the attempt but keeps the packets and the firmware, so the next startUpdate() on the SysEx
// routes can retry from state 4 without a new download.
void UpdateController::fail()
{
    ownTimer.stop();
    modeWatchdog.reset();
    rebootAction.reset();
    updating = false;
    rebootPending = false;
    awaitingAck = false;
    updateState = 4;
    sendChangeMessage();
}

void UpdateController::sendFirmwareData()
{
    ownTimer.stop();
    // Tested before the packet is taken, so packetIndex does not move past a packet that could not
    // go out.
    if (updateState == 3 && ! portsOpen())
    {
        // The instrument was lost: wait for it to come back in its update mode.
        updateState = 2;
        rebootTime = now();
        armModeWatchdog();
        sendChangeMessage();
        return;
    }

    // Reached once the last packet has been acknowledged and the interval has passed; the step in
    // state 5 then finishes the update.
    if (packetIndex >= packets.size())
    {
        updateState = 5;
        startUpdate();
        return;
    }

    const auto& packet = packets.getReference (packetIndex);
    send (packet);
    if (packetIndex == 0 && startsFlashErase (packet))
    {
        // Two answers are needed before the next packet; countDownRebootWait() and
        // currentModeChanged() bring this down to 0.
        deviceRebootWait = 2;
        rebootTime = now();
        armModeWatchdog();
    }
    // Advanced before the acknowledgement, so a resend has to step back by one. After the fifth of
    // ten packets the index is 5 and progress 0.5.
    ++packetIndex;
    awaitingAck = true;
    // An unacknowledged packet is sent again after this wait, so none is ever skipped.
    ownTimer.start (ackTimeout > 0 ? ackTimeout : silentAckLimitMs);
    progress = (float) packetIndex / (float) packets.size();
    sendChangeMessage();
}

void UpdateController::timerCallback()
{
    // Three cases share the timer: an overdue acknowledgement resends, a wait outside normal
    // sending takes the next step, and otherwise the pause between packets is over and the next
    // one goes out.
    if (updateState == 3 && deviceRebootWait < 1 && awaitingAck)
        resendAfterTimeout();
    else if (updateState != 3 || deviceRebootWait > 0)
        startUpdate();
    else
        sendFirmwareData();
}

void UpdateController::resendAfterTimeout()
{
    // The count is shared with the resends the device asks for, and an acknowledgement during
    // normal sending sets it back to 0.
    if (resendCount++ >= maxResends)
        return fail();
    packetIndex = juce::jmax (0, packetIndex - 1);
    sendFirmwareData();
}

void UpdateController::countDownRebootWait()
{
    // From 2, the first acknowledgement leaves 1 and the second 0, which starts the pause before
    // the second packet. At 0 already, nothing happens.
    if (deviceRebootWait > 0 && --deviceRebootWait == 0)
    {
        awaitingAck = false; // the first packet is taken
        ownTimer.start (timeInterval);
    }
}

void UpdateController::receivedACK (int, int status)
{
    JUCE_ASSERT_MESSAGE_THREAD
    if (! updating)
        return;

    // A low byte of 0x01 asks for the last packet again, so the index steps back to it.
    if ((status & 0xFF) == 0x01)
    {
        if (resendCount++ >= maxResends)
        {
            resendCount = 0;
            return fail();
        }
        // At index 0 there is no sent packet to step back to.
        if (packetIndex == 0)
            return;
        --packetIndex;
        awaitingAck = false;
        // With a configured time-out the packet is repeated at once, otherwise after the normal
        // interval; awaitingAck is already false, so the timer sends it without counting another
        // resend.
        if (ackTimeout > 0)
            sendFirmwareData();
        else
            ownTimer.start (timeInterval);
        return;
    }

    if (status == 0x00)
    {
        if (updateState == 3 && deviceRebootWait <= 0)
        {
            // An accepted packet clears both counters, so the limits apply to trouble in a row and
            // not to the whole image.
            resendCount = 0;
            rejectCount = 0;
            awaitingAck = false;
            ownTimer.start (timeInterval);
        }
        else if (updateState == 2)
        {
            // The first acknowledgement in state 2 is only counted; from the second on, the MIDI
            // devices are disconnected without waiting for the delayed action.
            if (dfuAckCount++ > 0)
                CoreController::getInstance()->disconnectMidiDevices();
        }
        else
        {
            countDownRebootWait();
        }
        return;
    }

    // Refused: the acknowledgement time-out sends the packet again; the third refusal in a row fails.
    if (updateState == 3 && rejectCount++ >= rejectionLimit)
        fail();
}

void UpdateController::lumoR_ReceivedUpdateReply (int chip, int status, int)
{
    JUCE_ASSERT_MESSAGE_THREAD
    if (! updating || updateState != 3)
        return;
    // A low byte of 0x0F ends the update at once, whatever packetIndex says.
    if ((status & 0xFF) == 0x0F)
    {
        ownTimer.stop();
        progress = 1.0f;
        updateState = 5;
        startUpdate();
    }
    else if (status == 0x00)
    {
        receivedACK (chip, 0);
    }
    else
    {
        // Cleared so that a retry asks for the update mode again.
        updateModeRequested = false;
        fail();
    }
}

void UpdateController::currentModeChanged()
{
    JUCE_ASSERT_MESSAGE_THREAD
    modeReplySeen = true;
    if (! updating)
    {
        sendChangeMessage();
        return;
    }

    // A mode reply in update mode can stand for the first of the two answers after the erasing
    // packet. Replies to older queries are used up next, as a step in state 3 would send a packet
    // too early.
    if (inUpdateMode() && deviceRebootWait == 2)
        deviceRebootWait = 1;
    else if (updateState == 3 && staleModeReplies > 0)
        --staleModeReplies;
    else
        startUpdate();
}

// Returns the controller to idle and drops the image, so another update needs new firmware through
// setFirmwareDatas().
void UpdateController::updateFinished (bool queryVersion)
{
    ownTimer.stop();
    modeWatchdog.reset();
    rebootAction.reset();
    firmwareItems.clear();
    firmwareReady = false;
    updating = false;
    rebootPending = false;
    awaitingAck = false;
    packetIndex = 0;
    resendCount = 0;
    packets.clear();
    updateState = 0;
    // The old verdict no longer holds, and the flag below keeps a new one from being made with the
    // version from before the update.
    outdated = false;
    awaitingVersionAfterUpdate = true;
    CoreController::getInstance()->currentMode = 0;
    if (queryVersion)
        queryFirmwareVersion();
    sendChangeMessage();
}

//==============================================================================
void UpdateController::searchSerialPort (const Zandorvik::Device& device)
{
    updating = true;
    auto* core = CoreController::getInstance();
    // The first call, or a retry after a failure, sends the message and starts the timer. Later
    // ticks arrive through startUpdate() and go on to the search below.
    if (updateState == 0 || updateState == 4)
    {
        portSearchCount = 0;
        updateState = 2;
        send (valueLessMessage (device, 0x02));
        ownTimer.start (portSearchTickMs);
        sendChangeMessage();
        return;
    }
    if (updateState != 2)
        return;

    juce::String path;
    if (core->uartMonitor != nullptr)
        for (auto& found : core->uartMonitor->getDetectedDevices())
            if (found.name == device.devicename && found.path.isNotEmpty())
            {
                path = found.path;
                break;
            }

    if (path.isEmpty())
    {
        // Counts 0 to 38 keep searching, so the fortieth search without a match gives up.
        if (portSearchCount++ > portSearchLimit)
        {
            ownTimer.stop();
            updating = false;
            updateState = 4;
            sendChangeMessage();
        }
        return;
    }

    ownTimer.stop();
    core->serialPortPath = path;
    communicator = std::make_unique<SerialPortCommunicator> (path);
    communicator->setSettingItem (buildSerialSettingItem());
    // The communicator now exists, so startUpdate() goes to startSerialTransfer() instead of
    // coming back here.
    updateState = 3;
    startUpdate();
}

void UpdateController::startSerialTransfer (const Zandorvik::Device& device)
{
    // The transfer began with an erase: only its own end stops it, never a second start.
    if (communicator->isTransferRunning() || ! firmwareReady)
        return;

    // The device may have appeared on another port since the communicator was made.
    if (const auto path = CoreController::getInstance()->serialPortPath; path.isNotEmpty())
        communicator->portPath = path;
    if (device.devicename.contains ("NV-6000"))
    {
        communicator->smallBlocks = true;
        communicator->evenParity = true;
    }
    // The callbacks are set before openPort(), which can call onError before it returns. A value
    // of 1 is the end of the transfer and leads to the version query.
    communicator->onProgress = [this] (double value)
    {
        progress = (float) value;
        if (value >= 1.0)
            updateFinished (true);
        else
            sendChangeMessage();
    };
    // Set before the port is opened, so that a failure inside openPort() can clear it again.
    updating = true;
    communicator->onError = [this] (const juce::String&) { serialTransferFailed(); };
    communicator->onFailure = [this] { serialTransferFailed(); };
    // On failure onError has already sent the change message.
    if (communicator->openPort())
        sendChangeMessage();
}

// The firmware and the communicator are kept, so startUpdate() can try the transfer again.
void UpdateController::serialTransferFailed()
{
    updating = false;
    updateState = 4;
    sendChangeMessage();
}
