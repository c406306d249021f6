#pragma once

#include "librarian/LibrarianController.h"

/** File names that the librarian's exports propose and complete. */
class PresetFileNaming
{
public:
    /** ".vmpreset" or ".syx". */
    static juce::String extension (LibrarianController::PresetFileFormat format);

    /** The device name with hyphens for blanks ("Voxmaranth" without one), "_", the label and
        the extension, made safe for a file name: "QV-Lo-27_Bank-A.syx". */
    static juce::String defaultMultiPresetFileName (const juce::String& deviceName, const juce::String& label,
                                                    LibrarianController::PresetFileFormat format);

    /** The patterns of the import dialogs. */
    static juce::String importPattern() { return "*.vmpreset;*.syx"; }
};
