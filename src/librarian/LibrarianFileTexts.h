#pragma once

#include <juce_core/juce_core.h>

#include "core/MessageBoxRequest.h"

/** The titles and texts of the boxes that the librarian grid's export and import operations show. */
class LibrarianFileTexts
{
public:
    static juce::String bankLetter (int bank);
    /** `count` and " preset" or " presets". */
    static juce::String presetCount (int count);
    static juce::String quoted (const juce::String& text);

    static juce::String busy();
    static juce::String deviceDisconnectedTitle() { return "Device Disconnected"; }
    static juce::String deviceDisconnected();
    static juce::String nothingToExport (const juce::String& letter);
    static juce::String nothingToBackUp();
    static juce::String exportDialogTitle (int slotCount);
    static juce::String exportFolderDialogTitle() { return "Choose a folder to export into..."; }
    static juce::String exportSucceeded (int count, const juce::File& target, bool folderMode);
    static juce::String exportFailedTitle (bool folderMode);

    static juce::String unsavedEdits (const juce::String& action);
    static juce::String fewerPresetsThanTargets();
    static juce::String invalidTargetSlot (int slot);
    static juce::String bankImportConfirmation (int slotCount, const juce::String& letter, const juce::File& file);
    static juce::String restoreConfirmation (int slotCount, const juce::File& file);
    static juce::String replaceConfirmation (const juce::String& name, int slot, const juce::String& sourceLabel);
    /** One file's name in quotes, or the number of files and " files". */
    static juce::String sourceLabel (const juce::Array<juce::File>& files);

    /** The box that ends an import: failed, complete, or complete with presets skipped. */
    static MessageBoxRequest importResult (bool success, const juce::String& message, int written, int skipped,
                                           const juce::String& range);
};
