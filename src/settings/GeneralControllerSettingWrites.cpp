/*
 * Sends changed global settings back to the instrument. Single parameters go out at once through
 * setOneParameter, while saveCsvValue gathers edits and lets writeCsvValues rewrite the model's
 * whole settings block after a short delay. The YF-35 and KEM 350 take that block as one packed
 * message; the models with a "Globals" file get it through queueGlobalsWrite as a dump file task
 * with its header. The delayed path reads the shared values array at the moment it runs, so the
 * edits must be stored there first.
 */
#include "settings/GeneralController.h"

#include "core/CoreController.h"
#include "core/DumpFileMessages.h"
#include "core/Scheduler.h"
#include "devices/Tool.h"
#include "devices/ToolPacking.h"
#include "settings/GlobalBlockLayouts.h"
#include "update/UpdateController.h"

namespace
{
constexpr int waveBlockPacket = 0x76;

/** The firmware bytes that end a "Globals" header: from 0.3.104 on, the version; before, none. */
GeneralController::Bytes globalsHeaderTail()
{
    auto* update = CoreController::getInstance()->updateController.get();
    if (update == nullptr)
        return {};
    const auto& v = update->currentVersion;
    // Compares part by part: 0.3.103 fails and 0.3.104 passes, as does 0.4.0, whose last part no
    // longer counts.
    const bool withVersion = v[0] > 0 || (v[0] == 0 && (v[1] > 3 || (v[1] == 3 && v[2] >= 104)));
    if (! withVersion)
        return {};
    GeneralController::Bytes tail;
    for (int part : v)
        tail.add ((juce::uint8) juce::jlimit (0, 0x7F, part));
    return tail;
}
} // namespace

// A frame that isRefusedFrame reports is dropped without telling the caller.
void GeneralController::sendToCurrentDevice (const juce::MidiMessage& message)
{
    if (! Zandorvik::Tool::isRefusedFrame (message))
        CoreController::getInstance()->sendMidiMessageNow (message);
}

// A sub-packet of -1 means that the frame carries none.
juce::MidiMessage GeneralController::frameForDevice (const Zandorvik::Device& device, const Bytes& data, int pkt, int spkt)
{
    using namespace Zandorvik::Tool;
    const int m0 = modelByte (device, 0), m1 = modelByte (device, 1), m2 = modelByte (device, 2);
    return spkt == -1 ? buildSysexMessage_PKT (device.protocol, m0, m1, m2, data, pkt)
                      : buildSysexMessage_SPKT (device.protocol, m0, m1, m2, data, pkt, spkt);
}

// A packet of -1 marks a setting with nothing to send. Without a current device the call does
// nothing.
void GeneralController::setOneParameter (int pkt, int spkt, Bytes data, juce::String)
{
    if (pkt == -1)
        return;
    auto* core = CoreController::getInstance();
    if (const auto* device = core->findCurrentDevice())
        sendToCurrentDevice (frameForDevice (*device, data, pkt, spkt));
}

void GeneralController::setGlobalParametersWithIndex (int index, int value)
{
    // Fills the gap with zeros: with 3 entries, index 5 adds three, then sets the last. A negative
    // index stores nothing, yet listeners are told and the parameters read again.
    while (entireData.size() < index + 1)
        entireData.add (0);
    if (index >= 0)
        entireData.set (index, value);
    sendChangeMessage();
    readGlobalParameters();
}

void GeneralController::saveCsvValue()
{
    // Later calls during the delay can be dropped, because the pending write picks up their edits
    // from values.
    if (csvWriteScheduled)
        return;
    csvWriteScheduled = true;
    std::weak_ptr<int> alive = lifetime;
    Scheduler::get().callAfterDelay (saveCoalesceMs, [this, alive]
                                     {
                                         if (alive.expired())
                                             return;
                                         // Cleared before the write, so that an edit made while
                                         // writing schedules a new one.
                                         csvWriteScheduled = false;
                                         writeCsvValues();
                                     });
}

