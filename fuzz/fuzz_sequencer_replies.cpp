// Feeds arbitrary replies to a sequencer controller that waits for them.
// Byte 0 picks the sequencer type, byte 1 what it waits for (a recall, a global-block load or a
// bank dump); the rest are replies, each a 16-bit big-endian length and its bytes.
// Run with -max_len=8192 on a copy of fuzz/corpus/sequencer_replies/.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "SequencerFuzzHarness.h"

namespace
{
struct TypeEntry
{
    int type;
    void (SequencerController::*recall)();
};

const TypeEntry types[] = {
    { 0, &SequencerController::recallSequencerData00 },  { 1, &SequencerController::recallSequencerData01 },
    { 2, &SequencerController::recallSequencerData02 },  { 3, &SequencerController::recallSequencerData03 },
    { 4, &SequencerController::recallSequencerData04 },  { 5, &SequencerController::recallSequencerData05 },
    { 6, &SequencerController::recallSequencerData06 },  { 7, &SequencerController::recallSequencerData07 },
    { 8, &SequencerController::recallSequencerData08 },  { 10, &SequencerController::recallSequencerData10 },
    { 11, &SequencerController::recallSequencerData11 }, { 12, &SequencerController::recallSequencerData12 },
};

void arm (SequencerController& sequencer, const TypeEntry& entry, int mode, const juce::File& dumpFile)
{
    switch (mode)
    {
        case 1: sequencer.loadGlobalData(); break;
        case 2: sequencer.dumpBankToFile (entry.type, dumpFile); break;
        default: (sequencer.*entry.recall)(); break;
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    auto& harness = SequencerFuzzHarness::get();
    if (size < 2)
        return 0;
    const auto& entry = types[data[0] % std::size (types)];
    const int mode = data[1] % 3;

    Zandorvik::Function function;
    function.name = "Sequencer";
    function.type = entry.type;
    function.properties.set ("numofkey", (data[1] & 0x80) != 0 ? 61 : 121);
    {
        SequencerController sequencer (function);
        arm (sequencer, entry, mode, harness.folder.getChildFile ("dump.sqs"));
        harness.clock.advance (1000); // the paced requests leave

        size_t at = 2;
        while (at + 2 <= size)
        {
            const size_t length = std::min<size_t> ((size_t) (data[at] << 8 | data[at + 1]), size - at - 2);
            at += 2;
            // A copy of its own length, so reading past the reply is caught.
            std::vector<juce::uint8> reply (data + at, data + at + length);
            sequencer.receivedSequencerData (reply.empty() ? nullptr : reply.data(), (int) reply.size());
            at += length;
            harness.clock.advance (100);
        }
        harness.clock.advance (10000); // every wait times out
        harness.answerDialogs();
    }
    harness.clock.advance (10000);
    return 0;
}
