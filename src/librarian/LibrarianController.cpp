#include "librarian/LibrarianController.h"

#include "core/CoreController.h"
#include "core/DialogSink.h"
#include "core/DumpFileMessages.h"
#include "devices/ToolPacking.h"
#include "devices/ToolSysex.h"
#include "update/UpdateController.h"

namespace
{
const char* const yf35FactoryNames[] = {
    "CosmicDawn", "NeonWave", "ArcticWind", "Quantum", "VelvetSky", "Lunar", "Acid", "SilkBass", "Frozen", "Solar",
    "Digital", "Obsidian", "Glitch", "Crystal", "Midnight", "Plasma", "Desert", "Binary", "Aurora", "Vintage",
    "Cyber", "Liquid", "Dark", "Tropic", "Retro", "Glass", "Abyss", "Robo", "Mystic", "Hyper",
    "Alien", "Memory", "Chrome", "Nebula", "8Bit", "Holo", "Ghost", "Overdrive", "Bamboo", "Time",
    "Purple", "Electric", "Sub", "Starlight", "Vuno", "Fractal", "DeepBass", "Glow", "Pixel", "ZeroG"
};
constexpr int yf35EmptyNamesFirst = 20;

juce::String deviceTag (int slot)
{
    return juce::String::charToString ((juce::juce_wchar) ('A' + slot / 128)) + juce::String (slot % 128).paddedLeft ('0', 3);
}
} // namespace

LibrarianController::LibrarianController()
{
    for (int i = 0; i < yf35EmptyNamesFirst; ++i)
        yf35PatchNames.add ({});
    for (auto* name : yf35FactoryNames)
        yf35PatchNames.add (name);
    while (yf35PatchNames.size() < yf35PresetCount)
        yf35PatchNames.add ({});

    for (int slot = 0; slot < slotCount; ++slot)
    {
        slotTagsQVLO.add (deviceTag (slot));
        patchDataQVLO.add ({});
        patchDataKEM27.add ({});
        sequenceDataKEM27.add ({});
    }
    slotTagsKEM27 = slotTagsQVLO;
}

LibrarianController::~LibrarianController()
{
    stopTimer();
}

void LibrarianController::timerCallback()
{
    JUCE_ASSERT_MESSAGE_THREAD
    stopTimer();
    // A YF-35 name read ends after 500 ms without a reply.
    if (yf35NameReadActive)
    {
        yf35NameReadActive = false;
        yf35NameIndex = 0;
    }
}

juce::uint16 LibrarianController::UnpackSysexData (const juce::uint8* in, juce::uint8* out, juce::uint32 length)
{
    return Zandorvik::Tool::UnpackSysexData (in, out, length);
}

juce::String LibrarianController::formatSlotTag (int slot)
{
    return juce::String::charToString ((juce::juce_wchar) ('A' + slot / 128)) + juce::String::formatted ("%03d", slot % 128 + 1);
}

juce::String LibrarianController::sanitizeForFilename (const juce::String& text)
{
    auto result = text;
    for (auto c : juce::String ("\\/:*?\"<>|"))
        result = result.replaceCharacter (c, '_');
    return result;
}

void LibrarianController::onReceivedPresetNameYF35 (const juce::uint8*, int)
{
    JUCE_ASSERT_MESSAGE_THREAD
    if (yf35NameIndex >= yf35PresetCount)
    {
        stopTimer();
        yf35NameReadActive = false;
        yf35NameIndex = 0;
        return;
    }

    yf35NameReadActive = true;
    auto* core = CoreController::getInstance();
    const auto device = core->getDeviceByName (core->currentDeviceName);
    if (device.protocol == 5)
    {
        // The name request always carries the device byte 00.
        using namespace Zandorvik::Tool;
        core->sendMidiMessageNow (buildSysexMessage_NoPKTAndDeviceID (
            modelByte (device, 0), modelByte (device, 1), modelByte (device, 2),
            { 0x00, 0x6E, (juce::uint8) (yf35NameIndex & 0x7F), (juce::uint8) ((yf35NameIndex >> 7) & 0x7F) }));
        ++yf35NameIndex;
    }
    startTimer (500);
}

