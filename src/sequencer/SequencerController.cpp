/*
 * Drives the waits of dumps, merges and stores, and the paced request queue, from one timer. Each
 * expiry handles what is due, then rearmTimer aims the timer at the nearest deadline left or stops
 * it, so a change to a deadline or waiting flag takes effect on the timer only after another
 * rearm. Device acknowledgements go to a pending store first and otherwise to a running merge. The
 * remaining functions build and send device messages and open dialogs, whose callbacks hold the
 * controller weakly because they can outlive it. The state has no lock, hence the message-thread
 * assertions.
 */
#include "sequencer/SequencerController.h"

#include "core/CoreController.h"
#include "core/DialogSink.h"
#include "core/Scheduler.h"
#include "devices/ToolSysex.h"
#include "sequencer/PatternBankFile.h"
#include "sequencer/PatternBankFileWriter.h"
#include "sequencer/SequencerDrumNames.h"
#include "update/UpdateController.h"

SequencerController::SequencerController (Zandorvik::Function& function)
    : sequencerType (function.type), sequencerFunction (&function)
{
    JUCE_ASSERT_MESSAGE_THREAD
    if (function.properties.contains ("numofkey"))
        numOfKey = function.properties["numofkey"].toString().trimStart().getIntValue();
    // Has to follow the numofkey lookup, because the type-0 key offset and row count are derived
    // from numOfKey.
    setTypeLimits();
}

SequencerController::~SequencerController()
{
    JUCE_ASSERT_MESSAGE_THREAD
    stopTimer();
}

void SequencerController::setTypeLimits()
{
    // The single-block types walk their banks by these; the song-mode walks by their bank layouts.
    const auto* geometry = SequencerGeometry::of (sequencerType);
    // For a type without geometry, or with the block form, both limits keep their initial 0.
    if (geometry != nullptr && geometry->form != SequencerGeometry::RecordForm::block)
    {
        bankLimit = geometry->banks;
        patternLimit = geometry->patternsPerBank;
    }
    // With 61 keys the offset becomes 24; any other key count, such as the default 121, leaves it
    // at 0. It must be settled before the copy into sequencerData00 below.
    if (sequencerType == 0 && numOfKey == 61)
        keyOffset = 24;
    if (sequencerType == 0)
    {
        sequencerData00.keyOffset = keyOffset;
        sequencerData00.keyRows = numOfKey;
    }
}

juce::int64 SequencerController::nowMs()
{
    return (juce::int64) Scheduler::get().getMillisecondCounter();
}

//==============================================================================
void SequencerController::startTimer (int intervalMs)
{
    JUCE_ASSERT_MESSAGE_THREAD
    timer.start (intervalMs);
}

void SequencerController::stopTimer()
{
    JUCE_ASSERT_MESSAGE_THREAD
    timer.stop();
}

void SequencerController::timerCallback()
{
    JUCE_ASSERT_MESSAGE_THREAD
    const auto now = nowMs();

    if (isDumping && now >= dumpDeadlineMs)
        dumpWaitEnded();

    if (isMerging && isMergeRecordTimerArmed && now >= mergeDeadlineMs)
        mergeRecordTimedOut();

    if (isStorePending && now >= storeDeadlineMs)
    {
        // Cleared before the message is shown, so the expired store is not reported again and a
        // new one may start.
        isStorePending = false;
        storeAcksExpected = 0;
        DialogSink::showMessage (MessageBoxIconType::WarningIcon, "Error",
                                 "Store failed: the device did not respond. The pattern may not have been saved.");
    }

    // At most one request leaves per expiry, and the next time counts from now rather than from
    // the planned time. A late tick therefore delays the rest of the queue instead of sending it
    // in a burst.
    if (! pendingRequests.empty() && now >= nextPacedSendMs)
    {
        const auto request = pendingRequests.front();
        pendingRequests.pop_front();
        CoreController::getInstance()->sendMidiMessageNow (request);
        nextPacedSendMs = now + paceMs;
    }

    // Comes last because the steps above may have ended waits, set new deadlines or emptied the
    // queue.
    rearmTimer();
}

void SequencerController::rearmTimer()
{
    // The largest value stands for "nothing to wait for"; jmin replaces it with the first active
    // deadline.
    juce::int64 next = std::numeric_limits<juce::int64>::max();
    const auto consider = [&next] (bool active, juce::int64 at)
    {
        if (active)
            next = juce::jmin (next, at);
    };
    consider (isDumping, dumpDeadlineMs);
    consider (isMerging && isMergeRecordTimerArmed, mergeDeadlineMs);
    consider (isStorePending, storeDeadlineMs);
    consider (! pendingRequests.empty(), nextPacedSendMs);

    // A deadline already passed still needs an expiry: with next at 3000 and the clock at 3005 the
    // difference is -5, which is raised to 1 ms.
    if (next == std::numeric_limits<juce::int64>::max())
        stopTimer();
    else
        startTimer ((int) juce::jlimit ((juce::int64) 1, (juce::int64) std::numeric_limits<int>::max(), next - nowMs()));
}

