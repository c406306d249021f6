/*
 * Saves a whole pattern bank from the connected device to a file and writes such a file back, one
 * record at a time. Both transfers walk the slots of a PatternBankLayout: a dump requests a
 * record, checks and appends the reply, then asks for the next, while a merge reads the whole file
 * first and then sends record after record with retries. Each step sends one message, sets a
 * deadline and rearms the timer; a reply or an expired wait leads to the next step. isDumping and
 * isMerging exclude each other, and both transfers share bankIndex and patternIndex.
 */
#include "sequencer/SequencerController.h"

#include "core/CoreController.h"
#include "core/DialogSink.h"
#include "sequencer/PatternBankFile.h"
#include "sequencer/PatternBankFileWriter.h"

namespace
{
/** What the end of a bank transfer of a type shows and does. */
struct BankTraits
{
    int type;
    // The three flags are independent. Type 4 sets only the first: its dump ends with a message,
    // while a complete merge ends without a message or a recall.
    bool dumpAnnouncesEnd, mergeAnnouncesEnd, mergeRecallsAtEnd;
};

constexpr BankTraits bankTraits[] = {
    { 0, false, false, true },  { 1, false, false, true }, { 3, false, false, true },  { 6, true, true, true },
    { 11, true, true, true },   { 4, true, false, false }, { 5, true, false, false }, { 8, true, false, false },
    { 7, true, true, false },   { 10, true, true, false }, { 12, true, true, true },
};

// The result refers into the static table. A type without a row asserts in debug builds and then
// gets the type-0 row, so a new bank type needs a row here as well as a layout.
const BankTraits& traitsOf (int type)
{
    for (auto& traits : bankTraits)
        if (traits.type == type)
            return traits;
    jassertfalse;
    return bankTraits[0];
}

int percentOf (int done, int total)
{
    // The quotient is cut, not rounded: 2 of 3 gives 66. A total of 0 gives 0 instead of a
    // division by zero.
    return total > 0 ? (int) (100.0f * (float) done / (float) total) : 0;
}

void tell (const std::function<void (int)>& observer, int value)
{
    if (observer)
        observer (value);
}

void showError (const juce::String& text)
{
    DialogSink::showMessage (MessageBoxIconType::WarningIcon, "Error", text);
}
} // namespace

//==============================================================================
void SequencerController::dumpSequencerData00() { chooseDumpFile (0); }
void SequencerController::dumpSequencerData01() { chooseDumpFile (1); }
void SequencerController::dumpSequencerData03() { chooseDumpFile (3); }
void SequencerController::dumpSequencerData04() { chooseDumpFile (4); }
void SequencerController::dumpSequencerData05() { chooseDumpFile (5); }
void SequencerController::dumpSequencerData06() { chooseDumpFile (6); }
void SequencerController::dumpSequencerData07() { chooseDumpFile (7); }
void SequencerController::dumpSequencerData08() { chooseDumpFile (8); }
void SequencerController::dumpSequencerData10() { chooseDumpFile (10); }
void SequencerController::dumpSequencerData11() { chooseDumpFile (11); }
void SequencerController::dumpSequencerData12() { chooseDumpFile (12); }

void SequencerController::chooseDumpFile (int type)
{
    JUCE_ASSERT_MESSAGE_THREAD
    // One bank transfer at a time: a second press would put a second request on the wire.
    if (isDumping || isMerging || PatternBankLayout::forType (type) == nullptr)
        return;
    // An empty file means that the choice was cancelled. The observer hears this as -1, a value
    // that no percentage takes.
    chooseFile ({ "Choose a file to save...", lastFolder(), "*.sqs", true },
                [this, type] (const juce::File& file)
    {
        if (file == juce::File())
            tell (onDumpProgress, -1);
        else
            dumpBankToFile (type, file);
    });
}

void SequencerController::dumpBankToFile (int type, const juce::File& file)
{
    JUCE_ASSERT_MESSAGE_THREAD
    const auto* layout = PatternBankLayout::forType (type);
    // Tested again, because the state may have changed between the press and the choice of a file.
    if (layout == nullptr || isDumping || isMerging)
        return;

    // The writer is opened before any dump state changes, so a file that cannot be created leaves
    // the controller idle with nothing to undo.
    auto writer = std::make_unique<PatternBankFileWriter> (file, connectedDeviceName(), firmwareVersionText());
    if (! writer->isOpen())
    {
        showError ("Dump failed: the file " + file.getFullPathName() + " could not be created.");
        return;
    }
    dumpWriter = std::move (writer);
    dumpLayout = layout;
    dumpFile = file;
    dumpRecord = 0;
    // dumpReceived drops replies while this is false, and requestDumpRecord reads the layout and
    // the record number, so all of them must be set before the first request goes out.
    isDumping = true;
    updateWaitFlags();
    requestDumpRecord();
}