void LibrarianController::reportFailedPatchNamesLoad()
{
    JUCE_ASSERT_MESSAGE_THREAD
    if (failedNameBanks.isEmpty())
        return;

    const auto text = "The device didn't respond in time while reading patch names for bank"
                      + juce::String (failedNameBanks.size() == 1 ? " " : "s ")
                      + failedNameBanks.joinIntoString (", ")
                      + ", even after retrying. Those slots' names may be missing or out of date. Please try reconnecting.";
    failedNameBanks.clear();
    operationFailed = true;
    DialogSink::showMessage (MessageBoxIconType::WarningIcon, "Some Patch Names Were Not Loaded", text);
}

void LibrarianController::saveOnePatchKem27 (Bytes patch, int slot, int size)
{
    JUCE_ASSERT_MESSAGE_THREAD
    if (! juce::isPositiveAndBelow (slot, slotTagsKEM27.size()))
        return;

    auto* core = CoreController::getInstance();
    DumpFileTask task;
    task.operation = "set";
    task.kind = "Preset";
    task.size = size;
    task.fileName = DumpFileMessages::paddedName ("PatchX " + slotTagsKEM27[slot]);
    task.data = patch;
    task.dataCopy = patch;
    core->submitDumpFileTask (task, core->buildDumpFileFrame (
                                        DumpFileMessages::writeHeaderPayload ((juce::uint32) size, task.fileName, {})));
}

int LibrarianController::exportPaceMs() const
{
    JUCE_ASSERT_MESSAGE_THREAD
    return CoreController::getInstance()->hasKem27FirmwareAtLeast04() ? 1 : 100;
}

LibrarianController::Completion LibrarianController::takeExportCompletion()
{
    auto completion = std::move (exportCompletion);
    exportCompletion = nullptr;
    return completion;
}

void LibrarianController::endExport()
{
    auto* core = CoreController::getInstance();
    core->busyProgress = 0.0;
    core->busyText.clear();
    sendChangeMessage();
}

void LibrarianController::failCurrentExportIndex (const juce::String& message, bool abandonRead)
{
    JUCE_ASSERT_MESSAGE_THREAD
    stopTimer();
    exportReadActive = false;
    readingSequence = false;
    sequenceReadPending = false;

    if (abandonRead)
        CoreController::getInstance()->abandonFrontDumpFileTask ("get");

    if (exportIndividually)
    {
        ++exportFailedCount;
        if (exportQueue.isEmpty())
        {
            finishIndividualExport();
        }
        else
        {
            exportAdvancePending = true;
            startTimer (exportPaceMs());
        }
        return;
    }

    busy = false;
    exportQueue.clear();
    exportRecords.clear();
    endExport();
    if (auto completion = takeExportCompletion())
        completion (false, message);
}

void LibrarianController::finishIndividualExport()
{
    JUCE_ASSERT_MESSAGE_THREAD
    busy = false;
    auto completion = takeExportCompletion();
    endExport();
    if (! completion)
        return;

    if (exportFailedCount == 0)
        completion (true, {});
    else
        completion (false, juce::String (exportFailedCount) + " of " + juce::String (exportTotal)
                               + " preset(s) could not be exported.");
}

void LibrarianController::writeExportRecords()
{
    JUCE_ASSERT_MESSAGE_THREAD
    busy = false;
    auto completion = takeExportCompletion();
    auto* core = CoreController::getInstance();
    core->busyText = "Writing preset file...";
    sendChangeMessage();

    const bool written = writePresetRecordsToFile (exportFile, exportRecords);
    exportRecords.clear();
    endExport();

    if (completion)
        completion (written, written ? juce::String() : "Could not write \"" + exportFile.getFullPathName() + "\".");
}

bool LibrarianController::writePresetRecordsToFile (const juce::File&, const juce::Array<ExportedPresetRecord>&)
{
    JUCE_ASSERT_MESSAGE_THREAD
    // The .vmpreset and .syx writers come with the preset files; until then nothing is written.
    return false;
}
