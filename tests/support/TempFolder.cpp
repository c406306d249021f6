#include "support/TempFolder.h"

#include "support/TestEnvironment.h"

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
    f.replaceWithText (text, false, false, "\n");
    return f;
}
