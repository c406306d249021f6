/*
 * Moves presets between the connected YF-35 or KEM 350 and a file of preset messages. An export
 * goes through startPresetExport to a PresetExportRun, which asks with sendPresetRead, is fed by
 * the onReceivePresetData handlers and ends in finishPresetExport, where the collected bytes go to
 * the save dialog. An import opens a file, has presetMessagesFromFile check and renumber its
 * messages, then sends one message directly (YF-35) or hands them to a PresetImportRun driven by
 * acknowledgements (KEM 350). Positions come from currentPresetIndex, which needs the settings
 * values to be loaded. An export does not start during another export or a KEM 350 import.
 */
#include "settings/GeneralController.h"

#include <algorithm>

#include "core/CoreController.h"
#include "devices/Tool.h"
#include "devices/ToolPacking.h"
#include "devices/ToolSysex.h"
#include "settings/PresetExportRun.h"
#include "settings/PresetFileExchange.h"
#include "settings/PresetImportRun.h"
#include "settings/PresetSyxFile.h"
#include "update/UpdateController.h"

namespace
{
// The name runs from this index to the end of the unpacked KEM 350 preset data.
constexpr int presetNameOffset = 150;
constexpr int missingListedAtMost = 20;
constexpr int kem350BankSize = 100;

/** Where a model keeps the current preset in its settings entries, and its bank size. */
struct PresetSelection
{
    const char* deviceName;
    // Both entries are indexes into GeneralController::values, so that array must be longer than
    // the larger of them.
    int bankEntry;
    int numberEntry;
    int bankSize;
};

// With bank 2 in entry 18 and number 5 in entry 19, a YF-35 is on preset 5 + 2 * 20 = 45.
constexpr PresetSelection presetSelections[] = {
    { "YF-35", 18, 19, 20 },
    { "KEM 350", 13, 0, kem350BankSize },
};

CoreController& core()
{
    return *CoreController::getInstance();
}

// Null for a model without a row in the table; currentPresetIndex then reports -1.
const PresetSelection* selectionOfCurrentModel()
{
    for (auto& selection : presetSelections)
        if (core().currentDeviceName == selection.deviceName)
            return &selection;
    return nullptr;
}

bool isYF35() { return core().currentDeviceName == "YF-35"; }
bool isKEM350() { return core().currentDeviceName == "KEM 350"; }

/** The transfers place presets from the current one, which the device reports with its settings. */
void tellCurrentPresetUnknown()
{
    PresetFileExchange::tell (MessageBoxIconType::WarningIcon, "Warning",
                              "The " + core().currentDeviceName + " has not reported its current preset yet. "
                                  "Open this page again to read it from the device, then try again.");
}

/** The position of the command byte: after the device byte from protocol 3 on. */
int commandPosition (const Zandorvik::Device& device)
{
    // Indexes 4 to 6 hold the three model bytes, so the command follows at 7, or at 8 when the
    // device byte takes 7.
    return device.protocol >= 3 ? 8 : 7;
}

/** The entry as the settings page stores it, converted from its text to an integer. */
int entryOf (const juce::Array<juce::var>& values, int entry)
{
    return values[entry].toString().getIntValue();
}

/** The preset index of a preset message (78 low high ...); -1 when it is too short for one. */
int presetIndexOf (const juce::uint8* message, int length)
{
    const int at = commandPosition (core().currentDevice());
    if (message == nullptr || length < at + 4)
        return -1;
    // The index travels as two seven-bit halves, low one first: 300 is sent as 44 and 2, and 44 +
    // 128 * 2 gives 300 again.
    return message[at + 1] + 128 * message[at + 2];
}

bool sendPresetRead (int index)
{
    const auto& device = core().currentDevice();
    using namespace Zandorvik::Tool;
    return core().sendMidiMessageNow (buildSysexMessage_PKT77 (device.protocol, modelByte (device, 0), modelByte (device, 1),
                                                               modelByte (device, 2), index & 0x7F, index >> 7));
}

/** A preset message of the connected model, as the instrument sends one and takes one back:
    its header, its device byte, command 78, an index of a preset and at least one data byte. */
bool isPresetMessage (const PresetSyxFile::Bytes& message)
{
    const auto& device = core().currentDevice();
    const int at = commandPosition (device);
    // The shortest message has the command, two index bytes, one data byte and the closing byte
    // from the command position on, hence at + 5. This test comes first because the ones below
    // read up to at + 2 without looking at the size.
    if (message.size() < at + 5 || ! Zandorvik::Tool::startsWithMakerHeader (message.begin(), message.size()))
        return false;
    for (int i = 0; i < 3; ++i)
        if (message[4 + i] != Zandorvik::Tool::modelByte (device, i))
            return false;
    // Before protocol 3 there is no device byte, and index 7 is already the command.
    if (at == 8 && message[7] != Zandorvik::Tool::deviceByteFor (Zandorvik::Tool::modelByte (device, 1), Zandorvik::Tool::modelByte (device, 2)))
        return false;
    return message[at] == 0x78 && message[at + 1] + 128 * message[at + 2] < GeneralController::presetsPerInstrument;
}

// With 25 missing presets the text lists the first 20 and ends in "and 5 more", which keeps the
// message box readable.
juce::String listOfMissing (const juce::Array<int>& missing)
{
    juce::StringArray listed;
    for (int i = 0; i < juce::jmin (missing.size(), missingListedAtMost); ++i)
        listed.add (juce::String (missing[i]));
    auto text = listed.joinIntoString (", ");
    if (missing.size() > missingListedAtMost)
        text << " and " << (missing.size() - missingListedAtMost) << " more";
    return text;
}

/** The end of an import that did not finish, by PresetImportRun::Outcome. */
constexpr const char* importFailureTexts[] = {
    "",
    "The device refused preset ",
    "The device did not acknowledge preset ",
    "Could not send preset ",
};
} // namespace

