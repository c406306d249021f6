/*
 * Covers the rules behind the sample list without any component: shown names, column texts, the
 * summary line, progress, the adding of paths and the entry object. Entries are juce::var objects
 * built by makeEntry, and the summary and progress functions read them back, so the property names
 * and the text form of the values are a contract between them.
 */
#include <gtest/gtest.h>

#include "samples/SampleListRules.h"

namespace
{
// Builds entries that differ only in size, since the summary depends on nothing else in them.
juce::Array<juce::var> listOfSizes (std::initializer_list<juce::int64> sizes)
{
    juce::Array<juce::var> list;
    for (auto size : sizes)
        list.add (SampleListRules::makeEntry ({ "/x/a.wav", "a", 24000, 16, size }));
    return list;
}

const juce::String dot = juce::String::fromUTF8 ("\xc2\xb7");
} // namespace

TEST (SampleListRules, ShownNamesDropANumberPrefixAndKeepSixteenCharacters)
{
    // Leading digits go only when a hyphen follows, and only once; a bare hyphen counts as a
    // prefix with no digits. The prefix is dropped before the cut: cutting "3-twenty characters!!"
    // first would leave just fourteen characters of the name.
    const struct { const char* file; const char* shown; } cases[] = {
        { "12-KICK LOW", "KICK LOW" },
        { "A1-KICK", "A1-KICK" },
        { "-snare", "snare" },
        { "007-", "" },
        { "01-hat-open", "hat-open" },
        { "twenty characters!!", "twenty character" },
        { "3-twenty characters!!", "twenty character" },
        { "kick", "kick" },
        { "", "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (SampleListRules::sampleNameFor (c.file), juce::String (c.shown)) << c.file;
}

TEST (SampleListRules, ColumnTexts)
{
    const struct { int rate; const char* text; } rates[] = { { 999, "999 Hz" }, { 1000, "1.0 kHz" }, { 24000, "24.0 kHz" }, { 44100, "44.1 kHz" } };
    for (const auto& c : rates)
        EXPECT_EQ (SampleListRules::rateText (c.rate), juce::String (c.text));

    // KB are whole and cut down, so 2047 bytes show 1 KB and 1048575 show 1023 KB, where the info
    // line of the sample page shows 1024.0 KB.
    const struct { juce::int64 bytes; const char* text; } sizes[] = {
        { 0, "0 KB" }, { 2047, "1 KB" }, { 2048, "2 KB" }, { 1048575, "1023 KB" }, { 1048576, "1.00 MB" }, { 1572864, "1.50 MB" },
    };
    for (const auto& c : sizes)
        EXPECT_EQ (SampleListRules::sizeText (c.bytes), juce::String (c.text)) << c.bytes;
    EXPECT_EQ (SampleListRules::bitsText ("16"), "16b");
}

TEST (SampleListRules, SummaryCountsEntriesAndAddsTheirSizes)
{
    EXPECT_EQ (SampleListRules::summaryText ({}), "No samples loaded");
    EXPECT_EQ (SampleListRules::summaryText (listOfSizes ({ 2048 })), "1 sample  " + dot + "  2 KB total");
    // The bytes are added before the division: 300000 / 1024 is 292.97, shown as 292. Adding three
    // sizes already cut to 97 KB would give 291.
    EXPECT_EQ (SampleListRules::summaryText (listOfSizes ({ 100000, 100000, 100000 })), "3 samples  " + dot + "  292 KB total");
    EXPECT_EQ (SampleListRules::summaryText (listOfSizes ({ 524288, 524288 })), "2 samples  " + dot + "  1.00 MB total");
    EXPECT_EQ (SampleListRules::summaryText (listOfSizes ({ 1048575 })), "1 sample  " + dot + "  1023 KB total");
    // An entry that is not an object still counts as a sample but adds no bytes.
    auto withStranger = listOfSizes ({ 4096 });
    withStranger.add (juce::var ("not an object"));
    EXPECT_EQ (SampleListRules::summaryText (withStranger), "2 samples  " + dot + "  4 KB total");
}

TEST (SampleListRules, ProgressOfTheEntries)
{
    auto list = listOfSizes ({ 1, 2 });
    EXPECT_FALSE (SampleListRules::anyInProgress (list));
    // Only 1 to 99 counts as running. One finished entry beside one not yet started is idle, and
    // text that is no number reads as 0.
    const struct { const char* first; const char* second; bool running; } cases[] = {
        { "100", "0", false }, { "100", "1", true }, { "99", "0", true }, { "100", "100", false }, { "", "abc", false },
    };
    for (const auto& c : cases)
    {
        // The var holds a reference to its object, so this changes the entry inside the list and
        // nothing has to be put back.
        list[0].getDynamicObject()->setProperty ("percentage", c.first);
        list[1].getDynamicObject()->setProperty ("percentage", c.second);
        EXPECT_EQ (SampleListRules::anyInProgress (list), c.running) << c.first << " " << c.second;
    }
    EXPECT_EQ (SampleListRules::percentageOf (juce::var (3)), 0);
    EXPECT_EQ (SampleListRules::progressText (37), "  37%  Sending...");
    EXPECT_EQ (SampleListRules::progressText (100), juce::String::fromUTF8 ("  \xe2\x9c\x93  Done"));
    // 50 percent of 301 is 150.5, cut to 150 whole pixels.
    EXPECT_EQ (SampleListRules::progressWidth (50, 301), 150);
    EXPECT_EQ (SampleListRules::progressWidth (100, 700), 700);
}

TEST (SampleListRules, PathsKeepTheirFirstOrderAndDifferOnlyExactly)
{
    juce::StringArray paths;
    SampleListRules::addPaths (paths, { "/s/b.wav", "/s/A.wav", "/s/c.wav" });
    EXPECT_EQ (paths, juce::StringArray ({ "/s/A.wav", "/s/b.wav", "/s/c.wav" }));
    // A batch is sorted by itself and then appended, so "/s/0.wav" lands behind "/s/c.wav" and
    // rows already listed keep their places.
    SampleListRules::addPaths (paths, { "/s/b.wav", "/s/B.wav", "/s/0.wav" });
    EXPECT_EQ (paths, juce::StringArray ({ "/s/A.wav", "/s/b.wav", "/s/c.wav", "/s/0.wav", "/s/B.wav" }))
        << "a path already listed stays once; one differing in case is a new file";

    // The ending matches in all lower or all upper case; the mixed "_TMP.wav" is taken as a user's
    // own file.
    EXPECT_TRUE (SampleListRules::isTemporaryCopy ("/s/kick_tmp.wav"));
    EXPECT_TRUE (SampleListRules::isTemporaryCopy ("/s/KICK_TMP.WAV"));
    EXPECT_FALSE (SampleListRules::isTemporaryCopy ("/s/kick_TMP.wav"));
}

TEST (SampleListRules, AnEntryHoldsTheConvertedValuesAsTexts)
{
    const auto e = SampleListRules::makeEntry ({ "/s/12-KICK LOW.wav", "12-KICK LOW", 24000, 16, 4096 });
    EXPECT_EQ (e["fullFileName"].toString(), "/s/12-KICK LOW.wav");
    EXPECT_EQ (e["filename"].toString(), "12-KICK LOW");
    EXPECT_EQ (e["sampleName"].toString(), "KICK LOW");
    // Numbers are stored as text, so a reader of the entry has to convert them. The percentage
    // starts at "0", which the progress rule treats as idle.
    EXPECT_TRUE (e["sampleRate"].isString());
    EXPECT_EQ (e["sampleRate"].toString(), "24000");
    EXPECT_EQ (e["bitsPerSample"].toString(), "16");
    EXPECT_EQ (e["size"].toString(), "4096");
    EXPECT_EQ (e["percentage"].toString(), "0");
}
