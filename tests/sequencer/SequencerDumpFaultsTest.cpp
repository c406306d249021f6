/*
 * Dumps whole pattern banks from a simulated instrument that loses, delays or repeats replies, and
 * checks that a wrong file is never reported as complete. dumpUntilItEnds runs one dump, sorts its
 * end into an Outcome and uses holdsTheMemory to compare the file with the instrument's records.
 * The first test draws faults from fixed seeds, and the others place a single fault at a chosen
 * reply. Whether replies name their pattern decides how a repeated reply is handled: it is ignored
 * if they do and ends the dump if they don't.
 */
#include <iostream>
#include <map>

#include "sequencer/PatternBankFile.h"
#include "sequencer/SequencerFixture.h"

namespace
{
using Fault = SimulatedInstrument::Fault;

constexpr int bankTypes[] = { 0, 1, 3, 4, 5, 6, 7, 8, 10, 11, 12 };
constexpr int seedsPerType = 20;
// The clock moves in steps of this size, so a moment is only known to within 50 ms.
constexpr int stepMs = 50;
// Faults on about 2 % of the requests; one delay in eleven outlasts the dump's wait for a reply.
constexpr int longestDelayMs = 5500;

// Types 0, 1 and 3 finish without a dialog. Their success shows only as progress 100, while a
// failure still brings up a message.
bool announcesDump (int type)
{
    return type != 0 && type != 1 && type != 3;
}
} // namespace

class SequencerDumpFaultsTest : public SequencerFixture
{
protected:
    /** How a dump under faults ended. */
    enum class Outcome
    {
        completed,
        // Counts only with a single error dialog, no progress of 100 and no file left behind.
        failedWithMessage,
        wrongFileReportedComplete,
        // Covers a dump that never ended as well as one whose signals contradict each other.
        endedOtherwise
    };

    /** Runs one dump of the connected type into the file until it ends, then lets every late reply in. */
    Outcome dumpUntilItEnds (SequencerController& sequencer, const juce::File& file)
    {
        bool finished = false;
        // Latches the 100, so a progress call that follows cannot take it back.
        sequencer.onDumpProgress = [&finished] (int percent) { finished = finished || percent == 100; };
        dialogs.requests.clear();
        // A file from an earlier run would make a failed dump look as if it had written one.
        file.deleteFile();

        sequencer.dumpBankToFile (sequencer.sequencerType, file);
        rig.settle();
        // Gives up after 600000 ms of simulated time, so a dump that hangs becomes a result and
        // not an endless loop.
        for (int waited = 0; sequencer.isDumping && waited < 600000; waited += stepMs)
            rig.advance (stepMs, stepMs);
        const bool ended = ! sequencer.isDumping;
        // Lets the longest possible delay run out, so no reply of this dump reaches the next one.
        rig.advance (longestDelayMs + stepMs, stepMs);
        // The callback refers to the local variable finished and must be gone before this method
        // returns.
        sequencer.onDumpProgress = nullptr;

        if (! ended)
            return Outcome::endedOtherwise;
        // Progress and dialogs must agree before the content is looked at; a missing or additional
        // message is no success.
        if (finished && texts() == (announcesDump (sequencer.sequencerType) ? std::vector<juce::String> { "Dump completed!." } : std::vector<juce::String>()))
            return holdsTheMemory (sequencer.sequencerType, file) ? Outcome::completed : Outcome::wrongFileReportedComplete;
        const bool toldWhy = ! finished && dialogs.requests.size() == 1 && dialogs.requests[0].title == "Error"
                          && dialogs.requests[0].text.startsWith ("Dump failed") && ! file.exists();
        return toldWhy ? Outcome::failedWithMessage : Outcome::endedOtherwise;
    }

    /** True when the file holds every record of the instrument as its replies carry them. */
    bool holdsTheMemory (int type, const juce::File& file) const
    {
        const auto& layout = *PatternBankLayout::forType (type);
        PatternBankFile bank;
        if (PatternBankFile::read (file, layout, bank).failed())
            return false;
        // The slot index serves both sides: record i of the instrument belongs to slot i of the
        // bank. One differing byte is enough to fail.
        for (int i = 0; i < (int) layout.slots.size(); ++i)
        {
            const auto expected = simulated->replyData (i);
            if (! std::equal (expected.begin(), expected.end(), bank.dataOf (i)))
                return false;
        }
        return true;
    }
};

