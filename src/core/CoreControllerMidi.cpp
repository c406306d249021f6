#include "core/CoreController.h"

#include "core/ToolMidiLog.h"

namespace
{
/** A KEM 27 parameter message, which waits while a dump-file transfer is queued. */
bool isKem27ParameterMessage (const juce::MidiMessage& message)
{
    const auto* bytes = message.getRawData();
    return message.getRawDataSize() > 8 && bytes[0] == 0xF0 && bytes[7] == 0x7F && bytes[8] == 0x50;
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

void CoreController::sendMidiMessageNow (const juce::MidiMessage& message)
{
    if (demoMode)
        return;

    if (currentDeviceName == "Kem 27" && ! dumpFileQueue.isEmpty() && isKem27ParameterMessage (message))
    {
        heldMessages.add (message);
        return;
    }

    Zandorvik::Tool::logMidiMessage (true, message);

    if (midiOutput == nullptr || midiInput == nullptr)
        return;

    // No direct route on this platform (refreshMacDirectSendEndpoint): the framework's output takes all.
    midiOutput->sendMessageNow (message);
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
        core.gatherBuffer.addEvent (copy, core.gatherBuffer.getNumEvents() + 1);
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