// Asks for the record at dumpRecord without advancing it; dumpReceived does that once the record
// is stored. dumpRecord must be below the slot count, which continueDump tests before it calls
// this.
void SequencerController::requestDumpRecord()
{
    const auto& slot = dumpLayout->slots[(size_t) dumpRecord];
    bankIndex = slot.first;
    patternIndex = slot.second;
    // Type 12 counts its songs; the other types stay at their one song 0.
    if (slot.block == SequencerBlocks::Block::song)
        dumpSongIndex12 = slot.first;
    // The percentage counts the records already stored: the first request reports 0, and with 128
    // slots the request for index 64 reports 50.
    tell (onDumpProgress, percentOf (dumpRecord, (int) dumpLayout->slots.size()));
    sendToDevice (0x77, dumpLayout->requestPayload (slot));
    // From here on an unnamed reply counts as an answer again and no longer as a stray one.
    isListeningForStrayReplies = false;
    dumpDeadlineMs = nowMs() + replyWaitMs;
    rearmTimer();
}

// Sorts a reply without changing any state. A named reply lets the next request go out at once, an
// unnamed one only after a quiet wait, and a stray one ends the dump.
SequencerController::DumpReply SequencerController::judgeDumpReply (const juce::uint8* payload, int length) const
{
    // A duplicate, or a late answer to a request given up, names a record other than the one asked for.
    const int named = dumpLayout->slotNamedBy (payload, length);
    if (named >= 0)
        return named == dumpRecord && ! isListeningForStrayReplies ? DumpReply::named : DumpReply::ignored;
    const auto block = dumpLayout->blockOfReply (payload, length);
    if (block == SequencerBlocks::Block::none)
        return DumpReply::ignored;
    // Only one reply answers a request that the reply cannot name: a second one would shift the records.
    if (isListeningForStrayReplies)
        return DumpReply::stray;
    // During the wait after the last record dumpRecord equals the slot count. The stray test above
    // must therefore come before this lookup, which would otherwise read past the end.
    return block == dumpLayout->slots[(size_t) dumpRecord].block ? DumpReply::unnamed : DumpReply::ignored;
}

void SequencerController::dumpReceived (const juce::uint8* payload, int length)
{
    if (! isDumping)
        return;
    const auto reply = judgeDumpReply (payload, length);
    // An ignored reply leaves the deadline as it was, so duplicates cannot prolong the wait for
    // the right answer.
    if (reply == DumpReply::ignored)
        return;
    if (reply == DumpReply::stray)
    {
        failDump ("the device sent more replies than it was asked for");
        return;
    }
    // This reference is taken before dumpRecord advances, so the length test and the append both
    // concern the record that was asked for.
    const auto& slot = dumpLayout->slots[(size_t) dumpRecord];
    // A record of another length would make the file unusable for a merge.
    if (length != dumpLayout->replyHeadLength() + slot.length)
    {
        failDump ("the device sent a damaged record");
        return;
    }
    if (! dumpWriter->append (*dumpLayout, slot, payload, length))
    {
        failDump ("the file " + dumpFile.getFullPathName() + " could not be written");
        return;
    }

    // The increment comes first so that the record just stored is counted: the first of 4 records
    // gives 0.25.
    setBusyProgress ((double) ++dumpRecord / (int) dumpLayout->slots.size());
    if (reply == DumpReply::named)
    {
        continueDump();
        return;
    }
    // Stray replies come close behind; the next request waits until none did.
    isListeningForStrayReplies = true;
    // The deadline now measures silence instead of a missing answer. This wait also follows the
    // last record, so the file is committed only after it.
    dumpDeadlineMs = nowMs() + strayReplyWaitMs;
    rearmTimer();
}

void SequencerController::continueDump()
{
    if (dumpRecord < (int) dumpLayout->slots.size())
        requestDumpRecord();
    else
        finishDump();
}

// An expired wait is good news while listening for stray replies and a failure while a request is
// open; the flag alone tells the two apart.
void SequencerController::dumpWaitEnded()
{
    if (isListeningForStrayReplies)
        continueDump();
    else
        failDump ("the device stopped responding");
}

