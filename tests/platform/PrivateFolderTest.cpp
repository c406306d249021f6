#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/PrivateFolder.h"
#include "support/TempFolder.h"

namespace
{
int modeOf (const juce::File& file)
{
    struct stat info {};
    return ::lstat (file.getFullPathName().toRawUTF8(), &info) == 0 ? (int) (info.st_mode & 07777) : -1;
}

/** A folder that belongs to somebody else: handed over when the tests run as root, otherwise the
    root folder, which then is another user's. */
juce::File anotherUsersFolder (TempFolder& temp)
{
    if (::geteuid() != 0)
        return juce::File ("/");
    const auto folder = temp.file ("theirs");
    folder.createDirectory();
    ::chmod (folder.getFullPathName().toRawUTF8(), 0777);
    EXPECT_EQ (::chown (folder.getFullPathName().toRawUTF8(), 65534, 65534), 0);
    return folder;
}
} // namespace

// Only this user's own real folder is taken, and it is closed to others; whatever else is in the
// place is left as it is.
TEST (PrivateFolder, TakesOnlyThisUsersOwnFolderAndClosesItToOthers)
{
    TempFolder temp;
    const auto mine = temp.file ("mine");
    ASSERT_TRUE (mine.createDirectory());
    ::chmod (mine.getFullPathName().toRawUTF8(), 0777);
    const auto kept = mine.getChildFile ("kept.txt");
    ASSERT_TRUE (kept.replaceWithText ("kept"));
    const auto link = temp.file ("link");
    ASSERT_TRUE (mine.createSymbolicLink (link, false));
    const auto aFile = temp.write ("file", "text");
    const auto theirs = anotherUsersFolder (temp);
    const int theirMode = modeOf (theirs);

    struct Case { const char* what; juce::File folder; bool taken; int modeAfter; };
    const Case cases[] = {
        { "nothing there", temp.file ("fresh"), true, 0700 },
        { "my folder open to all", mine, true, 0700 },
        { "a link to my folder", link, false, modeOf (link) },
        { "a file", aFile, false, modeOf (aFile) },
        { "another user's folder", theirs, false, theirMode },
        { "a relative place", juce::File(), false, -1 },
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        EXPECT_EQ (PrivateFolder::make (c.folder), c.taken);
        if (c.folder != juce::File())
        {
            EXPECT_EQ (modeOf (c.folder), c.modeAfter);
        }
    }
    EXPECT_EQ (kept.loadFileAsString(), "kept");
    EXPECT_TRUE (link.isSymbolicLink());
    EXPECT_EQ (aFile.loadFileAsString(), "text");
}

// A file written in the shared temporary folder is checked or made there and used later: every
// source that names that folder makes its own folder there through PrivateFolder.
TEST (PrivateFolder, GuardsEveryFolderInTheTemporaryFolderInTheSources)
{
    const juce::File sources (juce::String (VOXMARANTH_SOURCE_DIR) + "/src");
    ASSERT_TRUE (sources.isDirectory());
    juce::StringArray unguarded;
    int users = 0;
    for (const auto& entry : juce::RangedDirectoryIterator (sources, true, "*.cpp;*.h;*.mm"))
    {
        const auto text = entry.getFile().loadFileAsString();
        if (! text.contains ("tempDirectory"))
            continue;
        ++users;
        int named = 0, made = 0;
        for (auto& line : juce::StringArray::fromLines (text))
        {
            named += line.contains ("tempDirectory") ? 1 : 0;
            made += line.contains ("PrivateFolder::make") ? 1 : 0;
        }
        if (made < named)
            unguarded.add (entry.getFile().getRelativePathFrom (sources) + ": " + juce::String (named) + " uses, "
                           + juce::String (made) + " private folders");
    }
    EXPECT_GE (users, 3);
    EXPECT_TRUE (unguarded.isEmpty()) << unguarded.joinIntoString ("\n");
}
