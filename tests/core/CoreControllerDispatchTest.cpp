#include <gtest/gtest.h>

#include "core/CoreController.h"
#include "librarian/LibrarianController.h"
#include "samples/SampleController.h"
#include "sequencer/SequencerController.h"
#include "settings/CalibrationController.h"
#include "settings/GeneralController.h"
#include "settings/PatchSettingsController.h"
#include "settings/PolychainController.h"
#include "support/ManualScheduler.h"
#include "support/RecordingDialogSink.h"
#include "support/TempFolder.h"
#include "update/UpdateController.h"
#include "wavetables/WavePresetController.h"
#include "wavetables/WavetableController.h"

using Handler = CoreController::SysexHandler;
using Handlers = std::vector<Handler>;
using Bytes = std::vector<int>;

namespace
{
/** A maker frame of model 00 01 m2: with the device byte d (or none when d is -1), then the rest. */
Bytes maker (int m2, int d, Bytes rest)
{
    Bytes frame { 0xF0, 0x00, 0x3B, 0x6E, 0x00, 0x01, m2 };
    if (d >= 0)
        frame.push_back (d);
    frame.insert (frame.end(), rest.begin(), rest.end());
    frame.push_back (0xF7);
    return frame;
}

Bytes kem27 (Bytes rest) { return maker (0x3E, 0x7F, std::move (rest)); }

Bytes universal (int subId) { return { 0xF0, 0x7E, 0x00, subId, 0x00, 0xF7 }; }

/** A protocol-0 version reply carrying the text, one character per byte pair. */
Bytes lumoVersion (const std::string& text)
{
    Bytes frame { 0xF0, 0x00, 0x3B, 0x6E, 0x00, 0x7F, 0x71, 0x00 };
    for (unsigned char c : text)
    {
        frame.push_back (c >> 4);
        frame.push_back (c & 0x0F);
    }
    frame.insert (frame.end(), { 0x00, 0x00, 0x00, 0xF7 });
    return frame;
}

DumpFileTask startedTask (const char* operation)
{
    DumpFileTask task;
    task.operation = operation;
    task.fileName.addArray ("Globals         ", 16);
    task.started = true;
    task.hasStartMessage = true;
    return task;
}
} // namespace

/** The singleton core with the shipped registry and every controller of the dispatch, whatever
    the model lists, so that each rule can be reached. */
class DispatchTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        core = CoreController::getInstance();
        core->initialize (juce::File (VOXMARANTH_BUILD_DIR).getChildFile ("Devices"), temp.file ("settings"));
        ASSERT_TRUE (core->registryLoaded);
        core->onSysexHandlerCalled = [this] (Handler handler) { seen.push_back (handler); };
    }

    void TearDown() override { CoreController::deleteInstance(); }

    Zandorvik::Function& function (const char* name)
    {
        auto* found = core->findFunction (core->currentDeviceName, name);
        return found == nullptr ? placeholder : *found;
    }

    void connect (const juce::String& deviceName)
    {
        core->resetControllers();
        core->dumpFileQueue.clear();
        core->currentDeviceName = deviceName;
        core->currentMode = 255;
        core->generalController = std::make_unique<GeneralController> (function ("General"));
        core->patchSettingsController = std::make_unique<PatchSettingsController> (function ("PatchSettings"));
        core->sequencerController = std::make_unique<SequencerController> (function ("Sequencer"));
        core->polychainController = std::make_unique<PolychainController> (function ("PolyChain"));
        core->calibrationController = std::make_unique<CalibrationController> (function ("Calibration"));
        core->updateController = std::make_unique<UpdateController> (function ("Update"));
        core->sampleController = std::make_unique<SampleController> (function ("Sample"));
        core->librarianController = std::make_unique<LibrarianController>();
        core->wavetableController = std::make_unique<WavetableController>();
        core->wavePresetController = std::make_unique<WavePresetController>();
        seen.clear();
    }

    Handlers dispatch (const Bytes& bytes)
    {
        seen.clear();
        std::vector<juce::uint8> raw (bytes.begin(), bytes.end());
        core->handleSysexMessage (juce::MidiMessage (raw.data(), (int) raw.size()));
        return seen;
    }

    ManualScheduler clock;
    RecordingDialogSink dialogs;
    TempFolder temp;
    CoreController* core = nullptr;
    Zandorvik::Function placeholder;
    Handlers seen;
};

