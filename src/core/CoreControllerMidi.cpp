#include "core/CoreController.h"

#include <algorithm>

#include "core/ToolMidiLog.h"

namespace
{
/** A KEM 27 parameter message, which waits while a dump-file transfer is queued. */
bool isKem27ParameterMessage (const juce::MidiMessage& message)
{
    const auto* bytes = message.getRawData();
    return message.getRawDataSize() > 8 && bytes[0] == 0xF0 && bytes[7] == 0x7F && bytes[8] == 0x50;
}

/** A SysEx the instrument can take: F0, data bytes below 80, F7. Anything else that starts with F0,
    such as the empty frame a builder returns for bytes it refuses, must not reach the wire. */
bool isSendable (const juce::MidiMessage& message)
{
    const auto* bytes = message.getRawData();
    const int size = message.getRawDataSize();
    if (size < 1 || bytes[0] != 0xF0)
        return size > 0;
    if (size < 3 || bytes[size - 1] != 0xF7)
        return false;
    return std::all_of (bytes + 1, bytes + size - 1, [] (juce::uint8 b) { return b < 0x80; });
}

/** True when the message only changes one KEM 27 parameter (50 0A 00 and the id) that the last
    held message changes too: the newer value then replaces the older one. */
bool setsSameKem27Parameter (const juce::MidiMessage& held, const juce::MidiMessage& message)
{
    constexpr int idEnd = 13;
    const auto* a = held.getRawData();
    const auto* b = message.getRawData();
    return held.getRawDataSize() == message.getRawDataSize() && message.getRawDataSize() > idEnd
           && b[9] == 0x0A && b[10] == 0x00 && std::equal (a, a + idEnd, b);
}

/** Runs the job on the message thread unless the core, or the connection the message came
    from, is gone by then. */
void postForConnection (CoreController& core, juce::uint32 generation, std::function<void (CoreController&)> job)
{
    juce::MessageManager::callAsync ([target = std::weak_ptr<CoreController*> (core.postTarget), generation,
                                      job = std::move (job)]
    {
        if (auto alive = target.lock())
            if ((*alive)->connectionGeneration.load() == generation)
                job (**alive);
    });
}
} // namespace

bool CoreController::sendMidiMessageNow (const juce::MidiMessage& message)
{
    JUCE_ASSERT_MESSAGE_THREAD

    if (demoMode || ! isSendable (message))
        return false;

    if (currentDeviceName == "Kem 27" && ! dumpFileQueue.isEmpty() && isKem27ParameterMessage (message))
    {
        holdMessage (message);
        return true;
    }

    Zandorvik::Tool::logMidiMessage (true, message);

    if (midiOutput == nullptr || midiInput == nullptr)
        return false;

    // No direct route on this platform (refreshMacDirectSendEndpoint): the framework's output takes all.
    midiOutput->sendMessageNow (message);
    return true;
}

bool CoreController::sendSysexPieceNow (const juce::uint8* bytes, int size)
{
    JUCE_ASSERT_MESSAGE_THREAD

    if (demoMode || bytes == nullptr || size <= 0)
        return false;
    const int dataStart = bytes[0] == 0xF0 ? 1 : 0;
    const int dataEnd = juce::jmax (dataStart, bytes[size - 1] == 0xF7 ? size - 1 : size);
    if (! std::all_of (bytes + dataStart, bytes + dataEnd, [] (juce::uint8 b) { return b < 0x80; }))
        return false;

    const juce::MidiMessage piece (bytes, size);
    Zandorvik::Tool::logMidiMessage (true, piece);
    if (midiOutput == nullptr || midiInput == nullptr)
        return false;
    midiOutput->sendMessageNow (piece);
    return true;
}

void CoreController::holdMessage (const juce::MidiMessage& message)
{
    // A control turned during a long transfer sends a value at every step; only the last counts.
    if (! heldMessages.isEmpty() && setsSameKem27Parameter (heldMessages.getReference (heldMessages.size() - 1), message))
        heldMessages.set (heldMessages.size() - 1, message);
    else if (heldMessages.size() < maxHeldMessages)
        heldMessages.add (message);
}

void CoreController::handleIncomingMidiMessage (juce::MidiInput*, const juce::MidiMessage& message)
{
    // MIDI input thread: only byte 0 is looked at, and only the gather flag is read.
    if (message.getRawDataSize() == 0 || message.getRawData()[0] != 0xF0)
        return;

    if (! gatherIncoming.load())
    {
        postToDispatch (message);
        return;
    }

    postForConnection (*this, connectionGeneration.load(), [copy = message] (CoreController& core)
    {
        // Each reply restarts the timer, so delivery comes one poll period after the last one.
        core.stopTimer();
        core.gatherBuffer.add (copy);
        core.startTimer (core.pollIntervalMs);
    });
}

void CoreController::handlePartialSysexMessage (juce::MidiInput*, const juce::uint8*, int, double)
{
}

void CoreController::postToDispatch (const juce::MidiMessage& message)
{
    postForConnection (*this, connectionGeneration.load(),
                       [copy = message] (CoreController& core) { core.handleSysexMessage (copy); });
}

void CoreController::forgetGatheredReplies()
{
    gatherBuffer.clear();
    gatherIncoming = false;
}

void CoreController::forgetInstrumentTraffic()
{
    abandonAllDumpFileTasks();
    forgetGatheredReplies();
    ++connectionGeneration;
}