void SequencerController::finishDump()
{
    const bool written = dumpWriter->commit();
    // The file and the type are copied because endDump clears both, and the messages below still
    // need them.
    const auto file = dumpFile;
    const int type = dumpLayout->type;
    endDump();
    if (! written)
    {
        showError ("Dump failed: the file " + file.getFullPathName() + " could not be written.");
        return;
    }
    tell (onDumpProgress, 100);
    if (traitsOf (type).dumpAnnouncesEnd)
        DialogSink::showMessage (MessageBoxIconType::InfoIcon, "Information", "Dump completed!.");
}

void SequencerController::failDump (const juce::String& reason)
{
    // Both counts are read before endDump resets them. The writer is dropped there without a
    // commit.
    const int done = dumpRecord, records = (int) dumpLayout->slots.size();
    endDump();
    showError ("Dump failed after " + juce::String (done) + " of " + juce::String (records) + " records: " + reason
               + ". The chosen file was not changed.");
}

// Common end of finished and failed dumps. The writer is destroyed here, so finishDump has to
// commit before it calls this.
void SequencerController::endDump()
{
    isDumping = false;
    isListeningForStrayReplies = false;
    // Replies still on their way belong to nobody now.
    updateWaitFlags();
    dumpWriter.reset();
    dumpLayout = nullptr;
    dumpFile = juce::File();
    dumpRecord = 0;
    bankIndex = patternIndex = 0;
    setBusyProgress (0.0);
    rearmTimer();
}

//==============================================================================
void SequencerController::mergeSequencerData00() { chooseMergeFile (0); }
void SequencerController::mergeSequencerData01() { chooseMergeFile (1); }
void SequencerController::mergeSequencerData03() { chooseMergeFile (3); }
void SequencerController::mergeSequencerData04() { chooseMergeFile (4); }
void SequencerController::mergeSequencerData05() { chooseMergeFile (5); }
void SequencerController::mergeSequencerData06() { chooseMergeFile (6); }
void SequencerController::mergeSequencerData07() { chooseMergeFile (7); }
void SequencerController::mergeSequencerData08() { chooseMergeFile (8); }
void SequencerController::mergeSequencerData10() { chooseMergeFile (10); }
void SequencerController::mergeSequencerData11() { chooseMergeFile (11); }
void SequencerController::mergeSequencerData12() { chooseMergeFile (12); }

void SequencerController::chooseMergeFile (int type)
{
    JUCE_ASSERT_MESSAGE_THREAD
    if (isDumping || isMerging || PatternBankLayout::forType (type) == nullptr)
        return;
    chooseFile ({ "Choose a file to open...", lastFolder(), "*.sqs", false },
                [this, type] (const juce::File& file)
    {
        if (file == juce::File())
            tell (onMergeProgress, -1);
        else
            mergeBankFromFile (type, file);
    });
}

void SequencerController::mergeBankFromFile (int type, const juce::File& file)
{
    JUCE_ASSERT_MESSAGE_THREAD
    const auto* layout = PatternBankLayout::forType (type);
    if (layout == nullptr || isDumping || isMerging)
        return;

    // The whole file is read and checked against the layout before the first record is sent, so an
    // unreadable file fails without touching the device.
    auto bank = std::make_unique<PatternBankFile>();
    if (const auto read = PatternBankFile::read (file, *layout, *bank); read.failed())
    {
        showError ("Merge failed: " + read.getErrorMessage() + " Nothing was sent.");
        return;
    }

    const auto deviceName = connectedDeviceName();
    if (bank->deviceName == deviceName)
    {
        startMerge (*layout, std::move (bank));
        return;
    }

    const auto question = "The file " + file.getFileName() + " was made on a " + bank->deviceName + ", not on this "
                        + deviceName + ". Merge it into the " + deviceName + " all the same?";
    // The bank sits in a shared_ptr because a lambda that holds a unique_ptr cannot be copied. The
    // transfer flags are tested again since the answer may come after another transfer began.
    // Moving the bank out empties the shared one, so the answer can be used once.
    confirmForeignFile (question, "Merge", [layout, shared = std::shared_ptr<PatternBankFile> (std::move (bank))] (SequencerController& c)
    {
        if (! c.isDumping && ! c.isMerging)
            c.startMerge (*layout, std::make_unique<PatternBankFile> (std::move (*shared)));
    });
}