//==============================================================================
PresetExportRun& GeneralController::presetExport()
{
    // Created on first use and kept for later exports. The cast to double matters: handled / total
    // in integers would stay 0 until the last preset.
    if (presetExportRun == nullptr)
        presetExportRun = std::make_shared<PresetExportRun> (PresetExportRun::Callbacks {
            sendPresetRead,
            [this] (int handled, int total) { setPresetProgress ((double) handled / total); },
            [this] (PresetExportRun::Result result) { finishPresetExport (std::move (result.file), result.missing, result.total); } });
    return *presetExportRun;
}

PresetImportRun& GeneralController::presetImport()
{
    // Created on first use and kept. Progress counts the message being sent as well, so 0 sent of
    // 4 already shows 0.25.
    if (presetImportRun == nullptr)
        presetImportRun = std::make_shared<PresetImportRun> (PresetImportRun::Callbacks {
            [] (const juce::MidiMessage& message) { return core().sendMidiMessageNow (message); },
            [this] (int sent, int total) { setPresetProgress ((sent + 1.0) / total); },
            [this] (PresetImportRun::Outcome outcome, int acknowledged, int total) { finishPresetImport ((int) outcome, acknowledged, total); } });
    return *presetImportRun;
}

PresetFileExchange& GeneralController::presetDialog()
{
    if (presetFileDialog == nullptr)
        presetFileDialog = std::make_shared<PresetFileExchange>();
    return *presetFileDialog;
}

bool GeneralController::presetExportRunning() const
{
    // Looks at the member instead of calling presetExport(), so that asking does not create a run.
    return presetExportRun != nullptr && presetExportRun->isRunning();
}

void GeneralController::setPresetProgress (double progress)
{
    core().busyProgress = progress;
    sendChangeMessage();
}