TEST_F (SequencerDumpFaultsTest, NoDumpUnderRandomFaultsReportsAWrongFileAsComplete)
{
    for (bool echoes : { true, false })
    {
        std::map<Outcome, int> tally;
        for (int type : bankTypes)
        {
            auto& sequencer = connectType (type);
            simulated->echoesSelectors = echoes;
            for (int n = 0; n < seedsPerType; ++n)
            {
                // Gives each run its own number, so a failure can be repeated: type 12 without
                // echoes and n = 19 is 12519. The 500 keeps the two passes apart, as n stays below
                // 20.
                const juce::int64 seed = 1000 * type + (echoes ? 0 : 500) + n;
                const auto name = "seed " + juce::String (seed) + " (type " + juce::String (type)
                                + (echoes ? "" : ", replies name no pattern") + ")";
                simulated->fillMemory ((int) seed);
                simulated->injectRandomFaults ({ seed, 1, 1, 10, 10, longestDelayMs });
                const auto outcome = dumpUntilItEnds (sequencer, temp.file ("faults.sqs"));
                ++tally[outcome];
                const auto shown = texts();
                // A failed dump is acceptable under faults as long as it says so; a wrong file or
                // an unclear end is not.
                EXPECT_TRUE (outcome == Outcome::completed || outcome == Outcome::failedWithMessage)
                    << name << (outcome == Outcome::wrongFileReportedComplete ? " reported a wrong file complete" : " ended without a clear result")
                    << ": " << juce::StringArray (shown.data(), (int) shown.size()).joinIntoString (" | ");

                // Only a reply that never comes in time ends a dump, or for replies that name no
                // pattern, a second reply to one request.
                const auto& drawn = simulated->drawn;
                // A delay within one 50 ms step of the limit is left open, because the clock is
                // too coarse to tell which side it falls on.
                const bool mustComplete = drawn.lost == 0 && drawn.dropped == 0
                                       && drawn.longestDelayMs < SequencerController::replyWaitMs - stepMs
                                       && (echoes || drawn.duplicated == 0);
                if (mustComplete)
                {
                    EXPECT_EQ (outcome, Outcome::completed) << name << " had no fault that ends a dump: "
                                                            << juce::StringArray (shown.data(), (int) shown.size()).joinIntoString (" | ");
                }
            }
            simulated->injectRandomFaults ({});
        }
        // An outcome that did not occur reads as 0 from the map. Each pass covers 20 * 11 = 220
        // dumps.
        std::cout << "[  dumps   ] " << (echoes ? "replies naming their pattern: " : "replies naming no pattern: ")
                  << tally[Outcome::completed] << " complete, " << tally[Outcome::failedWithMessage] << " failed with a message, "
                  << tally[Outcome::wrongFileReportedComplete] << " wrong but reported complete, "
                  << tally[Outcome::endedOtherwise] << " otherwise, of " << seedsPerType * (int) std::size (bankTypes) << "\n";
    }
}

TEST_F (SequencerDumpFaultsTest, ADuplicatedReplyIsAppendedOnce)
{
    for (int type : bankTypes)
    {
        auto& sequencer = connectType (type);
        const int records = (int) PatternBankLayout::forType (type)->slots.size();
        simulated->fillMemory (type);
        // Covers the first two replies, one in the middle and the last, after which no further
        // request follows.
        for (int duplicated : { 0, 1, 5, records - 1 })
        {
            SCOPED_TRACE ("type " + juce::String (type) + ", reply " + juce::String (duplicated) + " twice");
            instrument->inject (Fault::duplicate, 1, duplicated);
            EXPECT_EQ (dumpUntilItEnds (sequencer, temp.file ("twice.sqs")), Outcome::completed);
            // One request for each record: the repeated reply neither skips a record nor causes
            // another request.
            EXPECT_EQ ((int) sent (0x77).size(), records);
            instrument->received.clear();
        }
    }
}

TEST_F (SequencerDumpFaultsTest, TheLateReplyOfADumpThatGaveUpIsNotTakenByTheNext)
{
    for (int type : { 0, 6, 12 })
    {
        SCOPED_TRACE (type);
        auto& sequencer = connectType (type);
        const int records = (int) PatternBankLayout::forType (type)->slots.size();
        simulated->fillMemory (type);
        // The reply for record 10 comes 1000 ms after the dump has given up waiting for it.
        instrument->inject (SimulatedInstrument::FaultPlan (Fault::delay, 1, 10, SequencerController::replyWaitMs + 1000));
        sequencer.dumpBankToFile (type, temp.file ("first.sqs"));
        rig.advance (SequencerController::replyWaitMs);
        ASSERT_FALSE (sequencer.isDumping);
        dialogs.requests.clear();
        // Taken while that reply is still on its way, so the final difference counts it too.
        const int repliesBefore = instrument->repliesSent;

        // The first request of the next dump is still unanswered when record 10 comes in.
        instrument->inject (SimulatedInstrument::FaultPlan (Fault::delay, 1, 0, 2000));
        EXPECT_EQ (dumpUntilItEnds (sequencer, temp.file ("second.sqs")), Outcome::completed);
        // The late reply plus one for each record: the second dump asked for nothing twice.
        EXPECT_EQ (instrument->repliesSent - repliesBefore, 1 + records);
    }
}

TEST_F (SequencerDumpFaultsTest, ASecondReplyToARequestThatNoReplyNamesEndsTheDump)
{
    for (int type : bankTypes)
    {
        SCOPED_TRACE (type);
        auto& sequencer = connectType (type);
        const int records = (int) PatternBankLayout::forType (type)->slots.size();
        simulated->fillMemory (type);
        simulated->echoesSelectors = false;
        // Existing content shows that a failed dump leaves the chosen file alone. dumpUntilItEnds
        // would delete it, so the dump is started directly.
        const auto kept = temp.write ("kept.sqs", "the backup of last week");
        // Index 5 is the sixth reply, hence the 6 records in the message below.
        instrument->inject (Fault::duplicate, 1, 5);

        sequencer.dumpBankToFile (type, kept);
        rig.settle();
        EXPECT_TRUE (sequencer.isWaitingForData) << "the dump hears a second reply";
        // Each record whose reply names no pattern waits for a second reply before the next request.
        rig.advance (6 * SequencerController::strayReplyWaitMs, 10);
        EXPECT_EQ (texts(), std::vector<juce::String> { "Dump failed after 6 of " + juce::String (records)
                                                        + " records: the device sent more replies than it was asked for. "
                                                          "The chosen file was not changed." });
        EXPECT_EQ ((int) sent (0x77).size(), 6);
        EXPECT_EQ (kept.loadFileAsString(), "the backup of last week");
        EXPECT_FALSE (sequencer.isDumping);
        EXPECT_FALSE (sequencer.isWaitingForData);
        dialogs.requests.clear();
    }
}
