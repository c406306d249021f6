#include "sequencer/SequencerController.h"

#include "core/CoreController.h"
#include "core/DialogSink.h"
#include "core/ToolSysex.h"

namespace
{
struct TypeLimits
{
    int type, bankLimit, patternLimit;
};

// The single-block types; every other type starts with limits 0 and sets its own in its dump and merge.
constexpr TypeLimits typeLimits[] = { { 0, 8, 8 }, { 1, 4, 16 }, { 3, 2, 16 }, { 6, 5, 16 }, { 11, 2, 16 } };

juce::int64 nowMs()
{
    return juce::Time::currentTimeMillis();
}

bool replyEndsGlobalLoad (int type)
{
    return type == 0 || type == 1 || type == 3 || type == 6 || type == 7 || type == 10 || type == 11 || type == 12;
}
} // namespace

SequencerController::SequencerController (Zandorvik::Function& function)
    : sequencerType (function.type), sequencerFunction (&function)
{
    if (function.properties.contains ("numofkey"))
        numOfKey = function.properties["numofkey"].toString().trimStart().getIntValue();
    setTypeLimits();
}

SequencerController::~SequencerController()
{
    stopTimer();
}

void SequencerController::setTypeLimits()
{
    for (auto& limits : typeLimits)
    {
        if (limits.type != sequencerType)
            continue;
        bankLimit = limits.bankLimit;
        patternLimit = limits.patternLimit;
    }
    if (sequencerType == 0 && numOfKey == 61)
        keyOffset = 24;
}

void SequencerController::receivedACK (int status, int)
{
    if (isStorePending)
    {
        if (status != 0)
        {
            isStorePending = false;
            storeAcksExpected = 0;
            DialogSink::showMessage (juce::MessageBoxIconType::WarningIcon, "Error",
                                     "Store failed: the device rejected the pattern (status "
                                         + juce::String ((juce::uint32) status) + ").");
        }
        else if (storeAcksExpected-- <= 1)
        {
            isStorePending = false;
            DialogSink::showMessage (juce::MessageBoxIconType::InfoIcon, "Information", "Store completed!");
        }
        return;
    }

    if (status == 0 && isMerging)
        mergeTimeoutCount = 0;
}

void SequencerController::receivedSequencerData (const juce::uint8* payload, int length)
{
    lastReceivedPayload.clearQuick();
    if (payload != nullptr && length > 0)
        lastReceivedPayload.addArray (payload, length);

    if (! isDumping)
    {
        if (replyEndsGlobalLoad (sequencerType))
            isLoadingGlobalData = false;
        if (sequencerType == 6 || sequencerType == 11)
            isWaitingForData = false;
    }
    sendChangeMessage();
}

void SequencerController::loadGlobalData()
{
    juce::Array<juce::uint8> payload;
    if (sequencerType == 4 || sequencerType == 5 || sequencerType == 8)
        payload = { 0x60, 0x00, 0x00 };
    else if (sequencerType == 7 || sequencerType == 10 || sequencerType == 12)
        payload = { 0x02, 0x00, 0x00 };
    else
        return;

    auto* core = CoreController::getInstance();
    const auto device = core->getDeviceByName (core->currentDeviceName);
    using namespace Zandorvik::Tool;
    core->sendMidiMessageNow (buildSysexMessage_PKT (device.protocol, modelByte (device, 0), modelByte (device, 1),
                                                     modelByte (device, 2), payload, 0x77));
    isLoadingGlobalData = true;
}

void SequencerController::timerCallback()
{
    if (isDumping)
    {
        isDumping = false;
        stopTimer();
        CoreController::getInstance()->busyProgress = 0.0;
        sendChangeMessage();
    }

    if (isStorePending && nowMs() >= storeDeadlineMs)
    {
        isStorePending = false;
        storeAcksExpected = 0;
        DialogSink::showMessage (juce::MessageBoxIconType::WarningIcon, "Error",
                                 "Store failed: the device did not respond. The pattern may not have been saved.");
    }

    if (! pendingRequests.isEmpty())
    {
        CoreController::getInstance()->sendMidiMessageNow (pendingRequests.removeAndReturn (0));
        return;
    }

    if (isStorePending)
        startTimer ((int) juce::jmax ((juce::int64) 1, storeDeadlineMs - nowMs()));
    else if (! (isMerging && isMergeRecordTimerArmed))
        stopTimer();
}
