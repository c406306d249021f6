/*
 * Exports patches to one file or to a folder of files, for a single bank or for all device slots.
 * A bank or backup call refuses demo mode, collects device slots, stops with a message when there
 * are none, and hands the list to one of two dialog launchers. The dialog's answer comes back to a
 * start method, which remembers the folder, asks for the live controller and starts the export on
 * it. The outcome reaches a static result box through a completion callback. Both routes keep
 * their open dialog in the same member, so the start methods also have to drop it.
 */
#include "librarian/LibrarianTable.h"

#include "core/CoreController.h"
#include "core/DialogSink.h"
#include "librarian/FileRevealer.h"
#include "librarian/LibrarianFileTexts.h"
#include "librarian/LibrarianSlotPicker.h"
#include "librarian/PresetFileNaming.h"
#include "platform/PlainFileName.h"

namespace
{
// Bank A (column 3) becomes 0 and bank D (column 6) becomes 3. There is no range check: the
// Scratch column would give -1.
int bankOfColumn (int column)
{
    return column - LibrarianTable::bankAColumn;
}

void showBox (MessageBoxIconType icon, const juce::String& title, const juce::String& text)
{
    DialogSink::showMessage (icon, title, text);
}
} // namespace

bool LibrarianTable::isSlotOccupied (int slot) const
{
    return LibrarianSlotPicker::isOccupied (effectiveName (slot));
}

// Goes by effective names, so a pending drop counts as if it were already in the bank. The result
// holds grid slots, which the bank exports still pass through deviceIndicesForCells.
juce::Array<int> LibrarianTable::collectBankIndices (int bank) const
{
    return LibrarianSlotPicker::bankSlots (bank, [this] (int slot) { return effectiveName (slot); });
}

// Reads the controller's names directly and ignores pending cells, so a backup follows the
// device's own layout and its slots need no translation. Without a controller the list is empty,
// and a backup then ends in the "Nothing to Export" box.
juce::Array<int> LibrarianTable::collectAllOccupiedIndices() const
{
    auto* librarian = controller();
    if (librarian == nullptr)
        return {};
    return LibrarianSlotPicker::occupiedDeviceSlots ([librarian] (int slot) { return librarian->getPatchNameByIndex (slot); });
}

juce::Array<int> LibrarianTable::deviceIndicesForCells (const juce::Array<int>& slots) const
{
    return LibrarianSlotPicker::deviceSlotsForCells (
        slots, [this] (int slot) { return effectiveName (slot); },
        [this] (int slot)
        {
            // A pending cell is exported from its origin, not from where it is shown: a cell at
            // slot 5 with origin 130 maps to 130, while a cell with no pending entry maps to
            // itself. The arrays run in parallel, so the index found in pendingSlots is also valid
            // for pendingOrigins.
            const int at = pendingIndexOf (slot);
            return at >= 0 ? pendingOrigins[at] : slot;
        });
}

// True means the message was shown and the caller must stop; false lets the export go on.
bool LibrarianTable::warnIfNothingToExport (const juce::Array<int>& deviceSlots, const juce::String& bankLetter) const
{
    if (! deviceSlots.isEmpty())
        return false;
    showBox (MessageBoxIconType::InfoIcon, "Nothing to Export", LibrarianFileTexts::nothingToExport (bankLetter));
    return true;
}

juce::String LibrarianTable::defaultMultiPresetFileName (const juce::String& label, PresetFileFormat format) const
{
    return PresetFileNaming::defaultMultiPresetFileName (CoreController::getInstance()->currentDeviceName, label, format);
}

void LibrarianTable::exportBankSingle (int column, PresetFileFormat format)
{
    // In demo mode every bank is empty: the refusal says why, not the empty bank.
    if (CoreController::getInstance()->rejectInDemo ("Preset export"))
        return;
    const auto letter = LibrarianFileTexts::bankLetter (bankOfColumn (column));
    const auto slots = deviceIndicesForCells (collectBankIndices (bankOfColumn (column)));
    if (! warnIfNothingToExport (slots, letter))
        exportPresets (slots, defaultMultiPresetFileName ("Bank-" + letter, format), format);
}

