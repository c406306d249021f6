#include "settings/GeneralController.h"

#include "core/CoreController.h"
#include "core/Scheduler.h"
#include "devices/EmbeddedResources.h"
#include "devices/Tool.h"
#include "devices/ToolSysex.h"
#include "settings/PresetFileExchange.h"
#include "settings/SyxFileMessages.h"

namespace
{
using Bytes = GeneralController::Bytes;

CoreController& core()
{
    return *CoreController::getInstance();
}

// Positions in a mini-preset message.
constexpr int bulkByte = 10, standardSlotByte = 11, standardLastMessageByte = 12;
constexpr int pelkSlotByte = 10, pelkMessageCountByte = 11, pelkPauseByte = 12;
constexpr juce::uint8 onePresetMarker = 0x01, bulkMarker = 0x0A, pelkLongPauseMarker = 0x11;
/** The Pelk family writes its slot only into the first eight. */
constexpr int pelkWritableSlots = 8;
constexpr int standardMinimumLength = 13, pelkMinimumLength = 14;

const juce::String featureName ("Preset import/export");
const juce::String chooseTitle ("Choose a file to open...");
const juce::String onePatternOnly ("This syx file include one pattern only, please select the correct import number.");
const juce::String multiplePatterns ("This syx file include multiple patterns, please select the 'ALL'or'Bulk'.");

std::array<juce::uint8, 3> connectedModel()
{
    const auto& device = core().currentDevice();
    return { (juce::uint8) Zandorvik::Tool::modelByte (device, 0), (juce::uint8) Zandorvik::Tool::modelByte (device, 1),
             (juce::uint8) Zandorvik::Tool::modelByte (device, 2) };
}

/** A mini-preset message of the connected model: 78 01 after the device byte, long enough for its family. */
SyxFileMessages::Problem checkMiniPresetFile (const SyxFileMessages& file, bool pelk)
{
    const int minimum = pelk ? pelkMinimumLength : standardMinimumLength;
    return file.check ({ connectedModel(), [minimum] (const Bytes& m)
                         { return m.size() >= minimum && m[8] == 0x78 && m[9] == 0x01; } });
}

juce::String notMiniPresetsText()
{
    return "This file does not hold mini presets of the " + core().currentDeviceName + ".";
}
} // namespace

//==============================================================================
// Receiving.

void GeneralController::expectMiniPresets (int presetCount)
{
    JUCE_ASSERT_MESSAGE_THREAD
    miniPresetMessagesExpected = juce::jlimit (0, maxMiniPresetsPerRequest, presetCount) * maxMessagesPerMiniPreset;
}

bool GeneralController::takeMiniPresetMessage (const juce::uint8* message, int length)
{
    // The instrument may send these unasked, and keep sending: only what a request brings is kept.
    if (message == nullptr || miniPresetMessagesExpected <= 0 || length > maxMiniPresetMessageBytes)
        return false;
    --miniPresetMessagesExpected;
    saveBuffer.addArray (message, length);
    sendChangeMessage();
    return true;
}

void GeneralController::sendMiniPresetRequest (const Bytes& payload)
{
    const auto& device = core().currentDevice();
    using namespace Zandorvik::Tool;
    sendToCurrentDevice (buildSysexMessage_PKT77 (device.protocol, modelByte (device, 0), modelByte (device, 1),
                                                  modelByte (device, 2), payload));
    miniPresetQuiet.start (miniPresetQuietMs);
}

void GeneralController::requestMiniPreset (bool restart)
{
    JUCE_ASSERT_MESSAGE_THREAD
    if (core().rejectInDemo (featureName))
        return;
    const bool all = exportIndex == miniPresetCount;
    if (! all && ! juce::isPositiveAndBelow (exportIndex, juce::jmin (miniPresetCount, 128)))
        return;
    if (restart)
    {
        // A new run starts from nothing, whatever an earlier one left behind.
        miniPresetIndex = 0;
        miniPresetMessages = 0;
        saveBuffer.clearQuick();
    }
    miniPresetRun = MiniPresetRun::standard;
    miniPresetsExpected = all ? miniPresetsInAll : 1;
    requestStandardMiniPreset (all, all ? miniPresetIndex : exportIndex);
}

