#include "update/UpdateController.h"

#include "core/CoreController.h"
#include "devices/ToolSysex.h"

namespace
{
constexpr int connectProbeIntervalMs = 1000;
constexpr int connectProbeRepeats = 2;

Zandorvik::Device currentDevice()
{
    auto* core = CoreController::getInstance();
    return core->getDeviceByName (core->currentDeviceName);
}

void send (const juce::MidiMessage& message)
{
    CoreController::getInstance()->sendMidiMessageNow (message);
}

juce::MidiMessage valueLessMessage (const Zandorvik::Device& device, int packet)
{
    using namespace Zandorvik::Tool;
    return buildSysexMessage_PKTWithNoValue (device.protocol, modelByte (device, 0), modelByte (device, 1),
                                             modelByte (device, 2), packet);
}

/** The image's SysEx messages: an F0 starts a message (dropping what was collected), an F7 ends one. */
juce::Array<juce::MemoryBlock> cutIntoPackets (const juce::MemoryBlock& image)
{
    juce::Array<juce::MemoryBlock> packets;
    juce::MemoryBlock collected;
    const auto* bytes = static_cast<const juce::uint8*> (image.getData());
    for (size_t i = 0; i < image.getSize(); ++i)
    {
        if (bytes[i] == 0xF0)
            collected.reset();
        collected.append (bytes + i, 1);
        if (bytes[i] == 0xF7)
            packets.add (collected);
    }
    return packets;
}
} // namespace

UpdateController::UpdateController (Zandorvik::Function& f) : function (f)
{
    readConfiguration();

    auto* core = CoreController::getInstance();
    const auto type = currentDevice().type;
    if (core->serialPortPath.isNotEmpty() && (type == 1 || type == 2))
        communicator = std::make_unique<SerialPortCommunicator> (core->serialPortPath);
}

UpdateController::~UpdateController()
{
    stopTimer();
    if (communicator != nullptr)
    {
        communicator->signalThreadShouldExit();
        communicator->io_stop();
        while (communicator->isThreadRunning())
            juce::Thread::sleep (2);
    }
}

void UpdateController::readConfiguration()
{
    auto text = [this] (const char* key) { return function.properties[key].toString(); };
    auto has = [this] (const char* key) { return function.properties.contains (key); };

    if (has ("QSPIAddress"))
        QSPIAddress = (juce::uint64) text ("QSPIAddress").replace ("0x", {}).getHexValue64();
    if (has ("INTAddress"))
        INTAddress = (juce::uint64) text ("INTAddress").replace ("0x", {}).getHexValue64();
    if (has ("timeInterval"))
        timeInterval = text ("timeInterval").getIntValue();
    if (has ("ackTimeout"))
        ackTimeout = text ("ackTimeout").getIntValue();
    if (has ("postUpdateCountdown") && text ("postUpdateCountdown").getIntValue() > 0)
        postUpdateCountdown = text ("postUpdateCountdown").getIntValue();
}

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
    connectProbeCount = 0;
    sendModeQuery();
    connectProbe = std::make_unique<DelayedAction> (connectProbeIntervalMs, [this] { continueConnectProbe(); });
}

void UpdateController::continueConnectProbe()
{
    if (modeReplySeen || updating)
        return;
    if (connectProbeCount++ >= connectProbeRepeats)
        return;
    sendModeQuery();
    connectProbe = std::make_unique<DelayedAction> (connectProbeIntervalMs, [this] { continueConnectProbe(); });
}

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
    awaitingVersionAfterUpdate = false;
    refreshOutdated (latestVersionKnown, changed);

    if (changed)
        sendChangeMessage();
}

void UpdateController::setFirmwareLatestVersionCode (juce::String version)
{
    JUCE_ASSERT_MESSAGE_THREAD
    juce::Array<int> numbers;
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
    latestVersionKnown = latest != Version {};
    changed = changed || wasKnown != latestVersionKnown;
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
    if (updating || items.isEmpty())
        return;

    const auto type = currentDevice().type;
    if (type == 1 || type == 2)
    {
        firmwareItems = items;
        firmwareReady = true;
        sendChangeMessage();
    }
    else if (type == 0)
    {
        firmwareItems = items;
        packetIndex = 0;
        packets = cutIntoPackets (items.getReference (0).data);
        firmwareReady = true;
    }
}

void UpdateController::startUpdate()
{
    JUCE_ASSERT_MESSAGE_THREAD
    // The transports are attached with the update page; without one no update starts, so
    // updating stays false and nothing reports progress.
}

void UpdateController::receivedACK (int, int)
{
    JUCE_ASSERT_MESSAGE_THREAD
    // Acknowledgements count only for a running update (see startUpdate).
}

void UpdateController::lumoR_ReceivedUpdateReply (int, int, int)
{
    JUCE_ASSERT_MESSAGE_THREAD
    // Replies count only for a running update (see startUpdate).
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

    if (CoreController::getInstance()->currentMode == CoreController::bootloaderMode && deviceRebootWait == 2)
        deviceRebootWait = 1;
    else if (updateState == 3 && staleModeReplies > 0)
        --staleModeReplies;
    else
        startUpdate();
}

void UpdateController::timerCallback()
{
    JUCE_ASSERT_MESSAGE_THREAD
    stopTimer();
}