TEST_F (DispatchTest, EachMessageReachesItsHandler)
{
    struct Row
    {
        const char* what;
        const char* device;
        std::function<void (CoreController&)> arrange;
        Bytes message;
        Handlers expected;
    };
    auto nothing = [] (CoreController&) {};
    auto kem27GlobalBatch = [] (CoreController& c)
    {
        c.generalController->busy = true;
        c.generalController->batchIds = { 5 };
    };
    auto sequencerWaits = [] (CoreController& c) { c.sequencerController->isWaitingForData = true; };
    auto pollWaits = [] (CoreController& c) { c.polychainController->awaitingSettings = true; };

    const Row rows[] = {
        // What the dispatch leaves alone.
        { "packet 00", "Kem 27", nothing, kem27 ({ 0x00, 0x01 }), {} },
        { "packet 34", "Kem 27", nothing, kem27 ({ 0x34 }), {} },
        { "another maker", "Kem 27", nothing, { 0xF0, 0x00, 0x20, 0x33, 0x00, 0x01, 0x3E, 0x7F, 0x09, 0x00, 0x01, 0x02, 0x03, 0xF7 }, {} },
        { "another model", "Kem 27", nothing, maker (0x40, 0x7F, { 0x09, 0x00, 0x01, 0x02, 0x03 }), {} },
        { "too short for the maker header", "Kem 27", nothing, kem27 ({}), {} },
        { "no device connected", "", nothing, kem27 ({ 0x09, 0x00, 0x01, 0x02, 0x03 }), {} },
        { "a universal ACK nobody waits for", "Kem 27", nothing, universal (0x7F), {} },
        { "another model during a transfer", "Kem 27", [] (CoreController& c) { c.dumpFileQueue.add (startedTask ("set")); },
          maker (0x40, 0x7F, { 0x09, 0x00, 0x01, 0x02, 0x03 }), {} },

        // Universal ACK and NAK.
        { "ACK for the KEM 27 swap slot", "Kem 27", [] (CoreController& c) { c.generalController->awaitingKem27SwapReply = true; },
          universal (0x7F), { Handler::swapAckKem27 } },
        { "NAK for the KEM 27 swap slot first", "Kem 27", [] (CoreController& c)
          {
              c.generalController->awaitingKem27SwapReply = true;
              c.generalController->awaitingQvloSwapReply = true;
          },
          universal (0x7E), { Handler::swapNakKem27 } },
        { "NAK for the QV-Lo swap slot", "QV-Lo 27", [] (CoreController& c) { c.generalController->awaitingQvloSwapReply = true; },
          universal (0x7E), { Handler::swapNakQVLO } },
        { "WAIT leaves the swap slot waiting", "Kem 27", [] (CoreController& c) { c.generalController->awaitingKem27SwapReply = true; },
          universal (0x7C), {} },
        { "NAK for the global batch in flight", "Kem 27", kem27GlobalBatch, universal (0x7E), { Handler::kem27GlobalNack } },
        { "ACK for the global batch does nothing", "Kem 27", kem27GlobalBatch, universal (0x7F), {} },
        { "NAK for the patch batch in flight", "Kem 27", [] (CoreController& c)
          {
              c.patchSettingsController->busy = true;
              c.patchSettingsController->batchIds = { 7 };
          },
          universal (0x7E), { Handler::kem27PatchNack } },
        { "NAK during a started write goes to the transfer only", "Kem 27", [=] (CoreController& c)
          {
              kem27GlobalBatch (c);
              c.dumpFileQueue.add (startedTask ("set"));
          },
          universal (0x7E), { Handler::dumpFileHandshake } },

        // Protocol 0.
        { "Lumo R calibration report", "Lumo R", nothing,
          { 0xF0, 0x00, 0x3B, 0x6E, 0x00, 0x7F, 0x71, 0x01, 0x00, 0x02, 0x00, 0x00, 0x00, 0x01, 0xF7 }, { Handler::calibrationReport } },
        { "Lumo R calibration report too short", "Lumo R", nothing,
          { 0xF0, 0x00, 0x3B, 0x6E, 0x00, 0x7F, 0x71, 0x01, 0x00, 0x02, 0x00, 0x00, 0x00, 0xF7 }, {} },
        { "Lumo R version of four fields", "Lumo R", nothing, lumoVersion ("LR,x,1.2.3,y"),
          { Handler::firmwareVersion, Handler::databaseCheck } },
        { "Lumo R version of five fields", "Lumo R", nothing, lumoVersion ("LR,x,y, 4.5.6 ,z"),
          { Handler::firmwareVersion, Handler::databaseCheck } },
        { "Lumo R version of three fields", "Lumo R", nothing, lumoVersion ("LR,1.2.3,y"), {} },
        { "Lumo R update reply", "Lumo R", nothing, { 0xF0, 0x00, 0x3B, 0x6E, 0x00, 0x7F, 0x7E, 0x5A, 0x01, 0x00, 0x0F, 0xF7 },
          { Handler::lumoRUpdateReply } },
        { "Lumo R packet at byte 7", "Lumo R", nothing, { 0xF0, 0x00, 0x3B, 0x6E, 0x00, 0x7F, 0x00, 0x09, 0x00, 0x01, 0x02, 0x03, 0xF7 },
          { Handler::firmwareVersion, Handler::databaseCheck } },

        // Dump-file frames of a running read.
        { "the instrument's data packet", "Kem 27", [] (CoreController& c) { c.dumpFileQueue.add (startedTask ("get")); },
          kem27 ({ 0x74, 0x07, 0x02, 0x00, 0x00, 0x05, 0x05 }), { Handler::dumpFileFrame } },
        { "a dump-file frame without a transfer", "Kem 27", nothing, kem27 ({ 0x74, 0x07, 0x02, 0x00, 0x00, 0x05, 0x05 }), {} },

        // Model-specific messages before the packet switch.
        { "ORNA global block", "ORNA", nothing, maker (0x39, 0x00, { 0x76, 0x01, 0x64, 0x32 }), { Handler::waveGlobalSettings } },
        { "ORNA slot names", "ORNA", nothing, maker (0x39, 0x00, { 0x74, 0x60, 0x00 }), { Handler::waveSlotNames } },
        { "ORNA wave preset", "ORNA", nothing, maker (0x39, 0x00, { 0x74, 0x06, 0x00, 0x01 }), { Handler::wavePreset } },
        { "ORNA sequence", "ORNA", nothing, maker (0x39, 0x00, { 0x74, 0x0E, 0x00, 0x01 }), { Handler::wavePreset } },
        { "ORNA preset answer", "ORNA", nothing, maker (0x39, 0x00, { 0x74, 0x12, 0x00, 0x01 }), { Handler::wavePresetAck } },
        { "ORNA sequence answer", "ORNA", nothing, maker (0x39, 0x00, { 0x74, 0x0A, 0x00, 0x01 }), { Handler::wavePresetAck } },
        { "mini preset", "Preset Synth 1C", nothing, maker (0x1C, 0x00, { 0x78, 0x01, 0x00, 0x02 }), { Handler::miniPreset } },
        { "Pelk mini preset", "Pelk", nothing, maker (0x30, 0x00, { 0x78, 0x01, 0x02 }), { Handler::pelkMiniPreset } },

        // The packet switch.
        { "acknowledgement for everyone who waits", "VX DRUM", [] (CoreController& c)
          {
              c.updateController->updating = true;
              c.sequencerController->isStorePending = true;
              c.sequencerController->storeAcksExpected = 2;
              c.sampleController->awaitingStatus = true;
              c.generalController->awaitingDrumAck = true;
          },
          maker (0x28, 0x00, { 0x01, 0x00, 0x00 }),
          { Handler::updateAck, Handler::sequencerAck, Handler::sampleAck, Handler::generalAck } },
        { "acknowledgement without a status", "VX DRUM", [] (CoreController& c)
          {
              c.sampleController->awaitingStatus = true;
              c.generalController->presetImportRunning = true;
          },
          maker (0x28, 0x00, { 0x01 }), { Handler::generalAck } },
        { "acknowledgement nobody waits for", "VX DRUM", nothing, maker (0x28, 0x00, { 0x01, 0x00, 0x00 }), {} },
        { "mode reply", "NV-6000", [] (CoreController& c)
          {
              c.polychainController->awaitingMode = true;
              c.calibrationController->awaitingModeReport = true;
          },
          maker (0x46, 0x00, { 0x03, 0x05 }),
          { Handler::modeChanged, Handler::polychainMode, Handler::calibrationMode, Handler::coreChange } },
        { "update step reply while updating", "Kem 27", [] (CoreController& c) { c.updateController->updating = true; },
          kem27 ({ 0x07 }), { Handler::updateStep } },
        { "update step reply while idle", "Kem 27", nothing, kem27 ({ 0x05 }), {} },
        { "firmware version", "Kem 27", nothing, kem27 ({ 0x09, 0x00, 0x01, 0x02, 0x03 }), { Handler::firmwareVersion, Handler::databaseCheck } },
        { "firmware version while updating", "Kem 27", [] (CoreController& c) { c.updateController->updating = true; },
          kem27 ({ 0x09, 0x00, 0x01, 0x02, 0x03 }), { Handler::firmwareVersion, Handler::updateStep, Handler::databaseCheck } },
        { "firmware version too short", "Kem 27", nothing, kem27 ({ 0x09, 0x00, 0x01 }), {} },
        { "device byte is not checked", "Kem 27", nothing, maker (0x3E, 0x00, { 0x09, 0x00, 0x01, 0x02, 0x03 }),
          { Handler::firmwareVersion, Handler::databaseCheck } },
        { "protocol 2 carries its packet at byte 7", "Dump Synth 33", nothing, maker (0x33, -1, { 0x09, 0x00, 0x01, 0x02, 0x03 }),
          { Handler::firmwareVersion, Handler::databaseCheck } },
        { "YF-35 preset name", "YF-35", nothing, maker (0x41, 0x00, { 0x6F, 0x00 }), { Handler::presetNameYF35 } },
        { "preset name of another model", "Kem 27", nothing, kem27 ({ 0x6F, 0x00 }), {} },
        { "VESKAR settings", "VESKAR", nothing, maker (0x42, 0x00, { 0x76, 0x05, 0x10 }), { Handler::veskarEntireData } },
        { "whole settings block", "Kem 27", nothing, kem27 ({ 0x76, 0x05, 0x10 }), { Handler::entireParameterSettings } },
        { "drum machine backup data", "VX DRUM", sequencerWaits, maker (0x28, 0x00, { 0x78, 0x31, 0x00 }), { Handler::sampleUserData } },
        { "drum machine sample infos", "QDR", nothing, maker (0x53, 0x00, { 0x78, 0x30, 0x00 }), { Handler::sampleInfos } },
        { "drum machine bank", "XT-318", nothing, maker (0x68, 0x00, { 0x78, 0x4F, 0x00 }), { Handler::sampleBank } },
        { "drum machine pattern", "VX DRUM", sequencerWaits, maker (0x28, 0x00, { 0x78, 0x20, 0x00 }), { Handler::sequencerData } },
        { "pattern while the global block is awaited", "XT-41",
          [] (CoreController& c) { c.sequencerController->isLoadingGlobalData = true; },
          maker (0x45, 0x00, { 0x78, 0x02, 0x00 }), { Handler::sequencerData } },
        { "data block nobody awaits", "XT-41", nothing, maker (0x45, 0x00, { 0x78, 0x02, 0x00 }), {} },
        { "KEM 350 settings while a pattern is awaited", "KEM 350", sequencerWaits, maker (0x40, 0x00, { 0x78, 0x7E, 0x03 }),
          { Handler::sequencerData } },
        { "KEM 350 settings", "KEM 350", nothing, maker (0x40, 0x00, { 0x78, 0x7E, 0x03 }), { Handler::settingDataKEM350 } },
        { "KEM 350 preset 266", "KEM 350", nothing, maker (0x40, 0x00, { 0x78, 0x0A, 0x02 }), { Handler::presetDataKEM350 } },
        { "KEM 350 preset 400", "KEM 350", nothing, maker (0x40, 0x00, { 0x78, 0x10, 0x03 }), {} },
        { "YF-35 settings", "YF-35", nothing, maker (0x41, 0x00, { 0x78, 0x74, 0x03 }), { Handler::settingDataYF35 } },
        { "YF-35 preset 399", "YF-35", nothing, maker (0x41, 0x00, { 0x78, 0x0F, 0x03 }), { Handler::presetDataYF35 } },
        { "YF-35 preset 400", "YF-35", nothing, maker (0x41, 0x00, { 0x78, 0x10, 0x03 }), {} },
        { "QV-3 MICRO dump", "QV-3 MICRO", nothing, maker (0x31, 0x00, { 0x78, 0x01, 0x05 }), { Handler::dumpData } },
        { "QV-3 MICRO other block", "QV-3 MICRO", nothing, maker (0x31, 0x00, { 0x78, 0x02, 0x05 }), {} },
        { "poly-chain settings", "NV-6000", pollWaits, maker (0x46, 0x00, { 0x7E, 0x00, 0x04, 0x01, 0x00, 0x02 }),
          { Handler::polyChainSettings } },
        { "poly-chain settings one byte short", "NV-6000", pollWaits, maker (0x46, 0x00, { 0x7E, 0x00, 0x04, 0x01 }), {} },
        { "poly-chain settings without the priority", "NV-6000", pollWaits, maker (0x46, 0x00, { 0x7E, 0x00, 0x04, 0x01, 0x00 }), {} },
        { "poly-chain settings nobody asked for", "NV-6000", nothing, maker (0x46, 0x00, { 0x7E, 0x00, 0x04, 0x01, 0x00, 0x02 }), {} },
        { "dump of a dump synthesizer", "Dump Synth 33", nothing, maker (0x33, -1, { 0x15, 0x01, 0x02 }), { Handler::dumpData } },
        { "other packet of a dump synthesizer", "Dump Synth 33", nothing, maker (0x33, -1, { 0x13, 0x01, 0x02 }), {} },
        { "HALDEN preset", "HALDEN", nothing, maker (0x4C, -1, { 0x25, 0x01, 0x02 }), { Handler::presetDataHALDEN } },
        { "KEM 27 patch and bank", "Kem 27", [] (CoreController& c)
          {
              c.patchSettingsController->awaitingPatchAndBank = true;
              c.patchSettingsController->busy = true;
          },
          kem27 ({ 0x50, 0x0C, 0x00, 0x00 }), { Handler::kem27PatchAndBank } },
        { "KEM 27 patch parameters", "Kem 27", [=] (CoreController& c)
          {
              c.patchSettingsController->busy = true;
              kem27GlobalBatch (c);
          },
          kem27 ({ 0x50, 0x0C, 0x00, 0x00 }), { Handler::kem27PatchParameter } },
        { "KEM 27 global parameters", "Kem 27", kem27GlobalBatch, kem27 ({ 0x50, 0x0C, 0x00, 0x00 }), { Handler::kem27GlobalParameter } },
        { "KEM 27 parameters nobody reads", "Kem 27", nothing, kem27 ({ 0x50, 0x0C, 0x00, 0x00 }), {} },
    };

    for (auto& row : rows)
    {
        SCOPED_TRACE (row.what);
        connect (row.device);
        row.arrange (*core);
        EXPECT_EQ (dispatch (row.message), row.expected);
    }
}

