#include "librarian/LibrarianTable.h"

#include "core/CoreController.h"
#include "core/DialogSink.h"
#include "librarian/ImportPlacement.h"
#include "librarian/LibrarianFileTexts.h"
#include "librarian/PresetFileNaming.h"
#include "librarian/SlotRangeText.h"

namespace
{
using SlotList = juce::Array<int>;

/** Whether no later entry of the list names the same slot. */
bool isLastWriteTo (const SlotList& slots, int index)
{
    for (int i = index + 1; i < slots.size(); ++i)
        if (slots[i] == slots[index])
            return false;
    return true;
}

/** The slots of a list, each once, in the order of their last writes. */
SlotList distinctSlots (const SlotList& slots)
{
    SlotList result;
    for (int i = 0; i < slots.size(); ++i)
        if (isLastWriteTo (slots, i))
            result.add (slots[i]);
    return result;
}

FileChooserSink::Request importRequest (const juce::String& title, const juce::File& startFolder)
{
    FileChooserSink::Request request;
    request.title = title;
    request.startFolder = startFolder;
    request.pattern = PresetFileNaming::importPattern();
    return request;
}
} // namespace

bool LibrarianTable::rejectWhileUnsavedEdits (const juce::String& actionText)
{
    bool unsaved = hasScratchContent();
    if (auto* moves = moveList(); ! unsaved && moves != nullptr)
        unsaved = ! moves->isEmpty();
    if (unsaved)
        DialogSink::showMessage (MessageBoxIconType::WarningIcon, "Unsaved Changes", LibrarianFileTexts::unsavedEdits (actionText));
    return unsaved;
}

void LibrarianTable::confirmOverwrite (const juce::String& title, const juce::String& message, const juce::String& confirmText,
                                       std::function<void()> action)
{
    MessageBoxRequest box;
    box.icon = MessageBoxIconType::WarningIcon;
    box.title = title;
    box.text = message;
    box.buttons = { confirmText, "Cancel" };
    juce::Component::SafePointer<LibrarianTable> table (this);
    box.onResult = [table, action = std::move (action)] (int button)
    {
        if (button == 0 && table != nullptr && action)
            action();
    };
    DialogSink::get().show (std::move (box));
}

juce::String LibrarianTable::slotRange (const juce::Array<int>& targets) const
{
    return SlotRangeText::describe (targets);
}

void LibrarianTable::runImport (const juce::Array<juce::File>& files, const juce::Array<int>& targets, int presetCount)
{
    if (targets.isEmpty())
        return;
    auto* librarian = liveController();
    if (librarian == nullptr)
        return;

    // A preset that a later one of the same list overwrites is not written, nor counted as imported.
    const auto written = distinctSlots (targets);
    const int skipped = presetCount - written.size();
    const auto range = slotRange (written);
    juce::Component::SafePointer<LibrarianTable> table (this);
    LibrarianController::Completion completion = [table, count = written.size(), skipped, range] (bool success, juce::String message)
    {
        DialogSink::get().show (LibrarianFileTexts::importResult (success, message, count, skipped, range));
        if (table != nullptr)
        {
            table->refreshCells();
            table->repaint();
        }
    };

    if (librarian->busy)
    {
        completion (false, LibrarianFileTexts::busy());
        return;
    }

    bool isKem27 = false;
    juce::Array<LibrarianController::ImportPresetRecord> records;
    juce::String error;
    if (! librarian->parsePresetFiles (files, isKem27, records, error))
    {
        completion (false, error);
        return;
    }
    if (records.size() < targets.size())
    {
        completion (false, LibrarianFileTexts::fewerPresetsThanTargets());
        return;
    }
    for (auto target : targets)
    {
        if (! juce::isPositiveAndBelow (target, deviceSlotCount))
        {
            completion (false, LibrarianFileTexts::invalidTargetSlot (target));
            return;
        }
    }

    juce::Array<LibrarianController::ImportQueueEntry> entries;
    for (int i = 0; i < targets.size(); ++i)
        if (isLastWriteTo (targets, i))
            entries.add ({ records.getReference (i), targets[i] });
    if (! librarian->startImport (entries, isKem27, completion))
        completion (false, LibrarianFileTexts::busy());
}

bool LibrarianTable::acceptChosenFile (const juce::File& chosen)
{
    const auto file = chosen;
    if (file == juce::File() || ! file.existsAsFile())
    {
        fileChooser.reset();
        return false;
    }
    CoreController::getInstance()->setLastPath (file.getParentDirectory().getFullPathName());
    fileChooser.reset();
    return liveController() != nullptr;
}

void LibrarianTable::importBank (int bank)
{
    if (CoreController::getInstance()->rejectInDemo ("Bank import") || rejectWhileUnsavedEdits ("Importing a bank"))
        return;
    const auto letter = LibrarianFileTexts::bankLetter (bank);
    juce::Component::SafePointer<LibrarianTable> table (this);
    FileChooserSink::get().choose (fileChooser, importRequest ("Import into Bank " + letter + " from...", lastUsedFolder()),
                                   [table, bank] (const juce::File& chosen)
    {
        if (table != nullptr)
            table->confirmImport (bank, chosen);
    });
}

