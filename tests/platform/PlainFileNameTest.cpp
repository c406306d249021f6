/*
 * Checks the rules that keep a name from leading out of its folder. Names from elsewhere are
 * either passed on unchanged or replaced by a fallback, free text is turned into a readable name,
 * and childOf joins a name to a folder or gives an empty file. writableChildOf goes further and
 * looks at what already lies in the folder, choosing a numbered name when something other than a
 * plain file is in the way. The last test reads the program's sources and fails when a child-file
 * call takes a name that is not a literal, not made by PlainFileName and not listed as an
 * exception.
 */
#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "platform/PlainFileName.h"
#include "support/TempFolder.h"

namespace
{
// Made of harmless letters, so its length is the only reason to refuse or cut it.
const juce::String longName = juce::String::repeatedString ("a", 300);
} // namespace

TEST (PlainFileName, OnlyPlainNamesArePassedOn)
{
    struct Case { juce::String name, expected; };
    // A name is taken whole or not at all, never repaired. The limit itself is allowed: maxLength
    // letters pass, one more gives the fallback. Blanks and letters outside ASCII are refused here
    // too.
    const Case cases[] = {
        { "Voxmaranth-3.4.0.dmg", "Voxmaranth-3.4.0.dmg" },
        { "krandavex_qvlo.db", "krandavex_qvlo.db" },
        { juce::String::repeatedString ("b", PlainFileName::maxLength), juce::String::repeatedString ("b", PlainFileName::maxLength) },
        { "~", "fallback" },
        { "~user", "fallback" },
        { ".", "fallback" },
        { "..", "fallback" },
        { ".hidden.dmg", "fallback" },
        { "%2e%2e", "fallback" },
        { "a/../b", "fallback" },
        { "a\\b", "fallback" },
        { "/etc/passwd", "fallback" },
        { "a\x01" "b", "fallback" },
        { "line\nbreak", "fallback" },
        { "with blank.dmg", "fallback" },
        { juce::String (juce::CharPointer_UTF8 ("caf\xc3\xa9.dmg")), "fallback" },
        { longName, "fallback" },
        { juce::String::repeatedString ("b", PlainFileName::maxLength + 1), "fallback" },
        { "", "fallback" },
    };
    for (auto& c : cases)
        EXPECT_EQ (PlainFileName::orFallback (c.name, "fallback"), c.expected) << c.name;
}

TEST (PlainFileName, TextBecomesAReadableNameThatStaysInside)
{
    struct Case { juce::String text, expected; };
    // Blanks at the ends are trimmed, and text with nothing left becomes the fallback. Dots and
    // tildes are replaced one by one only at the start: ".~.x" becomes "___x", but "a/../b"
    // becomes "a_.._b", where the inner dots are harmless without their slashes. Long text is cut
    // 28 characters below the limit, which leaves room for an ending.
    const Case cases[] = {
        { "Warm Pad (2)", "Warm Pad (2)" },
        { "  Bass  ", "Bass" },
        { "~", "_" },
        { "~user", "_user" },
        { ".", "_" },
        { "..", "__" },
        { ".~.x", "___x" },
        { "a/../b", "a_.._b" },
        { "a\\b:c", "a_b_c" },
        { "a\x01" "b", "a_b" },
        { "   ", "Untitled" },
        { longName, longName.substring (0, PlainFileName::maxLength - 28) },
    };
    TempFolder temp;
    for (auto& c : cases)
    {
        const auto name = PlainFileName::fromText (c.text, "Untitled");
        EXPECT_EQ (name, c.expected) << c.text;
        // A refused name would give an empty file with another parent, so this also shows that the
        // name with its ending was accepted.
        EXPECT_EQ (PlainFileName::childOf (temp.get(), name + ".syx").getParentDirectory(), temp.get()) << c.text;
    }
}