void GeneralController::requestStandardMiniPreset (bool bulk, int slot)
{
    expectMiniPresets (1);
    sendMiniPresetRequest ({ 0x01, bulk ? bulkMarker : onePresetMarker, (juce::uint8) (slot & 0x7F) });
}

void GeneralController::onReceiveMiniPresetData (const juce::uint8* message, int length)
{
    JUCE_ASSERT_MESSAGE_THREAD
    if (length <= standardLastMessageByte + 1 || ! takeMiniPresetMessage (message, length))
        return;
    if (miniPresetRun != MiniPresetRun::standard)
        return;

    miniPresetQuiet.start (miniPresetQuietMs);
    setBusyProgress (2.0);
    if (++miniPresetMessages <= message[standardLastMessageByte])
        return;

    miniPresetMessages = 0;
    // Only an "All" run waits for more than one preset; it goes on with the next index.
    if (++miniPresetIndex < miniPresetsExpected)
        requestStandardMiniPreset (true, miniPresetIndex);
    else
        miniPresetRunEnded (true);
}

void GeneralController::requestPelkMiniPreset (bool)
{
    JUCE_ASSERT_MESSAGE_THREAD
    if (core().rejectInDemo (featureName))
        return;
    const bool all = exportIndex == miniPresetCount;
    if (! all && ! juce::isPositiveAndBelow (exportIndex, juce::jmin (miniPresetCount, 128)))
        return;
    // Every run counts its messages from the start.
    saveBuffer.clearQuick();
    miniPresetMessages = 0;
    miniPresetRun = MiniPresetRun::pelk;
    miniPresetsExpected = all ? miniPresetsInAll : 1;
    expectMiniPresets (miniPresetsExpected);
    sendMiniPresetRequest ({ 0x01, (juce::uint8) (exportIndex & 0x7F), 0x00 });
}

void GeneralController::onReceivePelkavorMiniPresetData (const juce::uint8* message, int length)
{
    JUCE_ASSERT_MESSAGE_THREAD
    if (length <= pelkMessageCountByte + 1 || ! takeMiniPresetMessage (message, length))
        return;
    if (miniPresetRun != MiniPresetRun::pelk)
        return;

    miniPresetQuiet.start (miniPresetQuietMs);
    setBusyProgress (2.0);
    if (++miniPresetMessages >= message[pelkMessageCountByte] * miniPresetsExpected)
        miniPresetRunEnded (true);
}

void GeneralController::miniPresetRunEnded (bool complete)
{
    miniPresetQuiet.stop();
    miniPresetRun = MiniPresetRun::none;
    miniPresetMessages = 0;
    miniPresetMessagesExpected = 0;
    if (! complete)
    {
        setBusyProgress (0.0);
        showAlertWindow ("Warning", "The device stopped sending the mini presets.");
        return;
    }
    // Never inside the dispatch that brought the last message.
    std::weak_ptr<int> alive = lifetime;
    Scheduler::get().callAfterDelay (0, [this, alive]
    {
        if (alive.expired())
            return;
        setBusyProgress (0.0);
        openSyxFile();
    });
}

void GeneralController::openSyxFile()
{
    chooseSyxFile (chooseTitle, true, [this] (const juce::File& file)
    {
        const bool written = file != juce::File() && writeWholeFile (file, saveBuffer);
        if (written)
            showAlertWindow ("Success", "Save successfully!", 0);
        else if (file != juce::File())
            showAlertWindow ("Warning", "The file could not be written.");
        setBusyProgress (0.0);
    });
}

void GeneralController::setBusyProgress (double progress)
{
    core().busyProgress = progress;
    sendChangeMessage();
}

//==============================================================================
// Importing.

void GeneralController::importMiniPreset()
{
    importMiniPresets (false);
}

void GeneralController::importPelkMiniPreset()
{
    importMiniPresets (true);
}

