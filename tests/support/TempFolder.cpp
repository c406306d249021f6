/*
 * Gives a test a folder of its own below the run folder, fills it with files on request and
 * removes it with all its contents at the end.
 */
#include "support/TempFolder.h"

#include "support/TestEnvironment.h"

// This only picks a free name; the folder must be created at once to claim it.
TempFolder::TempFolder()
    : folder (TestEnvironment::getRunFolder().getNonexistentChildFile ("case", {}, false))
{
    folder.createDirectory();
}

TempFolder::~TempFolder()
{
    folder.deleteRecursively();
}

juce::File TempFolder::write (const juce::String& relativePath, const juce::String& text) const
{
    auto f = file (relativePath);
    f.getParentDirectory().createDirectory();
    // The fixed line ending keeps the bytes predictable.
    f.replaceWithText (text, false, false, "\n");
    return f;
}

juce::File TempFolder::write (const juce::String& relativePath, const juce::MemoryBlock& bytes) const
{
    auto f = file (relativePath);
    f.getParentDirectory().createDirectory();
    // The output stream opens an existing file at its end, so without the deletion the new bytes
    // would be appended.
    f.deleteFile();
    juce::FileOutputStream out (f);
    // The framework's stream copies from the pointer even for no bytes, and an empty block has none.
    if (bytes.getSize() > 0)
        out.write (bytes.getData(), bytes.getSize());
    return f;
}

juce::StringArray TempFolder::pathsBelow (const juce::File& parent)
{
    juce::StringArray paths;
    for (const auto& entry : juce::RangedDirectoryIterator (parent, true, "*", juce::File::findFilesAndDirectories))
        paths.add (entry.getFile().getRelativePathFrom (parent));
    // Directory order is not defined, so sorting lets tests compare whole lists.
    paths.sort (false);
    return paths;
}