TEST (PlainFileName, AChildIsADirectChildOrNothing)
{
    TempFolder temp;
    for (auto* name : { "~", "~user", ".", "..", "a/../b", "../x", "/etc/passwd", "a\\b", "" })
        EXPECT_EQ (PlainFileName::childOf (temp.get(), name), juce::File()) << name;
    EXPECT_EQ (PlainFileName::childOf (temp.get(), longName), juce::File());
    EXPECT_EQ (PlainFileName::childOf (juce::File(), "x.db"), juce::File()) << "no folder is no folder";
    // Blanks are allowed here, unlike in orFallback, because names made from text may contain
    // them.
    EXPECT_EQ (PlainFileName::childOf (temp.get(), "Warm Pad.syx"), temp.file ("Warm Pad.syx"));
}

TEST (PlainFileName, WhatStandsInTheWayIsLeftAsItIs)
{
    TempFolder temp;
    const auto folder = temp.file ("update");
    ASSERT_TRUE (folder.createDirectory());
    const auto victim = temp.write ("victim.txt", "keep");
    const auto victimFolder = temp.file ("victimFolder");
    ASSERT_TRUE (victimFolder.createDirectory());

    ASSERT_TRUE (folder.getChildFile ("empty.dmg").createDirectory());
    // The file the call is made on is the target and the argument is the link, so writing to
    // file-link.dmg would change victim.txt.
    ASSERT_TRUE (victim.createSymbolicLink (folder.getChildFile ("file-link.dmg"), false));
    ASSERT_TRUE (victimFolder.createSymbolicLink (folder.getChildFile ("folder-link.dmg"), false));
    // An existence check that follows links reports nothing for a broken link, yet writing through
    // it would create the file at its target. The name must therefore count as taken.
    ASSERT_TRUE (temp.file ("nowhere").createSymbolicLink (folder.getChildFile ("broken.dmg"), false));
    ASSERT_TRUE (temp.file ("nowhere").createSymbolicLink (folder.getChildFile ("taken-2.dmg"), false));
    ASSERT_TRUE (folder.getChildFile ("taken.dmg").createDirectory());
    temp.write ("update/old.dmg", "old");

    struct Case { const char* name; const char* expected; };
    // The number goes before the ending and counts up from 2 until a name is usable: taken.dmg is
    // a folder and taken-2.dmg a broken link, so the answer is taken-3.dmg.
    const Case cases[] = {
        { "new.dmg", "new.dmg" },
        { "old.dmg", "old.dmg" }, // a plain file is replaced
        { "empty.dmg", "empty-2.dmg" },
        { "file-link.dmg", "file-link-2.dmg" },
        { "folder-link.dmg", "folder-link-2.dmg" },
        { "broken.dmg", "broken-2.dmg" },
        { "taken.dmg", "taken-3.dmg" },
    };
    for (auto& c : cases)
        EXPECT_EQ (PlainFileName::writableChildOf (folder, c.name), folder.getChildFile (c.expected)) << c.name;
    // A name that is not plain gets no numbered substitute, just an empty file.
    EXPECT_EQ (PlainFileName::writableChildOf (folder, ".."), juce::File());

    // Choosing a name must not clear the way: the empty folder is still there and the link's
    // target keeps its text.
    EXPECT_TRUE (folder.getChildFile ("empty.dmg").isDirectory());
    EXPECT_EQ (victim.loadFileAsString(), "keep");

    // A folder that is a link is no place to write into.
    ASSERT_TRUE (victimFolder.createSymbolicLink (temp.file ("linked"), false));
    EXPECT_EQ (PlainFileName::writableChildOf (temp.file ("linked"), "new.dmg"), juce::File());
    EXPECT_EQ (PlainFileName::writableChildOf (temp.file ("missing"), "new.dmg"), juce::File());
}

