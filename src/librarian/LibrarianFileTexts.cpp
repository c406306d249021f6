#include "librarian/LibrarianFileTexts.h"

#include "librarian/LibrarianController.h"

namespace
{
const juce::String emDash = juce::String::charToString ((juce::juce_wchar) 0x2014);

juce::String slotWord (int count)
{
    return count == 1 ? " slot" : " slots";
}
} // namespace

juce::String LibrarianFileTexts::bankLetter (int bank)
{
    return juce::String::charToString ((juce::juce_wchar) ('A' + bank));
}

juce::String LibrarianFileTexts::presetCount (int count)
{
    return juce::String (count) + (count == 1 ? " preset" : " presets");
}

juce::String LibrarianFileTexts::quoted (const juce::String& text)
{
    return "\"" + text + "\"";
}

juce::String LibrarianFileTexts::busy()
{
    return "Librarian is busy " + emDash + " try again once the current operation finishes.";
}

juce::String LibrarianFileTexts::deviceDisconnected()
{
    return "The device was disconnected. Reconnect it and try again.";
}

juce::String LibrarianFileTexts::nothingToExport (const juce::String& letter)
{
    return "Bank " + letter + " has no presets to export (every slot is empty).";
}

juce::String LibrarianFileTexts::nothingToBackUp()
{
    return "The device has no presets to back up (every slot is empty).";
}

juce::String LibrarianFileTexts::exportDialogTitle (int slotCount)
{
    return slotCount == 1 ? "Export preset to..." : "Export presets to...";
}

juce::String LibrarianFileTexts::exportSucceeded (int count, const juce::File& target, bool folderMode)
{
    if (folderMode)
        return "Exported " + presetCount (count) + " to the folder " + quoted (target.getFileName()) + ".";
    return "Saved " + presetCount (count) + " to " + quoted (target.getFileName()) + ".";
}

juce::String LibrarianFileTexts::exportFailedTitle (bool folderMode)
{
    return folderMode ? "Export Incomplete" : "Export Failed";
}

juce::String LibrarianFileTexts::unsavedEdits (const juce::String& action)
{
    return action + " writes straight to the device, so it can't be combined with the rearrangement you haven't "
                    "saved yet.\n\nClick Save to Device first, or Reload to discard it.";
}

juce::String LibrarianFileTexts::fewerPresetsThanTargets()
{
    return "This preset file has fewer presets than target slots.";
}

juce::String LibrarianFileTexts::invalidTargetSlot (int slot)
{
    return "Invalid target slot (" + juce::String (slot) + ") " + emDash + " nothing was imported.";
}

juce::String LibrarianFileTexts::bankImportConfirmation (int slotCount, const juce::String& letter, const juce::File& file)
{
    return "This will overwrite " + juce::String (slotCount) + slotWord (slotCount) + " in Bank " + letter
         + " with the presets from " + quoted (file.getFileName()) + ". This can't be undone.";
}

juce::String LibrarianFileTexts::restoreConfirmation (int slotCount, const juce::File& file)
{
    return "This will overwrite " + juce::String (slotCount) + slotWord (slotCount) + " on the device with the presets from "
         + quoted (file.getFileName()) + ". This can't be undone.";
}

juce::String LibrarianFileTexts::replaceConfirmation (const juce::String& name, int slot, const juce::String& sourceLabel)
{
    return "Replace " + quoted (name.trim()) + " in " + LibrarianController::formatSlotTag (slot) + " with " + sourceLabel
         + "? This can't be undone.";
}

juce::String LibrarianFileTexts::sourceLabel (const juce::Array<juce::File>& files)
{
    return files.size() == 1 ? quoted (files.getFirst().getFileName()) : juce::String (files.size()) + " files";
}

MessageBoxRequest LibrarianFileTexts::importResult (bool success, const juce::String& message, int written, int skipped,
                                                    const juce::String& range)
{
    MessageBoxRequest box;
    box.icon = MessageBoxIconType::WarningIcon;
    if (! success)
    {
        box.title = "Import Failed";
        box.text = message;
        return box;
    }

    box.text = "Imported " + juce::String (written) + (written == 1 ? " preset to " : " presets to ") + range + ".";
    if (skipped <= 0)
    {
        box.icon = MessageBoxIconType::InfoIcon;
        box.title = "Import Complete";
        return box;
    }
    box.title = "Import Partially Complete";
    box.text << " " << skipped << (skipped == 1 ? " preset didn't fit and was skipped." : " presets didn't fit and were skipped.");
    return box;
}
