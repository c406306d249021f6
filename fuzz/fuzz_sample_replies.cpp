// Feeds arbitrary bytes to the parsers of the sample drum machine's replies: the sample-info
// records and the bank table, through the controller as the core's dispatch hands them over.
// Nothing may read outside the message, and a bank table always has its fixed size.
// Run with -max_len=4096.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "FuzzCoreRig.h"
#include "samples/SampleController.h"
#include "samples/SampleMessages.h"

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    // Kept for the whole run and never torn down: the process ends without destroying them.
    static auto* juceInitialiser = new juce::ScopedJuceInitialiser_GUI();
    // The controller's delayed steps run on this clock after each input, not on timers that
    // pile up without a message loop.
    static auto& clock = *new fuzzing::FuzzClock();
    static const bool clockInstalled = (Scheduler::install (&clock), true);
    static Zandorvik::Function function;
    static auto& controller = *new SampleController (function);
    juce::ignoreUnused (juceInitialiser, clockInstalled);
    if (size < 1 || size > 70000)
        return 0;

    const int length = (int) size;
    const auto unpacked = SampleMessages::unpackReply (data, length);
    for (auto& info : SampleMessages::parseSampleInfos (unpacked))
        if (info["name"].toString().length() > 16)
            std::abort();

    function.type = data[0] & 1;
    controller.functionType = function.type;
    controller.receivedAllSampleInfos (data, length);
    controller.receivedBankData (data, length);
    if (length >= SampleMessages::replyDataStart
        && controller.bankData.size() != controller.slotCount * (function.type == 1 ? 16 : 14) + 272)
        std::abort();
    if (controller.bankNames.size() > 16)
        std::abort();
    controller.sampleInfos.clearQuick();
    clock.runDue (256);
    return 0;
}
