/*
 * Checks that lists of titles come back unchanged from the stored text, and that texts in the
 * older comma-joined form are still split at their commas.
 */
#include <gtest/gtest.h>

#include "devices/ModMatrixTitles.h"

TEST (ModMatrixTitlesTest, ListsRoundTripThroughTheStoredText)
{
    // These titles contain characters that a plain comma join or careless quoting would damage.
    // The empty list must still count as recorded, unlike an empty text. The literal is split
    // before "e" because that letter would otherwise be read as part of the hex escape.
    const juce::StringArray lists[] {
        {},
        { "Pitch" },
        { "Filter, Cutoff", "Env \"A\"", "" },
        { "[1]", "back\\slash", juce::String (juce::CharPointer_UTF8 ("Gr\xc3\xb6\xc3\x9f" "e \xe2\x86\x92 LFO")) },
    };

    for (const auto& titles : lists)
    {
        const auto stored = ModMatrixTitles::encode (titles);
        EXPECT_TRUE (ModMatrixTitles::isRecorded (stored)) << stored;
        EXPECT_EQ (ModMatrixTitles::decode (stored), titles) << stored;
    }
}

TEST (ModMatrixTitlesTest, OlderCommaJoinedTextsAreReadAsBefore)
{
    // A leading bracket alone does not select the newer form: "[1,2]" is split at its comma into
    // "[1" and "2]".
    const struct
    {
        const char* stored;
        juce::StringArray titles;
    } cases[] {
        { "LFO 1,LFO 2", { "LFO 1", "LFO 2" } },
        { "Velocity", { "Velocity" } },
        { "[Off],Env", { "[Off]", "Env" } },
        { "[1,2]", { "[1", "2]" } },
        { "", {} },
        { "no value", {} },
    };

    for (const auto& c : cases)
        EXPECT_EQ (ModMatrixTitles::decode (c.stored), c.titles) << c.stored;

    // Too deep to be parsed: taken as the older form.
    const auto deep = juce::String::repeatedString ("[", 100000);
    // Without a comma in it, the whole text is a single title.
    EXPECT_EQ (ModMatrixTitles::decode (deep), juce::StringArray { deep });

    EXPECT_FALSE (ModMatrixTitles::isRecorded (""));
    EXPECT_FALSE (ModMatrixTitles::isRecorded ("no value"));
}