void GeneralController::importMiniPresets (bool pelk)
{
    JUCE_ASSERT_MESSAGE_THREAD
    if (pelk ? pelkImportRunning : miniPresetImportRunning)
    {
        miniPresetImport.step();
        return;
    }
    if (core().rejectInDemo (featureName))
        return;
    chooseSyxFile (chooseTitle, false, [this, pelk] (const juce::File& file) { importMiniPresetFile (file, pelk); });
}

void GeneralController::importMiniPresetFile (const juce::File& file, bool pelk)
{
    if (file == juce::File())
        return;
    const auto contents = SyxFileMessages::read (file);
    if (contents.problem() == SyxFileMessages::Problem::unreadable)
    {
        showAlertWindow ("Warning", PresetFileExchange::unreadableText (file));
        return;
    }
    // Every message passes only with its full length, so the markers read below are there.
    if (checkMiniPresetFile (contents, pelk) != SyxFileMessages::Problem::none)
    {
        showAlertWindow ("Warning", notMiniPresetsText());
        return;
    }

    auto messages = contents.messages();
    if (pelk)
    {
        for (auto& message : messages)
            if (juce::isPositiveAndBelow (importIndex, pelkWritableSlots))
                message.set (pelkSlotByte, (juce::uint8) importIndex);
        startMiniPresetImport (messages, true, false);
        return;
    }

    const bool all = importIndex == miniPresetCount;
    const bool single = juce::isPositiveAndBelow (importIndex, juce::jmin (miniPresetCount, 128));
    const int marker = contents.bytes()[bulkByte];
    if (all && marker != bulkMarker)
    {
        showAlertWindow ("Warning", onePatternOnly);
        return;
    }
    if (! all && (! single || marker != onePresetMarker))
    {
        showAlertWindow ("Warning", multiplePatterns);
        return;
    }

    if (single)
        for (auto& message : messages)
            message.set (standardSlotByte, (juce::uint8) importIndex);
    startMiniPresetImport (messages, false, false);
}

void GeneralController::factoryMiniPreset (juce::String resourceName)
{
    JUCE_ASSERT_MESSAGE_THREAD
    if (core().rejectInDemo (featureName))
        return;
    int size = 0;
    const auto* data = EmbeddedResources::getNamedResource (resourceName.toRawUTF8(), size);
    if (data == nullptr || size <= 0)
    {
        showAlertWindow ("Warning", "The factory mini presets of the " + core().currentDeviceName
                                        + " are not part of this application.");
        return;
    }

    const SyxFileMessages contents (data, (size_t) size);
    if (checkMiniPresetFile (contents, false) != SyxFileMessages::Problem::none)
    {
        showAlertWindow ("Warning", notMiniPresetsText());
        return;
    }
    // Sent as stored; the import target the user chose stays as it is.
    startMiniPresetImport (contents.messages(), false, true);
}

void GeneralController::startMiniPresetImport (const std::vector<Bytes>& messages, bool pelk, bool factory)
{
    miniPresetImport.cancel();
    miniPresetImportRunning = ! pelk;
    pelkImportRunning = pelk;
    factoryImport = factory;
    miniPresetImport.start (messages, [pelk] (const Bytes& message)
    {
        const bool longPause = pelk && message.size() > pelkPauseByte && message[pelkPauseByte] == pelkLongPauseMarker;
        return longPause ? pelkLongPauseMs : miniPresetPauseMs;
    });
}

void GeneralController::miniPresetImportEnded (bool sentAll)
{
    const bool factory = factoryImport;
    miniPresetImportRunning = false;
    pelkImportRunning = false;
    factoryImport = false;
    const bool resetStage = sentAll && factory && factoryPattern && factoryResetPending();

    if (! sentAll)
        showAlertWindow ("Warning", "Import failed: the device is not connected.");
    else if (! factoryResetPending())
        showAlertWindow ("Success", "Import successfully!", 0);
    setBusyProgress (0.0);

    if (resetStage)
    {
        factoryResetRequested = false;
        factoryResetConfirmed = false;
        factoryResetSecondStage = true;
        factoryStage.start (factoryStageDelayMs);
    }
}
