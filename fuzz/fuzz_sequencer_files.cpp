// Reads arbitrary files as .seq patterns (import) or .sqs banks (merge) of one sequencer type.
// Byte 0 picks the type, byte 1 import or merge; the rest is the file. A merge that starts is
// walked to its end with accepted acknowledgements, against a core with no ports.
// Run with -max_len=1048576 on a copy of fuzz/corpus/sequencer_files/.
#include <cstddef>
#include <cstdint>

#include "SequencerFuzzHarness.h"
#include "sequencer/PatternBankLayout.h"

namespace
{
constexpr int types[] = { 0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12 };
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    auto& harness = SequencerFuzzHarness::get();
    if (size < 2)
        return 0;
    const int type = types[data[0] % std::size (types)];
    const bool merge = (data[1] & 1) != 0 && PatternBankLayout::forType (type) != nullptr;

    const auto file = harness.folder.getChildFile (merge ? "bank.sqs" : "pattern.seq");
    file.replaceWithData (data + 2, size - 2);

    Zandorvik::Function function;
    function.name = "Sequencer";
    function.type = type;
    {
        SequencerController sequencer (function);
        if (merge)
            sequencer.mergeBankFromFile (type, file);
        else
            sequencer.importPatternFromFile (type, file);
        harness.answerDialogs();

        const int records = merge ? (int) PatternBankLayout::forType (type)->slots.size() : 0;
        for (int i = 0; i <= records && sequencer.isMerging; ++i)
            sequencer.receivedACK (0, 0);
        harness.clock.advance (10000);
        harness.answerDialogs();
    }
    harness.clock.advance (10000);
    return 0;
}
