#include "settings/CalibrationController.h"

#include "core/CoreController.h"
#include "core/Scheduler.h"
#include "devices/ToolSysex.h"

namespace
{
constexpr int operationModePacket = 0x03;
constexpr int modeQueryPacket = 0x02;
constexpr int cvValuePacket = 0x0D;
constexpr int largestAmount = (1 << 21) - 1;

// Lumo R notes: a note-on of velocity 64, then a note-off of velocity 40 (64 for the exit note).
constexpr int noteOnVelocity = 0x64;
constexpr int noteOffVelocity = 0x40;
constexpr int coarseUpNote = 0x35, coarseDownNote = 0x30, fineUpNote = 0x34, fineDownNote = 0x32;
constexpr int firstPointNote = 0x3C;
constexpr int lumoRChannels = 16;

const Zandorvik::Device& currentDevice()
{
    return CoreController::getInstance()->currentDevice();
}

bool isLumoR (const Zandorvik::Device& device)
{
    return device.protocol == 0;
}

bool isDataByte (int value)
{
    return value >= 0 && value <= 0x7F;
}

/** The most channels and points per channel that the model's messages can address. */
int channelLimit (bool lumoR)
{
    return lumoR ? lumoRChannels : 0x80;
}

int pointLimit (bool lumoR)
{
    return lumoR ? (0x7F - firstPointNote) / 2 + 1 : 0x80;
}

juce::MidiMessage packetFrame (const Zandorvik::Device& device, int packet, const juce::Array<juce::uint8>& payload)
{
    using namespace Zandorvik::Tool;
    return buildSysexMessage_PKT (device.protocol, modelByte (device, 0), modelByte (device, 1), modelByte (device, 2),
                                  payload, packet);
}

/** The CV value message, or nothing when a field does not fit its 7-bit bytes. */
std::optional<juce::MidiMessage> cvValueMessage (const Zandorvik::Device& device, int target, int point, int amount, int mode)
{
    if (! isDataByte (target) || ! isDataByte (point) || ! isDataByte (mode) || amount < 0 || amount > largestAmount)
        return std::nullopt;
    return packetFrame (device, cvValuePacket,
                        { (juce::uint8) target, (juce::uint8) point, (juce::uint8) (amount & 0x7F),
                          (juce::uint8) ((amount >> 7) & 0x7F), (juce::uint8) ((amount >> 14) & 0x7F), (juce::uint8) mode });
}

/** A JSON object: the framework also takes arrays for objects. */
bool isJsonObject (const juce::var& value)
{
    return value.getDynamicObject() != nullptr;
}

int clampedStep (const juce::var& value)
{
    return juce::jlimit (0, largestAmount, (int) value);
}
} // namespace

CalibrationController::CalibrationController (Zandorvik::Function& function)
{
    const auto& device = currentDevice();
    for (auto& property : function.properties)
    {
        const auto key = property.name.toString();
        if (key == "coarsestep")
            coarseStep = clampedStep (property.value);
        else if (key == "finestep")
            fineStep = clampedStep (property.value);
        else if (key == "type")
            calibrationType = (int) property.value;
        else if (key == "cvimage")
            imagePath = device.folderPath + "/" + property.value.toString();
        else if (key == "cvchannels")
            readChannels (property.value, isLumoR (device));
    }
    setCVChannel (selectedChannel);
}

CalibrationController::~CalibrationController()
{
    queueTimer.stop();
    midiQueue.clear();
}

void CalibrationController::readChannels (const juce::var& channels, bool lumoR)
{
    channelLabels.clear();
    channelPoints.clear();
    if (! channels.isArray())
        return;

    // Channels and points the messages cannot address are left out, so no index is ever cut short.
    for (int j = 0; j < juce::jmin (channels.size(), channelLimit (lumoR)); ++j)
    {
        const auto& channel = channels[j];
        if (! isJsonObject (channel))
            continue;
        if (const auto label = channel["label"].toString(); label.isNotEmpty())
            channelLabels.add (label);

        juce::Array<CVPoint> points;
        if (const auto& list = channel["points"]; list.isArray())
            for (auto& point : *list.getArray())
                if (isJsonObject (point) && points.size() < pointLimit (lumoR))
                    points.add ({ point["name"].toString(), (int) point["value"],
                                  point.hasProperty ("offset") ? (int) point["offset"] : 0 });
        if (! points.isEmpty())
            channelPoints[j] = points;
    }
}

void CalibrationController::setCVChannel (int channel)
{
    JUCE_ASSERT_MESSAGE_THREAD
    selectedChannel = channel;
    pointNames.clear();
    if (auto found = channelPoints.find (channel); found != channelPoints.end())
        for (auto& point : found->second)
            pointNames.add (point.name);
}

void CalibrationController::setCVValue (int target, int point, int amount, int mode)
{
    JUCE_ASSERT_MESSAGE_THREAD
    if (auto message = cvValueMessage (currentDevice(), target, point, amount, mode))
        CoreController::getInstance()->sendMidiMessageNow (*message);
}