void GeneralController::sendWaveGlobalParametersBlock()
{
    // Fixed model bytes, used in place of those of the connected device.
    constexpr int ornaModel[] = { 0x00, 0x01, 0x39 };
    const auto* device = CoreController::getInstance()->findCurrentDevice();
    if (device == nullptr)
        return;
    sendToCurrentDevice (Zandorvik::Tool::buildSysexMessage_PKT (device->protocol, ornaModel[0], ornaModel[1], ornaModel[2],
                                                                 GlobalBlockLayouts::encodeOrna (ornaHead, ornaValues),
                                                                 waveBlockPacket));
}

void GeneralController::writeCsvValues()
{
    const auto& name = CoreController::getInstance()->currentDeviceName;
    if (name == "YF-35")
    {
        // The block is encoded as a whole from values, so nothing is written until the
        // instrument's own block has arrived.
        if (settingsBlockReceived)
            writeSettingsBlock (yf35SettingsSelector, GlobalBlockLayouts::encodeYF35 (values, blockHeader, yf35SectionA, yf35SectionB));
    }
    else if (name == "KEM 350")
    {
        if (settingsBlockReceived)
        {
            writeSettingsBlock (kem350SettingsSelector, GlobalBlockLayouts::encodeKEM350 (values, blockHeader));
            // Reads the preset named by the new settings, so that its displayed name follows.
            // Entry 13 must exist for that.
            if (values.size() > 13)
                readPresetDataKEM350 (GlobalBlockLayouts::kem350PresetOf (values));
        }
    }
    else if (readsGlobalsFile (name))
    {
        saveCsvValue_QVLO();
    }
    else if (name == "Kem 27")
    {
        writeGlobalsKEM27();
    }
}

void GeneralController::writeSettingsBlock (int selector, const Bytes& block)
{
    const auto* device = CoreController::getInstance()->findCurrentDevice();
    if (device == nullptr || block.isEmpty())
        return;
    // The two selector bytes stay outside the packing, which covers the block alone.
    Bytes payload { (juce::uint8) selector, settingsBlockSelector };
    payload.addArray (Zandorvik::Tool::packBulkDumpDataKEM350 (block.begin(), block.size()));
    using namespace Zandorvik::Tool;
    sendToCurrentDevice (buildSysexMessage_PKT78 (device->protocol, modelByte (*device, 0), modelByte (*device, 1),
                                                  modelByte (*device, 2), payload));
}

void GeneralController::saveCsvValue_QVLO()
{
    if (! qvloGlobalsReceived || values.isEmpty())
        return;
    const auto raw = GlobalBlockLayouts::encodeGlobalsQVLO (values);
    queueGlobalsWrite (raw, raw.size(), globalsHeaderTail());
}

void GeneralController::writeGlobalsKEM27()
{
    // The file is the device's own block with the edits put back: without one there is nothing to write.
    if (globalsBlock.isEmpty())
        return;
    // Edits globalsBlock in place, so the next write starts from this state.
    GlobalBlockLayouts::encodeGlobalsKEM27 (globalsBlock, values);
    // The same block goes back, with the length the instrument gave it.
    queueGlobalsWrite (globalsBlock, globalsDeclaredSize > 0 ? globalsDeclaredSize : globalsBlock.size(), {});
}

void GeneralController::queueGlobalsWrite (const Bytes& block, int declaredSize, const Bytes& firmwareTail)
{
    auto* core = CoreController::getInstance();
    const auto* device = core->findCurrentDevice();
    if (device == nullptr || core->demoMode)
        return;

    Bytes packed;
    // Packing turns each started group of 7 bytes into at most 8: 10 bytes reserve 16. The second
    // resize trims that to the count actually written.
    packed.resize ((block.size() + 6) / 7 * 8);
    packed.resize (Zandorvik::Tool::PackSysexData (block.begin(), packed.begin(), (juce::uint32) block.size()));

    const auto name = globalsFileName();
    DumpFileTask task;
    task.operation = "set";
    task.kind = "General";
    task.fileName = name;
    task.data = packed;
    task.dataCopy = packed;
    // The task and the header must agree on this length; it is the declared one, not the size of
    // the packed data.
    task.size = declaredSize;
    const auto header = DumpFileMessages::writeHeaderPayload ((juce::uint32) declaredSize, name, firmwareTail);
    using namespace Zandorvik::Tool;
    core->submitDumpFileTask (task, buildSysexMessage_NoPKTAndDeviceID (modelByte (*device, 0), modelByte (*device, 1),
                                                                        modelByte (*device, 2), header));
}