// Combines bank and number from the settings values into one index. Gives -1 when the model has no
// table row, the values are too few, or the result is out of range; callers take -1 as "not
// reported yet".
int GeneralController::currentPresetIndex() const
{
    const auto* selection = selectionOfCurrentModel();
    if (selection == nullptr || values.size() <= juce::jmax (selection->bankEntry, selection->numberEntry))
        return -1;
    const int bank = entryOf (values, selection->bankEntry), number = entryOf (values, selection->numberEntry);
    const int index = number + bank * selection->bankSize;
    // The number is checked on its own because the sum can hide a bad one: number 25 in bank 1 of
    // a YF-35 gives 45, which is really number 5 of bank 2.
    const bool valid = juce::isPositiveAndBelow (number, selection->bankSize) && juce::isPositiveAndBelow (index, presetsPerInstrument);
    return valid ? index : -1;
}

//==============================================================================
void GeneralController::readPresetDataKEM350 (int index)
{
    // An index out of range is dropped silently. The answer arrives later in
    // onReceivePresetDataKEM350.
    if (juce::isPositiveAndBelow (index, presetsPerInstrument))
        sendPresetRead (index);
}

void GeneralController::exportPreset()
{
    JUCE_ASSERT_MESSAGE_THREAD
    if (isKEM350())
        exportPreset_KEM350();
    else if (const int index = currentPresetIndex(); isYF35() && index >= 0)
        startPresetExport ({ index });
    else if (isYF35())
        tellCurrentPresetUnknown();
}

// Scope 0 exports the current preset, 1 its whole bank and 2 every preset. Scope 2 works without a
// known current preset; any other scope leaves the list empty, which startPresetExport ignores.
void GeneralController::exportPreset_KEM350()
{
    juce::Array<int> indices;
    const int current = currentPresetIndex();
    if (current < 0 && (presetTransferScope == 0 || presetTransferScope == 1))
    {
        tellCurrentPresetUnknown();
        return;
    }
    // Rounds down to the start of the bank: preset 237 gives 237 - 37 = 200, so the bank covers
    // 200 to 299.
    const int bankStart = current >= 0 ? current - current % kem350BankSize : -1;
    if (presetTransferScope == 0 && current >= 0)
        indices.add (current);
    for (int i = 0; presetTransferScope == 1 && bankStart >= 0 && i < kem350BankSize; ++i)
        indices.add (bankStart + i);
    for (int i = 0; presetTransferScope == 2 && i < presetsPerInstrument; ++i)
        indices.add (i);
    startPresetExport (indices);
}

void GeneralController::startPresetExport (juce::Array<int> indices)
{
    if (indices.isEmpty() || presetExportRunning() || presetImportRunning)
        return;
    exporting = true;
    saveBuffer.clearQuick();
    presetExport().start (std::move (indices));
}

// Presets that did not answer do not stop the save: what arrived is still offered for saving, and
// the missing ones are named once the file is written. An empty file means that nothing arrived,
// so no dialog opens.
void GeneralController::finishPresetExport (Bytes file, juce::Array<int> missing, int total)
{
    exporting = false;
    saveBuffer = std::move (file);
    if (saveBuffer.isEmpty())
    {
        setPresetProgress (0.0);
        PresetFileExchange::tell (MessageBoxIconType::WarningIcon, "Failure", "The device did not answer; no preset was saved.");
        return;
    }
    setPresetProgress (1.0);

    // Stays empty when nothing is missing; the dialog's callback uses that to choose between the
    // success text and this one.
    juce::String report;
    if (! missing.isEmpty())
        report << "Saved " << (total - missing.size()) << " of " << total << " presets. These presets did not answer: "
               << listOfMissing (missing) << ".";

    // The dialog opens from a later message, after the export run's callback has returned. The
    // controller may be deleted in between, so the weak pointer must be tested before anything is
    // reached through this.
    juce::MessageManager::callAsync ([this, weak = std::weak_ptr<int> (lifetime), report]
    {
        if (weak.expired())
            return;
        presetDialog().save (saveBuffer, [this, report] (PresetFileExchange::Saved saved)
        {
            // The bar stays full while the dialog is open and is reset whatever the result. A
            // result other than failed or written gets no message.
            setPresetProgress (0.0);
            if (saved == PresetFileExchange::Saved::failed)
                PresetFileExchange::tell (MessageBoxIconType::WarningIcon, "Warning", "The file could not be written.");
            else if (saved == PresetFileExchange::Saved::written && report.isEmpty())
                PresetFileExchange::tell (MessageBoxIconType::InfoIcon, "Success", "Save successfully!");
            else if (saved == PresetFileExchange::Saved::written)
                PresetFileExchange::tell (MessageBoxIconType::WarningIcon, "Warning", report);
        });
    });
}

