#pragma once

#include <juce_core/juce_core.h>

/** A fresh folder for one test, deleted when the test ends. */
class TempFolder
{
public:
    TempFolder();
    ~TempFolder();

    const juce::File& get() const noexcept { return folder; }
    juce::File file (const juce::String& relativePath) const { return folder.getChildFile (relativePath); }

    /** Writes a text file below the folder, creating its parent folders. */
    juce::File write (const juce::String& relativePath, const juce::String& text) const;

    /** Writes these exact bytes below the folder, replacing any earlier file; an empty block gives an empty file. */
    juce::File write (const juce::String& relativePath, const juce::MemoryBlock& bytes) const;

    /** Every file and folder below a folder, by relative path, sorted. */
    static juce::StringArray pathsBelow (const juce::File& folder);

private:
    juce::File folder;
};
