#include "librarian/PresetFileNaming.h"

juce::String PresetFileNaming::extension (LibrarianController::PresetFileFormat format)
{
    return format == LibrarianController::syxFile ? ".syx" : ".vmpreset";
}

juce::String PresetFileNaming::defaultMultiPresetFileName (const juce::String& deviceName, const juce::String& label,
                                                           LibrarianController::PresetFileFormat format)
{
    auto prefix = deviceName.trim().replace (" ", "-");
    if (prefix.isEmpty())
        prefix = "Voxmaranth";
    return LibrarianController::sanitizeForFilename (prefix + "_" + label) + extension (format);
}