//==============================================================================
void GeneralController::onReceivePresetDataKEM350 (const juce::uint8* message, int length)
{
    JUCE_ASSERT_MESSAGE_THREAD
    // The preset data starts after the two preset-number bytes at 9 and 10.
    if (message == nullptr || length <= 12)
        return;
    // During an export the answers belong to the run, and the preset name on display stays as it
    // is.
    if (presetExportRunning())
    {
        presetExport().take (presetIndexOf (message, length), message, length);
        return;
    }

    // Leaves out the 11 bytes before the data and the closing byte, so the shortest accepted
    // message, 13 bytes, holds one packed byte.
    currentPresetData = Zandorvik::Tool::unpackBulkDumpDataKEM350 (message + 11, length - 12);
    // Data too short to reach the name leaves the old name in place, although currentPresetData
    // has already been replaced.
    if (currentPresetData.size() < presetNameOffset)
        return;

    juce::String name;
    for (int i = presetNameOffset; i < currentPresetData.size(); ++i)
        if (const auto c = currentPresetData[i]; c != 0x80 && c != '\r' && c != '\n')
            name += juce::String::charToString ((juce::juce_wchar) c);
    currentPresetName = name;
    sendChangeMessage();
}

void GeneralController::onReceivePresetDataYF35 (const juce::uint8* message, int length)
{
    // Outside an export, YF-35 preset data is ignored.
    JUCE_ASSERT_MESSAGE_THREAD
    if (presetExportRunning())
        presetExport().take (presetIndexOf (message, length), message, length);
}

//==============================================================================
void GeneralController::importPreset()
{
    JUCE_ASSERT_MESSAGE_THREAD
    if (isYF35())
        importPreset_YF35();
    else if (isKEM350())
        importPreset_KEM350();
}

// Turns a file into messages ready to send to consecutive positions from firstIndex. Refusals are
// reported here, so callers just stop on an empty result.
std::vector<juce::MidiMessage> GeneralController::presetMessagesFromFile (const Bytes& file, int firstIndex, int maxMessages)
{
    const auto messages = PresetSyxFile::split (file);
    // One message that does not fit the connected model refuses the whole file, before anything is
    // sent.
    if (! messages || ! std::all_of (messages->begin(), messages->end(), isPresetMessage))
    {
        PresetFileExchange::tell (MessageBoxIconType::WarningIcon, "Warning", "Incorrect file content.");
        return {};
    }
    if ((int) messages->size() > maxMessages)
    {
        PresetFileExchange::tell (MessageBoxIconType::WarningIcon, "Warning",
                                "The file holds " + juce::String ((int) messages->size()) + " presets; only "
                                    + juce::String (maxMessages) + " fit from the chosen position.");
        return {};
    }

    const int at = commandPosition (core().currentDevice());
    std::vector<juce::MidiMessage> toSend;
    int index = firstIndex;
    for (auto message : *messages)
    {
        // Overwrites the index stored in the file, so presets land in file order from the chosen
        // position and gaps close up. From 200 on, the second message gets 201, written as 73 and
        // 1. The loop variable is a copy, which leaves the split messages unchanged.
        message.set (at + 1, (juce::uint8) (index & 0x7F));
        message.set (at + 2, (juce::uint8) (index >> 7));
        toSend.emplace_back (message.begin(), message.size());
        ++index;
    }
    return toSend;
}

