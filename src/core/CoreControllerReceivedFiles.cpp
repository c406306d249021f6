#include "core/CoreController.h"

#include "core/DialogSink.h"
#include "core/DumpFileMessages.h"
#include "core/ToolMidiLog.h"
#include "librarian/LibrarianController.h"
#include "settings/GeneralController.h"

namespace
{
using Bytes = juce::Array<juce::uint8>;

const juce::String kem27Name ("Kem 27");
const juce::String bankNamesPrefix ("Patch Names ");
constexpr int nameRecordBytes = 16;
constexpr int maxNamesPerBank = 128;
constexpr int nextBankDelayMs = 100;
constexpr int multiLoadStepMs = 100;

/** A file read from the instrument, as the transfer hands it over. */
struct ReceivedFile
{
    juce::String name;
    int size = 0;
    Bytes data;
    bool intact = true;
};

Bytes unpack (const Bytes& data)
{
    Bytes out;
    out.resize ((data.size() / 8) * 7);
    const auto written = LibrarianController::UnpackSysexData (data.begin(), out.begin(), (juce::uint32) data.size());
    out.resize (written);
    return out;
}

juce::String corruptedText (const juce::String& subject, const juce::String& consequence = "Please try again.")
{
    return "The data read for " + subject + " was corrupted in transfer (checksum mismatch). " + consequence;
}

void showWarning (const juce::String& title, const juce::String& text)
{
    DialogSink::showMessage (MessageBoxIconType::WarningIcon, title, text);
}

void clearBusy (CoreController& core)
{
    core.busyProgress = 0.0;
    core.busyText.clear();
}

//==============================================================================
// Global settings

void takeGlobals (CoreController& core, const ReceivedFile& file)
{
    auto& general = *core.generalController;
    if (! file.intact)
    {
        showWarning ("Transfer Failed", corruptedText ("the global settings", "They were not applied. Please try again."));
        return;
    }
    if (core.currentDeviceName == kem27Name)
        general.onReceiveGlobalsKEM27 (file.data, file.size);
    else
        general.onReceiveGlobalsQVLO (file.data);
}

void takeAtrophyNames (CoreController& core, const ReceivedFile& file)
{
    if (! file.intact)
    {
        core.busyProgress = 0.0;
        showWarning ("Transfer Failed", corruptedText ("the atrophy names"));
        return;
    }
    core.generalController->onReceiveAtrophyNamesKEM27 (unpack (file.data));
}

//==============================================================================
// Patch names

juce::juce_wchar nameCharacter (int code, bool blankBelowSpaceInclusive)
{
    const bool blank = blankBelowSpaceInclusive ? (code <= 0x20 || code == 0x7F) : (code < 0x20 || code >= 0x7F);
    return blank ? ' ' : (juce::juce_wchar) code;
}

/** QV-Lo records: eight little-endian words, two 7-bit characters each; missing bytes are 0. */
juce::StringArray qvloNames (const Bytes& unpacked)
{
    juce::StringArray names;
    // The packing pads the list; there are 512 slots.
    for (int offset = 0; offset < unpacked.size() && names.size() < LibrarianController::slotCount; offset += nameRecordBytes)
    {
        juce::String name;
        for (int w = 0; w < nameRecordBytes / 2; ++w)
        {
            const auto low = offset + 2 * w < unpacked.size() ? unpacked[offset + 2 * w] : 0;
            const auto high = offset + 2 * w + 1 < unpacked.size() ? unpacked[offset + 2 * w + 1] : 0;
            const int word = low | (high << 8);
            name += juce::String::charToString (nameCharacter ((word >> 7) & 0x7F, true));
            name += juce::String::charToString (nameCharacter (word & 0x7F, true));
        }
        names.add (name);
    }
    return names;
}

/** KEM 27 records: one character per byte, at most 128 records, a short last record allowed. */
juce::StringArray kem27Names (const Bytes& unpacked)
{
    juce::StringArray names;
    const int records = juce::jmin (maxNamesPerBank, (unpacked.size() + nameRecordBytes - 1) / nameRecordBytes);
    for (int r = 0; r < records; ++r)
    {
        juce::String name;
        const int end = juce::jmin (unpacked.size(), (r + 1) * nameRecordBytes);
        for (int i = r * nameRecordBytes; i < end; ++i)
            name += juce::String::charToString (nameCharacter (unpacked[i], false));
        names.add (name);
    }
    return names;
}

void endNameRead (LibrarianController& librarian)
{
    librarian.stopTimer();
    librarian.namesReadPending = false;
    librarian.namesRetryCount = 0;
}

void takeQvloPatchNames (CoreController& core, const ReceivedFile& file)
{
    auto& librarian = *core.librarianController;
    endNameRead (librarian);
    librarian.movesQVLO.clear();
    librarian.swapsQVLO.clear();
    librarian.movedOriginsQVLO.clear();
    clearBusy (core);
    librarian.busy = false;

    if (file.intact)
    {
        librarian.patchNamesQVLO = qvloNames (unpack (file.data));
    }
    else
    {
        librarian.operationFailed = true;
        showWarning ("Transfer Failed", corruptedText ("the patch names"));
    }
    librarian.sendChangeMessage();
}

void finishKem27NameRead (CoreController& core, LibrarianController& librarian)
{
    librarian.namesBank = -1;
    librarian.movesKEM27.clear();
    librarian.swapsKEM27.clear();
    librarian.movedOriginsKEM27.clear();
    clearBusy (core);
    librarian.busy = false;
    librarian.sendChangeMessage();
}

void takeKem27PatchNames (CoreController& core, const ReceivedFile& file)
{
    auto& librarian = *core.librarianController;
    // A bank that is not the one being read was given up: its names would land on another bank.
    const auto letter = file.name.fromFirstOccurrenceOf (bankNamesPrefix, false, false).trim();
    const int bank = letter.length() == 1 ? letter[0] - 'A' : -1;
    if (bank < 0 || bank != librarian.namesBank)
        return;
    endNameRead (librarian);

    if (! file.intact)
    {
        librarian.operationFailed = true;
        finishKem27NameRead (core, librarian);
        showWarning ("Transfer Failed", corruptedText ("the patch names of bank " + letter));
        return;
    }

    const auto unpacked = unpack (file.data);
    Zandorvik::Tool::logBytesData (unpacked.begin(), unpacked.size());
    librarian.storeBankNamesKEM27 (bank, kem27Names (unpacked));

    if ((unsigned int) librarian.namesBank < 3u)
    {
        ++librarian.namesBank;
        librarian.nextBankPending = true;
        librarian.startTimer (nextBankDelayMs);
        return;
    }
    finishKem27NameRead (core, librarian);
    librarian.reportFailedPatchNamesLoad();
}

//==============================================================================
// Slot dumps

void endRename (CoreController& core, LibrarianController& librarian)
{
    librarian.stopTimer();
    librarian.renamePending = false;
    librarian.renameSlot = -1;
    librarian.renameNewName.clear();
    librarian.busy = false;
    clearBusy (core);
}

void failRename (CoreController& core, LibrarianController& librarian, const juce::String& text)
{
    endRename (core, librarian);
    librarian.sendChangeMessage();
    librarian.operationFailed = true;
    showWarning ("Rename Failed", text);
}

void completeRename (CoreController& core, LibrarianController& librarian, const ReceivedFile& file)
{
    const int slot = librarian.renameSlot;
    // The name record has exactly 16 characters, whatever the caller left in renameNewName.
    const auto newName = librarian.renameNewName.paddedRight (' ', nameRecordBytes).substring (0, nameRecordBytes);
    if (file.data.size() < nameRecordBytes)
    {
        failRename (core, librarian, "The patch data returned by the device was shorter than expected. Rename cancelled.");
        return;
    }
    endRename (core, librarian);

    auto renamed = file.data;
    for (int i = 0; i < nameRecordBytes; ++i)
        renamed.set (i, (juce::uint8) (newName[i] & 0x7F));
    if (slot >= 0)
    {
        if (slot < librarian.patchDataKEM27.size())
            librarian.patchDataKEM27.set (slot, renamed);
        if (slot < librarian.patchNamesKEM27.size())
            librarian.patchNamesKEM27.set (slot, newName);
    }
    librarian.saveOnePatchKem27 (renamed, slot, file.size);
    librarian.sendChangeMessage();
}

void takeSlotDump (CoreController& core, const ReceivedFile& file)
{
    auto& librarian = *core.librarianController;
    const bool isKem27 = core.currentDeviceName == kem27Name;
    const int slot = (isKem27 ? librarian.slotTagsKEM27 : librarian.slotTagsQVLO).indexOf (file.name);

    const bool renames = isKem27 && librarian.renamePending && slot >= 0 && slot == librarian.renameSlot
                      && ! librarian.readingSequence;
    const bool exports = librarian.exportReadActive && slot >= 0 && slot == librarian.exportIndex;

    if (! file.intact)
    {
        // A corrupted dump is never cached, written back or exported.
        const auto tag = slot >= 0 ? LibrarianController::formatSlotTag (slot) : file.name;
        if (renames)
            failRename (core, librarian, corruptedText (tag, "Rename cancelled."));
        else if (exports)
            librarian.failCurrentExportIndex (corruptedText (tag), false);
        else if (librarian.multiLoadActive)
            librarian.startTimer (multiLoadStepMs); // the read phase reads the slot again
        else
            showWarning ("Transfer Failed", corruptedText (tag));
        return;
    }

    if (slot >= 0)
        librarian.storeSlotDump (isKem27, slot, file.data, file.size);

    if (renames)
        completeRename (core, librarian, file);
    else if (exports)
        librarian.continueExport();
    else if (librarian.multiLoadActive)
        librarian.startTimer (multiLoadStepMs);
}

//==============================================================================
/** The handlers in the order they are tried; a file goes to the first that takes it. */
struct Route
{
    bool (*matches) (const CoreController&, const juce::String& name);
    void (*handle) (CoreController&, const ReceivedFile&);
};

bool hasGeneral (const CoreController& core) { return core.generalController != nullptr; }
bool hasLibrarian (const CoreController& core) { return core.librarianController != nullptr; }

const Route routes[] = {
    { [] (const CoreController& c, const juce::String& n) { return n == "Globals" && hasGeneral (c); }, takeGlobals },
    { [] (const CoreController& c, const juce::String& n) { return n == "Patch Names" && hasLibrarian (c); }, takeQvloPatchNames },
    { [] (const CoreController& c, const juce::String& n) { return n.startsWith (bankNamesPrefix) && hasLibrarian (c); }, takeKem27PatchNames },
    { [] (const CoreController& c, const juce::String& n) { return n == "Atrophy Names" && hasGeneral (c); }, takeAtrophyNames },
    { [] (const CoreController& c, const juce::String& n)
      {
          return hasLibrarian (c) && n.isNotEmpty() && n[0] >= 'A' && n[0] <= 'D';
      }, takeSlotDump },
};
} // namespace

void CoreController::receivedDumpFileData (juce::Array<juce::uint8> fileName, int size, juce::Array<juce::uint8> data)
{
    const ReceivedFile file { DumpFileMessages::nameText (fileName), size, std::move (data), lastReceivedFileIntact };
    for (auto& route : routes)
    {
        if (route.matches (*this, file.name))
        {
            route.handle (*this, file);
            return;
        }
    }
}