//==============================================================================
void SequencerController::receivedACK (int status, int)
{
    JUCE_ASSERT_MESSAGE_THREAD
    if (isStorePending)
    {
        if (status != 0)
        {
            // One refusal ends the whole wait, even if further acknowledgements were expected.
            isStorePending = false;
            storeAcksExpected = 0;
            DialogSink::showMessage (MessageBoxIconType::WarningIcon, "Error",
                                     "Store failed: the device rejected the pattern (status "
                                         + juce::String ((juce::uint32) status) + ").");
        }
        else if (storeAcksExpected-- <= 1)
        {
            // For three expected acknowledgements the count reads 3, 2 and 1 before each
            // decrement, so only the third gets here.
            isStorePending = false;
            DialogSink::showMessage (MessageBoxIconType::InfoIcon, "Information", "Store completed!");
        }
        rearmTimer();
        // An acknowledgement taken by the store must not also advance a merge.
        return;
    }

    if (! isMerging)
        return;
    // The device answers, whatever it says.
    mergeTimeoutCount = 0;
    if (status == 0)
        advanceMerge();
    else
        retryOrSkipMergeRecord();
}

void SequencerController::armStoreAcknowledgement (int acknowledgements)
{
    JUCE_ASSERT_MESSAGE_THREAD
    isStorePending = true;
    storeAcksExpected = acknowledgements;
    // One deadline covers all the acknowledgements together; receiving one does not extend it.
    storeDeadlineMs = nowMs() + storeWaitMs;
    // Reads the flag and deadline set above, so it has to come after them.
    rearmTimer();
}

//==============================================================================
juce::MidiMessage SequencerController::buildMessage (int command, const Bytes& payload) const
{
    const auto device = CoreController::getInstance()->getCurrentConnectedDevice();
    using namespace Zandorvik::Tool;
    return buildSysexMessage_PKT (device.protocol, modelByte (device, 0), modelByte (device, 1), modelByte (device, 2),
                                  payload, command);
}

void SequencerController::sendToDevice (int command, const Bytes& payload)
{
    JUCE_ASSERT_MESSAGE_THREAD
    CoreController::getInstance()->sendMidiMessageNow (buildMessage (command, payload));
}

juce::String SequencerController::connectedDeviceName() const
{
    return CoreController::getInstance()->getCurrentConnectedDevice().devicename;
}

juce::String SequencerController::firmwareVersionText() const
{
    // A model without an update function never reports its version.
    auto* update = CoreController::getInstance()->updateController.get();
    return update != nullptr ? update->getFirmwareVersionString() : juce::String ("Unknown");
}

void SequencerController::setBusyProgress (double fraction)
{
    CoreController::getInstance()->busyProgress = juce::jlimit (0.0, 1.0, fraction);
    sendChangeMessage();
}

juce::File SequencerController::lastFolder() const
{
    const auto& lastPath = CoreController::getInstance()->lastPath;
    return lastPath.isNotEmpty() ? juce::File (lastPath) : juce::File();
}

void SequencerController::chooseFile (const FileChooserSink::Request& request, std::function<void (const juce::File&)> onChosen)
{
    FileChooserSink::get().choose (fileChooser, request,
                                   [weak = juce::WeakReference<SequencerController> (this), onChosen = std::move (onChosen)] (const juce::File& file)
    {
        if (weak.get() == nullptr)
            return;
        // An empty file leaves the remembered folder alone but is still passed on, so onChosen
        // must cope with it.
        if (file != juce::File())
            CoreController::getInstance()->setLastPath (file.getParentDirectory().getFullPathName());
        onChosen (file);
    });
}

void SequencerController::confirmForeignFile (const juce::String& text, const juce::String& button,
                                              std::function<void (SequencerController&)> proceed)
{
    MessageBoxRequest question;
    question.icon = MessageBoxIconType::QuestionIcon;
    question.title = "Warning";
    question.text = text;
    question.buttons = { button, "Cancel" };
    // Results follow the order of the buttons: 0 is the confirming one, and any other result drops
    // the request without a callback.
    question.onResult = [weak = juce::WeakReference<SequencerController> (this), proceed = std::move (proceed)] (int pressed)
    {
        if (auto* controller = weak.get(); controller != nullptr && pressed == 0)
            proceed (*controller);
    };
    DialogSink::get().show (std::move (question));
}

juce::StringArray SequencerController::getDrumNames() const
{
    return SequencerDrumNames::forType (sequencerType);
}