// Takes over the bank but keeps only the address of the layout, which must therefore outlive the
// merge.
void SequencerController::startMerge (const PatternBankLayout& layout, std::unique_ptr<PatternBankFile> bank)
{
    mergeLayout = &layout;
    mergeBank = std::move (bank);
    isMerging = true;
    mergeRecord = 0;
    mergeRecordSends = 0;
    mergeRecordsNotWritten = 0;
    mergeTimeoutCount = 0;
    mergeSongIndex12 = 0;
    continueMergeSequencerData();
}

// Sends the record at mergeRecord, for the first attempt and for each retry alike. Only
// advanceMerge moves on to another record.
void SequencerController::continueMergeSequencerData()
{
    JUCE_ASSERT_MESSAGE_THREAD
    if (! isMerging)
        return;
    const auto& slot = mergeLayout->slots[(size_t) mergeRecord];
    bankIndex = slot.first;
    patternIndex = slot.second;
    // Only type 12 keeps songs behind song 0.
    if (slot.block == SequencerBlocks::Block::song && slot.first > 0)
        mergeSongIndex12 = slot.first;
    // The core gathers the type-10 device's messages otherwise, and its acknowledgements would wait.
    if (mergeLayout->type == 10)
        CoreController::getInstance()->gatherIncoming = false;

    // The first send counts as an attempt: with a limit of 3, a record goes out three times in all
    // before it is skipped.
    ++mergeRecordSends;
    sendToDevice (0x78, mergeLayout->writePayload (slot, mergeBank->dataOf (mergeRecord)));
    isMergeRecordTimerArmed = true;
    mergeDeadlineMs = nowMs() + mergeRecordWaitMs;
    rearmTimer();
}

// A record that used up its attempts is counted and left behind, and the merge goes on with the
// next one. finishMerge reports the count.
void SequencerController::retryOrSkipMergeRecord()
{
    if (mergeRecordSends < mergeRecordAttempts)
    {
        continueMergeSequencerData();
        return;
    }
    ++mergeRecordsNotWritten;
    advanceMerge();
}

void SequencerController::mergeRecordTimedOut()
{
    // Neither a retry nor advanceMerge clears this count, so expiries on successive records add up
    // until the merge is given up.
    if (++mergeTimeoutCount >= mergeGiveUpExpiries)
        giveUpMerge();
    else
        retryOrSkipMergeRecord();
}

void SequencerController::advanceMerge()
{
    // The next record starts with its full number of attempts; without this reset it would inherit
    // the sends of the one before.
    mergeRecordSends = 0;
    const int records = (int) mergeLayout->slots.size();
    ++mergeRecord;
    tell (onMergeProgress, percentOf (mergeRecord, records));
    setBusyProgress ((double) mergeRecord / records);
    if (mergeRecord < records)
        continueMergeSequencerData();
    else
        finishMerge();
}

void SequencerController::finishMerge()
{
    // Copied first, because endMerge drops the layout that the type and the record count come
    // from.
    const int type = mergeLayout->type, notWritten = mergeRecordsNotWritten, records = (int) mergeLayout->slots.size();
    endMerge();
    // The recall also runs when some records were not written.
    if (traitsOf (type).mergeRecallsAtEnd)
        recall (type);
    tell (onMergeProgress, 100);
    if (notWritten > 0)
        showError ("Merge failed: " + juce::String (notWritten) + " of " + juce::String (records)
                   + " records were not written. The device rejected them or did not answer.");
    else if (traitsOf (type).mergeAnnouncesEnd)
        DialogSink::showMessage (MessageBoxIconType::InfoIcon, "Information", "Merge completed!.");
}

// Ends the merge at once, without sending the remaining records or recalling the pattern. Records
// already sent are not taken back.
void SequencerController::giveUpMerge()
{
    endMerge();
    showError ("Sequencer merge failed: the device stopped responding. The data may not have been fully written.");
}

void SequencerController::endMerge()
{
    if (mergeLayout != nullptr && mergeLayout->type == 10)
        CoreController::getInstance()->gatherIncoming = false;
    // With this cleared, a late call of continueMergeSequencerData returns before it reaches the
    // layout and the bank released below.
    isMerging = false;
    isMergeRecordTimerArmed = false;
    mergeTimeoutCount = 0;
    mergeBank.reset();
    mergeLayout = nullptr;
    mergeRecord = mergeRecordSends = 0;
    bankIndex = patternIndex = 0;
    setBusyProgress (0.0);
    rearmTimer();
}