TEST (PlainFileName, GuardsEveryNameThatBecomesAFileInTheSources)
{
    // The framework's legal-name helper keeps ".", ".." and "~"; a name goes through PlainFileName instead.
    // Each other name given to a child-file call is a literal or one the code makes itself, listed here.
    const std::set<std::pair<std::string, std::string>> ownNames = {
        { "app/SampleSubPageGallery.cpp", "juce::String (demo.name) + \".wav\"" },
        { "app/ScreenshotTour.cpp", "juce::String (++shotCount).paddedLeft ('0', 3) + \"-\" + name + \".png\"" },
        { "app/VoxmaranthApplication.cpp", "path" }, // the user's command line
        { "core/CoreControllerProperties.cpp", "fallbackPath" }, // a shipped table
        { "core/MidiTraceLog.cpp", "text" }, // the user's environment
        { "devices/DatabaseCsvConverter.cpp", "table.name + \".csv\"" },
        { "devices/UserSettingsStore.cpp", "file.getFileName() + \".damaged\"" },
        { "platform/PlatformPaths.cpp", "fallbackBelowHome" },
        { "samples/WavefileReader.cpp", "\"VoxmaranthWave-\" + unique" },
        { "update/AppUpdateCheckerInstall.cpp", "image.getFileName()" }, // saved under a plain name already
    };
    // Only the first alternative fills group 1, and its match ends just behind the opening
    // parenthesis. An empty group therefore means createLegalFileName, which is reported wherever
    // it appears.
    const std::regex childCall (R"(\b(getChildFile|getNonexistentChildFile|getSiblingFile)\s*\(|\bcreateLegalFileName\b)");
    // One quoted string without backslashes and nothing joined to it; such a name is fixed in the
    // source.
    const std::regex literal (R"(\s*"[^"\\]*"\s*)");
    const juce::File sources (juce::String (VOXMARANTH_SOURCE_DIR) + "/src");
    ASSERT_TRUE (sources.isDirectory());

    juce::StringArray unguarded;
    int calls = 0;
    for (const auto& entry : juce::RangedDirectoryIterator (sources, true, "*.cpp;*.h;*.mm"))
    {
        const auto path = entry.getFile().getRelativePathFrom (sources).toStdString();
        // PlainFileName's own sources have to make these calls with checked variables, and
        // resources are not searched.
        if (path.rfind ("platform/PlainFileName.", 0) == 0 || path.rfind ("resources/", 0) == 0)
            continue;
        const auto text = entry.getFile().loadFileAsString().toStdString();
        for (std::sregex_iterator call (text.begin(), text.end(), childCall), end; call != end; ++call)
        {
            ++calls;
            const auto at = path + ":" + std::to_string (std::count (text.begin(), text.begin() + call->position(), '\n') + 1);
            if ((*call)[1].length() == 0)
            {
                unguarded.add (at + " createLegalFileName");
                continue;
            }
            // The first argument, up to its comma or the closing parenthesis.
            std::string argument;
            int depth = 0;
            // Reading starts behind the call's opening parenthesis at depth 0. In "juce::String
            // (n) + x)" the first closing parenthesis only brings the depth from 1 back to 0; the
            // second one, met at depth 0, ends the argument.
            for (auto i = (size_t) (call->position() + call->length()); i < text.size(); ++i)
            {
                const char c = text[i];
                if ((c == ',' || c == ')') && depth == 0)
                    break;
                depth += (c == '(' || c == '[' || c == '{') ? 1 : (c == ')' || c == ']' || c == '}') ? -1 : 0;
                argument += c;
            }
            // Turns tabs and line breaks outside quotes into blanks, so an argument spread over
            // lines can be compared with the list. Quoted text stays as it is.
            const auto words = juce::StringArray::fromTokens (juce::String (argument), " \t\r\n", "\"'");
            const auto flat = words.joinIntoString (" ").toStdString();
            if (! std::regex_match (argument, literal) && flat.rfind ("PlainFileName::", 0) != 0 && ownNames.count ({ path, flat }) == 0)
                unguarded.add (at + " " + flat);
        }
    }
    // Without a minimum, a pattern that no longer matched anything would leave the list empty and
    // let the test pass.
    EXPECT_GT (calls, 20);
    EXPECT_TRUE (unguarded.isEmpty()) << unguarded.joinIntoString ("\n");
}