TEST_F (DispatchTest, ASwapSlotIsOneShot)
{
    connect ("Kem 27");
    int acks = 0;
    core->generalController->kem27SwapAck = [&] { ++acks; };
    core->generalController->awaitingKem27SwapReply = true;

    dispatch (universal (0x7F));
    dispatch (universal (0x7F));
    EXPECT_EQ (acks, 1);
    EXPECT_FALSE (core->generalController->awaitingKem27SwapReply);

    core->generalController->awaitingQvloSwapReply = true; // an empty callback is skipped
    EXPECT_EQ (dispatch (universal (0x7E)), Handlers { Handler::swapNakQVLO });
}

TEST_F (DispatchTest, ModeRepliesAreRecordedAndPassedOnAsReported)
{
    const std::pair<int, int> modes[] = { { 0x00, 0x00 }, { 0x10, 0x10 }, { 0x20, 0x20 }, { 0x21, 0x21 }, { 0x05, 0x31 }, { 0x7F, 0x31 } };
    for (auto [reported, recorded] : modes)
    {
        connect ("NV-6000");
        core->calibrationController->awaitingModeReport = true;
        dispatch (maker (0x46, 0x00, { 0x03, reported }));
        EXPECT_EQ (core->currentMode, recorded) << reported;
        EXPECT_EQ (core->calibrationController->calibrating, reported == 0x10) << reported;
        EXPECT_FALSE (core->calibrationController->awaitingModeReport);
    }
}

