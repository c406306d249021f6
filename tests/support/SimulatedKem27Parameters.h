#pragma once

#include <map>
#include <vector>

#include "support/SimulatedDumpFile.h"
#include "support/SimulatedInstrument.h"

/** Teaches a simulated KEM 27 its parameter protocol (command 50): batched reads (1F 00 and
    three bytes per id) answered from a table of values with a 0C reply, single writes (0A 00)
    that change the table, and the "Atrophy Names" file in its dump-file store.

        SimulatedKem27Parameters parameters (synth, files);
        parameters.values[64] = 5;
        parameters.setCurrentPatch (5, 2);      // what the patch-and-bank query reads
        parameters.multiIdRefusals = 1;         // the next batch of several ids gets a NAK
        parameters.silentReads = 4;             // the next four reads go unanswered
        EXPECT_EQ (parameters.reads[0].size(), 64u);

    An id that is not in the table reads 0.
*/
class SimulatedKem27Parameters
{
public:
    using Bytes = juce::Array<juce::uint8>;

    SimulatedKem27Parameters (SimulatedInstrument& instrument, SimulatedDumpFile& files);

    /** The parameter table: id to value. */
    std::map<int, int> values;
    /** The ids of the current patch and bank (the global parameters the query reads). */
    int patchId = 67, bankId = 68;
    void setCurrentPatch (int patch, int bank);
    /** Puts the names, one after the other, packed 7-in-8, as its "Atrophy Names" file. */
    void setAtrophyNames (const juce::StringArray& names);

    //==============================================================================
    // Faults
    /** The next this many reads of more than one id are refused with the universal NAK. */
    int multiIdRefusals = 0;
    /** The next this many single-id reads are refused with the universal NAK. */
    int singleIdRefusals = 0;
    /** The next this many reads are not answered at all. */
    int silentReads = 0;
    /** When 0 or more, the next reply carries at most this many values. */
    int nextReplyValueLimit = -1;

    //==============================================================================
    // What it saw
    /** The ids of every read request, in order. */
    std::vector<std::vector<int>> reads;
    /** Every write as (id, value), in order. */
    std::vector<std::pair<int, int>> writes;
    /** A read reply for these values, as the instrument sends it. */
    juce::MidiMessage replyFor (const std::vector<int>& replyValues) const;

private:
    bool receive (const juce::MidiMessage& message, std::vector<juce::MidiMessage>& replies);
    void answerRead (const std::vector<int>& ids, std::vector<juce::MidiMessage>& replies);
    juce::MidiMessage refusal() const;

    SimulatedInstrument& instrument;
    SimulatedDumpFile& files;
};