void GeneralController::importPreset_YF35()
{
    if (presetExportRunning())
        return;
    // Tested before the dialog opens, so that nobody picks a file that could not be placed.
    if (currentPresetIndex() < 0)
    {
        tellCurrentPresetUnknown();
        return;
    }
    presetDialog().open ([this] (const Bytes& file)
    {
        // Read again because the current preset can change while the dialog is open; the import
        // goes to the one current now.
        const int index = currentPresetIndex();
        if (index < 0)
        {
            tellCurrentPresetUnknown();
            return;
        }
        const auto messages = presetMessagesFromFile (file, index, 1);
        if (messages.empty())
            return;
        // Success here means that the message was sent; this path does not wait for an
        // acknowledgement.
        if (core().sendMidiMessageNow (messages.front()))
            PresetFileExchange::tell (MessageBoxIconType::InfoIcon, "Success", "Import successfully!");
        else
            PresetFileExchange::tell (MessageBoxIconType::WarningIcon, "Import Failed", "The preset could not be sent to the device.");
    });
}

void GeneralController::importPreset_KEM350()
{
    if (presetImportRunning || presetExportRunning())
        return;
    const int current = currentPresetIndex();
    // With preset 237 current, scope 0 starts at 237, scope 1 at 200 and scope 2 at 0. An unknown
    // current preset leaves -1 for scopes 0 and 1, which is caught below.
    const int first = presetTransferScope == 2 ? 0 : presetTransferScope == 1 && current >= 0 ? current - current % kem350BankSize : current;
    if (presetTransferScope < 0 || presetTransferScope > 2)
        return;
    if (first < 0)
    {
        tellCurrentPresetUnknown();
        return;
    }

    presetDialog().open ([this, first] (const Bytes& file)
    {
        // Another import may have started while this dialog was open.
        if (presetImportRunning)
            return;
        // The scope sets just the starting point: a file with more presets continues past the
        // chosen preset or bank, up to the instrument's last position.
        auto messages = presetMessagesFromFile (file, first, presetsPerInstrument - first);
        if (messages.empty())
            return;
        // Set before the start, because finishPresetImport clears it: a run that ended inside
        // start would otherwise leave it set and block later transfers. Acknowledgements are also
        // dropped while it is false.
        presetImportRunning = true;
        presetImport().start (std::move (messages));
    });
}

void GeneralController::onReceivePresetImportAck (int status)
{
    // Acknowledgements that arrive during a firmware update are not counted for an import. Status
    // 0 means that the preset was accepted.
    JUCE_ASSERT_MESSAGE_THREAD
    if (auto* update = core().updateController.get(); update != nullptr && update->updating)
        return;
    if (presetImportRunning)
        presetImport().acknowledged (status == 0);
}

// The outcome is also the index into importFailureTexts, so that table must keep the order of
// PresetImportRun::Outcome. With 4 of 10 acknowledged, the failing preset is named as 5 of 10.
void GeneralController::finishPresetImport (int outcome, int acknowledged, int total)
{
    presetImportRunning = false;
    setPresetProgress (0.0);
    if (outcome == (int) PresetImportRun::Outcome::imported)
    {
        PresetFileExchange::tell (MessageBoxIconType::InfoIcon, "Success", "Import successfully!");
        return;
    }
    PresetFileExchange::tell (MessageBoxIconType::WarningIcon, "Import Failed",
                            importFailureTexts[outcome] + juce::String (acknowledged + 1) + " of " + juce::String (total) + "; "
                                + juce::String (acknowledged) + " presets were imported.");
}