void LibrarianTable::restoreAllPatches()
{
    if (CoreController::getInstance()->rejectInDemo ("Restore All") || rejectWhileUnsavedEdits ("Restoring all patches"))
        return;
    juce::Component::SafePointer<LibrarianTable> table (this);
    FileChooserSink::get().choose (fileChooser, importRequest ("Restore all patches from...", lastUsedFolder()),
                                   [table] (const juce::File& chosen)
    {
        if (table != nullptr)
            table->confirmImport (-1, chosen);
    });
}

void LibrarianTable::confirmImport (int bank, const juce::File& chosen)
{
    const auto file = chosen;
    if (! acceptChosenFile (file))
        return;
    const auto peek = controller()->peekPresetFile (file);
    const bool restore = bank < 0;
    if (! peek.ok)
    {
        DialogSink::showMessage (MessageBoxIconType::WarningIcon, restore ? "Restore Failed" : "Import Failed", peek.error);
        return;
    }

    SlotList targets;
    for (auto& entry : peek.entries)
        targets.add (restore ? entry.slot : bank * 128 + entry.slot % 128);
    const int overwritten = distinctSlots (targets).size();
    const int count = peek.entries.size();
    const auto action = [this, file, targets, count] { runImport ({ file }, targets, count); };
    if (restore)
    {
        confirmOverwrite ("Restore All Patches", LibrarianFileTexts::restoreConfirmation (overwritten, file), "Restore", action);
        return;
    }
    const auto letter = LibrarianFileTexts::bankLetter (bank);
    confirmOverwrite ("Import into Bank " + letter, LibrarianFileTexts::bankImportConfirmation (overwritten, letter, file),
                      "Import", action);
}

void LibrarianTable::importPresets (int start)
{
    if (! juce::isPositiveAndBelow (start, deviceSlotCount) || CoreController::getInstance()->rejectInDemo ("Preset import")
        || rejectWhileUnsavedEdits ("Importing presets"))
        return;

    auto request = importRequest ("Import preset(s) from...", lastUsedFolder());
    request.multiple = true;
    juce::Component::SafePointer<LibrarianTable> table (this);
    FileChooserSink::get().chooseFiles (fileChooser, request, [table, start] (const juce::Array<juce::File>& chosen)
    {
        if (table != nullptr)
            table->placeImportedPresets (start, chosen);
    });
}

void LibrarianTable::placeImportedPresets (int start, const juce::Array<juce::File>& chosen)
{
    juce::Array<juce::File> files;
    for (auto& file : chosen)
        if (file.existsAsFile())
            files.add (file);
    if (files.isEmpty())
    {
        fileChooser.reset();
        return;
    }
    std::stable_sort (files.begin(), files.end(), [] (const juce::File& a, const juce::File& b)
    {
        return a.getFileName().compareNatural (b.getFileName()) < 0;
    });
    CoreController::getInstance()->setLastPath (files.getFirst().getParentDirectory().getFullPathName());
    fileChooser.reset();
    auto* librarian = liveController();
    if (librarian == nullptr)
        return;

    const auto peek = librarian->peekPresetFiles (files);
    if (! peek.ok)
    {
        DialogSink::showMessage (MessageBoxIconType::WarningIcon, "Import Failed", peek.error);
        return;
    }

    const auto source = LibrarianFileTexts::sourceLabel (files);
    if (peek.entries.size() <= 1)
    {
        const auto action = [this, files, start] { runImport (files, { start }, 1); };
        if (peek.entries.size() == 1 && isSlotOccupied (start))
            confirmOverwrite ("Replace Preset", LibrarianFileTexts::replaceConfirmation (effectiveName (start), start, source),
                              "Replace", action);
        else
            action();
        return;
    }

    SlotList stored;
    for (auto& entry : peek.entries)
        stored.add (entry.slot);
    const ImportPlacement placement (start, stored, [this] (int slot) { return isSlotOccupied (slot); });

    MessageBoxRequest box;
    box.icon = MessageBoxIconType::InfoIcon;
    box.title = placement.title();
    box.text = placement.message (source, files.size());
    box.buttons = ImportPlacement::buttons();
    juce::Component::SafePointer<LibrarianTable> table (this);
    box.onResult = [table, files, starting = placement.startingSlots(), stored, count = placement.count()] (int button)
    {
        if (table == nullptr)
            return;
        switch (ImportPlacement::choiceForButton (button))
        {
            case ImportPlacement::placeStartingHere:    table->runImport (files, starting, count); break;
            case ImportPlacement::restoreOriginalSlots: table->runImport (files, stored, count); break;
            case ImportPlacement::cancel:               break;
        }
    };
    DialogSink::get().show (std::move (box));
}