void CalibrationController::queryDeviceMode()
{
    JUCE_ASSERT_MESSAGE_THREAD
    const auto& device = currentDevice();
    if (device.type != 0)
        return;
    using namespace Zandorvik::Tool;
    CoreController::getInstance()->sendMidiMessageNow (buildSysexMessage_PKTWithNoValue (
        device.protocol, modelByte (device, 0), modelByte (device, 1), modelByte (device, 2), modeQueryPacket));
    awaitingModeReport = true;
}

void CalibrationController::updateOperationMode (int mode)
{
    JUCE_ASSERT_MESSAGE_THREAD
    awaitingModeReport = false;
    calibrating = mode == 0x10;
    sendChangeMessage();
}

void CalibrationController::lumoR_OnCalibrationReport (int state, int point)
{
    JUCE_ASSERT_MESSAGE_THREAD
    calibrating = state == 2;
    if (! calibrating)
        currentPoint = 0;
    else if (point >= 0 && point < pointNames.size())
        currentPoint = point;
    sendChangeMessage();
}

//==============================================================================
void CalibrationController::lumoR_IncrementCoarsePress() { queueNote (true, coarseUpNote, noteOnVelocity); }
void CalibrationController::lumoR_IncrementCoarseRelease() { queueNote (false, coarseUpNote, noteOffVelocity); }
void CalibrationController::lumoR_DecrementCoarsePress() { queueNote (true, coarseDownNote, noteOnVelocity); }
void CalibrationController::lumoR_DecrementCoarseRelease() { queueNote (false, coarseDownNote, noteOffVelocity); }
void CalibrationController::lumoR_IncrementFinePress() { queueNote (true, fineUpNote, noteOnVelocity); }
void CalibrationController::lumoR_IncrementFineRelease() { queueNote (false, fineUpNote, noteOffVelocity); }
void CalibrationController::lumoR_DecrementFinePress() { queueNote (true, fineDownNote, noteOnVelocity); }
void CalibrationController::lumoR_DecrementFineRelease() { queueNote (false, fineDownNote, noteOffVelocity); }

void CalibrationController::queueNote (bool on, int note, int velocity)
{
    // The status carries the channel in its low four bits: a larger index would change the message kind.
    if (selectedChannel < 0 || selectedChannel >= lumoRChannels || ! isDataByte (note) || ! isDataByte (velocity))
        return;
    midiQueue.push_back (juce::MidiMessage ((on ? 0x90 : 0x80) | selectedChannel, note, velocity));
}

void CalibrationController::queueNotePair (int note, int offVelocity)
{
    queueNote (true, note, noteOnVelocity);
    queueNote (false, note, offVelocity);
}

void CalibrationController::queueLumoRCommand (int command, int argument)
{
    const juce::uint8 bytes[] = { 0xF0, 0x00, 0x3B, 0x6E, 0x00, 0x7F, (juce::uint8) command, (juce::uint8) argument, 0x00, 0x00, 0xF7 };
    midiQueue.push_back (juce::MidiMessage (bytes, (int) sizeof (bytes)));
}

void CalibrationController::queueCvValue (int target, int point, int amount, int mode)
{
    if (auto message = cvValueMessage (currentDevice(), target, point, amount, mode))
        midiQueue.push_back (*message);
}

void CalibrationController::queueOperationMode (int mode)
{
    midiQueue.push_back (packetFrame (currentDevice(), operationModePacket, { (juce::uint8) mode }));
}

void CalibrationController::sendOperationMode (int mode)
{
    CoreController::getInstance()->sendMidiMessageNow (packetFrame (currentDevice(), operationModePacket, { (juce::uint8) mode }));
}

void CalibrationController::queueModeQuery()
{
    const auto& device = currentDevice();
    using namespace Zandorvik::Tool;
    midiQueue.push_back (buildSysexMessage_PKTWithNoValue (device.protocol, modelByte (device, 0), modelByte (device, 1),
                                                           modelByte (device, 2), modeQueryPacket));
    awaitingModeReport = true;
}

void CalibrationController::leaveLumoRCalibration()
{
    calibrating = false;
    currentPoint = 0;
    sendChangeMessage();
}

void CalibrationController::queryModeAfterExit()
{
    Scheduler::get().callAfterDelay (exitQueryDelayMs, [this, alive = std::weak_ptr<int> (lifetime)]
    {
        if (! alive.expired())
            queryDeviceMode();
    });
}

void CalibrationController::selectPoint (int point)
{
    JUCE_ASSERT_MESSAGE_THREAD
    currentPoint = point;
    if (! isLumoR (currentDevice()))
        return;
    queueNotePair (firstPointNote + 2 * point, noteOffVelocity);
    startQueueTimer();
}

//==============================================================================
void CalibrationController::startQueueTimer()
{
    queueTimer.start (queueIntervalMs);
}

void CalibrationController::timerCallback()
{
    JUCE_ASSERT_MESSAGE_THREAD
    if (midiQueue.empty())
    {
        queueTimer.stop();
        return;
    }
    const auto next = midiQueue.front();
    midiQueue.pop_front();
    CoreController::getInstance()->sendMidiMessageNow (next);
}