void LibrarianTable::exportBankIndividual (int column, PresetFileFormat format)
{
    if (CoreController::getInstance()->rejectInDemo ("Preset export"))
        return;
    const auto letter = LibrarianFileTexts::bankLetter (bankOfColumn (column));
    const auto slots = deviceIndicesForCells (collectBankIndices (bankOfColumn (column)));
    if (! warnIfNothingToExport (slots, letter))
        exportPresetsAsIndividualFiles (slots, format);
}

void LibrarianTable::backupAllSingle (PresetFileFormat format)
{
    if (CoreController::getInstance()->rejectInDemo ("Preset export"))
        return;
    const auto slots = collectAllOccupiedIndices();
    if (! warnIfNothingToBackUp (slots))
        exportPresets (slots, defaultMultiPresetFileName ("All-Patches", format), format);
}

void LibrarianTable::backupAllIndividual (PresetFileFormat format)
{
    if (CoreController::getInstance()->rejectInDemo ("Preset export"))
        return;
    const auto slots = collectAllOccupiedIndices();
    if (! warnIfNothingToBackUp (slots))
        exportPresetsAsIndividualFiles (slots, format);
}

bool LibrarianTable::warnIfNothingToBackUp (const juce::Array<int>& deviceSlots) const
{
    if (! deviceSlots.isEmpty())
        return false;
    showBox (MessageBoxIconType::InfoIcon, "Nothing to Export", LibrarianFileTexts::nothingToBackUp());
    return true;
}

// The path is tested first because juce::File expects an absolute path and asserts on a relative
// one in debug builds. Callers must cope with the empty File and with a folder that no longer
// exists.
juce::File LibrarianTable::lastUsedFolder()
{
    const auto& path = CoreController::getInstance()->lastPath;
    return juce::File::isAbsolutePath (path) ? juce::File (path) : juce::File();
}

void LibrarianTable::exportPresets (const juce::Array<int>& deviceSlots, const juce::String& proposedFileName,
                                    PresetFileFormat format)
{
    // Repeats the demo check because this method is public and can be reached without the bank and
    // backup calls. An empty list ends silently here, since the message belongs to those callers.
    if (CoreController::getInstance()->rejectInDemo ("Preset export") || deviceSlots.isEmpty())
        return;

    auto folder = lastUsedFolder();
    if (! folder.isDirectory())
        folder = juce::File::getSpecialLocation (juce::File::userDocumentsDirectory);

    FileChooserSink::Request request;
    request.title = LibrarianFileTexts::exportDialogTitle (deviceSlots.size());
    const auto proposed = PlainFileName::childOf (folder, proposedFileName);
    // When no child path can be formed from the proposed name, the dialog still opens in the
    // folder, just without a suggestion.
    request.startFolder = proposed != juce::File() ? proposed : folder;
    request.pattern = "*" + PresetFileNaming::extension (format);
    request.saving = true;
    // The answer can arrive after the table is deleted. The SafePointer then reads null, and the
    // slots and format are captured by value so that they outlive this call.
    juce::Component::SafePointer<LibrarianTable> table (this);
    FileChooserSink::get().choose (fileChooser, request, [table, deviceSlots, format] (const juce::File& chosen)
    {
        if (table != nullptr)
            table->startSingleFileExport (deviceSlots, format, chosen);
    });
}

