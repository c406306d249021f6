/*
 * Builds a fresh home folder for each case, points HOME at it and checks which desktop folder is
 * chosen. A folder named in user-dirs.dirs or the usual Desktop counts only if it exists;
 * otherwise home itself is the answer.
 */
#include <gtest/gtest.h>

#include "platform/PlatformPaths.h"
#include "support/ScopedEnvironment.h"
#include "support/TempFolder.h"

TEST (PlatformPaths, DesktopFolderIsAnExistingFolderOrElseHome)
{
    struct Case { const char* name; const char* folders; const char* userDirs; const char* expected; };
    // An empty expected text means home. The last case names Bureau without creating it, so home
    // is returned.
    const Case cases[] = {
        { "no desktop", "", "", "" },
        { "~/Desktop", "Desktop", "", "Desktop" },
        { "XDG desktop", "Bureau", "XDG_DESKTOP_DIR=\"$HOME/Bureau\"", "Bureau" },
        { "XDG desktop missing", "", "XDG_DESKTOP_DIR=\"$HOME/Bureau\"", "" },
    };
    for (const auto& c : cases)
    {
        TempFolder home;
        const ScopedEnvironment homeVariable ("HOME", home.get().getFullPathName());
        if (juce::String (c.folders).isNotEmpty())
            home.file (c.folders).createDirectory();
        if (juce::String (c.userDirs).isNotEmpty())
            home.write (".config/user-dirs.dirs", c.userDirs);

        const auto folder = PlatformPaths::getDesktopFolder();
        EXPECT_EQ (folder, juce::String (c.expected).isEmpty() ? home.get() : home.file (c.expected)) << c.name;
        EXPECT_TRUE (folder.isDirectory()) << c.name;
    }
}