TEST_F (DispatchTest, VersionRepliesReachTheUpdateController)
{
    connect ("Lumo R");
    dispatch (lumoVersion ("LR,x,1.2.3,y"));
    EXPECT_EQ (core->updateController->getFirmwareVersionString(), "1.2.3");

    connect ("Kem 27");
    dispatch (kem27 ({ 0x09, 0x00, 0x00, 0x04, 0x01 }));
    EXPECT_EQ (core->updateController->getFirmwareVersionString(), "0.4.1");
}

TEST_F (DispatchTest, PayloadStartsAfterThePacketByte)
{
    connect ("ORNA");
    dispatch (maker (0x39, 0x00, { 0x76, 0x07, 0x64, 0x32 }));
    EXPECT_EQ (core->generalController->ornaHead, 0x07);
    EXPECT_EQ (core->generalController->ornaValues[0], 100);
    EXPECT_EQ (core->generalController->ornaValues[1], 50);
    EXPECT_TRUE (core->generalController->entireData.isEmpty());

    connect ("XT-41");
    core->sequencerController->recallSequencerData06();
    Bytes pattern { 0x78, 0x00, 0x00, 0x02, 0x03, 0x00 };
    pattern.resize (pattern.size() + 64, 0);
    dispatch (maker (0x45, 0x00, pattern));
    EXPECT_EQ (core->sequencerController->sequencerData06.scale, 2);

    connect ("Kem 27");
    dispatch (kem27 ({ 0x76, 0x05, 0x10 }));
    EXPECT_EQ (core->generalController->entireData, (juce::Array<int> { 0x05, 0x10 }));
}
