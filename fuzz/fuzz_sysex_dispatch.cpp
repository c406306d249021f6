// Feeds arbitrary SysEx replies to the core's dispatch while the controllers of a model wait for
// answers (acknowledgement slots, batched reads, mode and chain queries, update and sample replies).
//
// Input: byte 0 picks the model, byte 1 the waiting states to arm (one bit each), the rest is
// the message (its first byte is always taken as F0).
// Run with -max_len=70000 on a copy of fuzz/corpus/sysex_dispatch/.
#include <cstddef>
#include <cstdint>

#include "FuzzCoreRig.h"
#include "samples/SampleController.h"
#include "settings/CalibrationController.h"
#include "settings/GeneralController.h"
#include "settings/PatchSettingsController.h"
#include "settings/PolychainController.h"
#include "update/UpdateController.h"

namespace
{
enum Armed : uint8_t
{
    swapSlots = 1 << 0,      // the librarian's acknowledgement slots
    batchReads = 1 << 1,     // KEM 27 global and patch reads with a batch in flight
    generalAcks = 1 << 2,    // a preset import or a drum machine's globals reload
    modeAndChain = 1 << 3,   // poly-chain and calibration mode queries, the chain settings
    updating = 1 << 4,       // a firmware update runs
    sampleStatus = 1 << 5,   // the sample page waits for a status
    patchAndBank = 1 << 6,   // the patch page waits for the current patch and bank
    exporting = 1 << 7,      // preset exports and a mini-preset request
};

void arm (CoreController& core, uint8_t armed)
{
    if (auto* general = core.generalController.get())
    {
        general->awaitingKem27SwapReply = (armed & swapSlots) != 0;
        general->awaitingQvloSwapReply = (armed & swapSlots) != 0;
        general->kem27SwapAck = general->kem27SwapNack = general->qvloSwapAck = general->qvloSwapNack = [] {};
        if (armed & batchReads)
        {
            general->busy = true;
            general->batchSize = 4;
            general->batchIds = { 1, 2, 3, 4 };
        }
        general->presetImportRunning = general->awaitingDrumAck = (armed & generalAcks) != 0;
        general->exporting = (armed & exporting) != 0;
        if (armed & exporting)
            general->expectMiniPresets (GeneralController::maxMiniPresetsPerRequest);
    }
    if (auto* patch = core.patchSettingsController.get())
    {
        patch->awaitingPatchAndBank = (armed & patchAndBank) != 0;
        if (armed & batchReads)
        {
            patch->busy = true;
            patch->batchIds = { 1, 2 };
        }
    }
    if (auto* polychain = core.polychainController.get())
        polychain->awaitingMode = polychain->awaitingSettings = (armed & modeAndChain) != 0;
    if (auto* calibration = core.calibrationController.get())
        calibration->awaitingModeReport = (armed & modeAndChain) != 0;
    if (auto* update = core.updateController.get())
        update->updating = (armed & updating) != 0;
    if (auto* sample = core.sampleController.get())
        sample->awaitingStatus = (armed & sampleStatus) != 0;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    static fuzzing::Rig rig;
    if (size < 3 || size > 70000)
        return 0;

    auto& core = *rig.core;
    rig.enter (fuzzing::models[data[0] % std::size (fuzzing::models)]);
    arm (core, data[1]);

    juce::HeapBlock<juce::uint8> bytes (size - 2);
    std::copy (data + 2, data + size, bytes.get());
    bytes[0] = 0xF0;
    core.handleSysexMessage (juce::MidiMessage (bytes.get(), (int) size - 2));

    rig.clock.runDue (16);
    fuzzing::runMessages();
    return 0;
}