void LibrarianTable::startSingleFileExport (const juce::Array<int>& deviceSlots, PresetFileFormat format,
                                            const juce::File& chosen)
{
    const auto release = [this] { fileChooser.reset(); };
    // An empty File means no file was chosen: the dialog is dropped and the last-used folder stays
    // as it was.
    if (chosen == juce::File())
    {
        release();
        return;
    }
    // Stored before the controller is looked up, so the choice of folder is kept even if the
    // device went away while the dialog was open.
    CoreController::getInstance()->setLastPath (chosen.getParentDirectory().getFullPathName());
    auto* librarian = liveController();
    if (librarian == nullptr)
    {
        release();
        return;
    }

    const int count = deviceSlots.size();
    // Captures copies and calls a static function, never the table, so the result can still be
    // shown if the table is gone when the export finishes.
    LibrarianController::Completion completion = [count, chosen] (bool success, juce::String message)
    {
        showExportResultBox (success, message, count, chosen, false);
    };
    // A busy controller is not asked at all. A refused start goes through the same completion as a
    // failed export, so the user gets a box either way. The empty fourth argument is the folder,
    // which only the folder export fills.
    if (librarian->busy || ! librarian->startExport (deviceSlots, format, chosen, {}, completion))
        completion (false, LibrarianFileTexts::busy());
    // Dropped only after the last use of the parameters, which are references.
    release();
}

void LibrarianTable::exportPresetsAsIndividualFiles (const juce::Array<int>& deviceSlots, PresetFileFormat format)
{
    if (CoreController::getInstance()->rejectInDemo ("Preset export") || deviceSlots.isEmpty())
        return;

    FileChooserSink::Request request;
    request.title = LibrarianFileTexts::exportFolderDialogTitle();
    // Has no fallback to the documents folder, unlike the single-file export, so this may be an
    // empty File.
    request.startFolder = lastUsedFolder();
    request.folders = true;
    juce::Component::SafePointer<LibrarianTable> table (this);
    FileChooserSink::get().choose (fileChooser, request, [table, deviceSlots, format] (const juce::File& chosen)
    {
        if (table != nullptr)
            table->startFolderExport (deviceSlots, format, chosen);
    });
}

void LibrarianTable::startFolderExport (const juce::Array<int>& deviceSlots, PresetFileFormat format,
                                        const juce::File& chosen)
{
    const auto folder = chosen;
    fileChooser.reset();
    // A cancelled dialog and a path that is not an existing directory both end without a message.
    if (folder == juce::File() || ! folder.isDirectory())
        return;
    CoreController::getInstance()->setLastPath (folder.getFullPathName());
    auto* librarian = liveController();
    if (librarian == nullptr)
        return;

    const int count = deviceSlots.size();
    LibrarianController::Completion completion = [count, folder] (bool success, juce::String message)
    {
        showExportResultBox (success, message, count, folder, true);
    };
    if (librarian->busy || ! librarian->startExport (deviceSlots, format, {}, folder, completion))
        completion (false, LibrarianFileTexts::busy());
}

// Export code asks for the controller here after the dialog has closed, because the connection may
// have ended meanwhile. On null the user has already been told, so callers just return.
LibrarianController* LibrarianTable::liveController() const
{
    if (auto* librarian = controller())
        return librarian;
    showBox (MessageBoxIconType::WarningIcon, LibrarianFileTexts::deviceDisconnectedTitle(),
             LibrarianFileTexts::deviceDisconnected());
    return nullptr;
}

void LibrarianTable::showExportResult (bool success, const juce::String& message, int presetCount,
                                       const juce::File& file, bool folderMode)
{
    showExportResultBox (success, message, presetCount, file, folderMode);
}

void LibrarianTable::showExportResultBox (bool success, const juce::String& message, int presetCount,
                                          const juce::File& file, bool folderMode)
{
    if (! success)
    {
        showBox (MessageBoxIconType::WarningIcon, LibrarianFileTexts::exportFailedTitle (folderMode), message);
        return;
    }

    MessageBoxRequest box;
    box.icon = MessageBoxIconType::InfoIcon;
    box.title = "Export Complete";
    box.text = LibrarianFileTexts::exportSucceeded (presetCount, file, folderMode);
    box.buttons = { "OK", "Show in Folder" };
    // Result 1 stands for "Show in Folder", so the order of the button labels matters. The file is
    // captured by value because the box may be answered after this function returns.
    box.onResult = [file] (int button)
    {
        if (button == 1)
            FileRevealer::reveal (file);
    };
    DialogSink::get().show (std::move (box));
}
