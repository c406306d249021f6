/*
 * Checks the decoder that turns bytes into text: well-formed UTF-8 comes back unchanged, and one
 * malformed sequence empties the whole result. A second test searches the sources for other places
 * that decode bytes themselves. It reports each one by file and line.
 */
#include <gtest/gtest.h>

#include <regex>

#include "devices/Utf8Text.h"

TEST (Utf8Text, KeepsWellFormedTextAndRefusesCutOrMalformedSequences)
{
    struct Case { std::string bytes; juce::String expected; };
    // The third case has 13 bytes: five letters and spaces, the zero, then seven more that are
    // dropped. In "8n1" the good start is lost too, as a partial result is not given.
    const Case cases[] = {
        { "plain", "plain" },
        { "caf\xc3\xa9", juce::String::fromUTF8 ("caf\xc3\xa9") },
        { std::string ("up to\0 a zero", 13), "up to" },
        { "", "" },
        // Cut at the end of the text: the framework's walk would step over the terminator.
        { "\xe1\xac", "" },
        { "\xe0\xa3", "" },
        { "8n1\xf1\x8f", "" },
        { "\x80", "" },
        { "a\xc3(b", "" },
        { "\xff", "" },
    };
    for (const auto& c : cases)
    {
        const auto text = Utf8Text::decode (c.bytes.data(), c.bytes.size());
        EXPECT_EQ (text, c.expected) << juce::String::toHexString (c.bytes.data(), (int) c.bytes.size());
        EXPECT_TRUE (juce::CharPointer_UTF8::isValidString (text.toRawUTF8(), (int) text.getNumBytesAsUTF8()));
    }
    EXPECT_EQ (Utf8Text::decode (nullptr), juce::String());
}

TEST (Utf8Text, IsTheOnlyDecoderOfBytesFromOutside)
{
    // Only a literal written in the sources may be decoded without the check.
    const std::regex decoding (R"(\bfromUTF8\s*\(\s*([^"\s]|$)|\btoUTF8\s*\(\s*\))");
    const juce::File sources (juce::String (VOXMARANTH_SOURCE_DIR) + "/src");
    // A wrong path would give no files, and the empty list would then pass.
    ASSERT_TRUE (sources.isDirectory());
    juce::StringArray calls;
    for (const auto& entry : juce::RangedDirectoryIterator (sources, true, "*.cpp;*.h;*.mm"))
    {
        if (entry.getFile().getFileNameWithoutExtension() == "Utf8Text")
            continue;
        juce::StringArray lines;
        lines.addLines (entry.getFile().loadFileAsString());
        for (int i = 0; i < lines.size(); ++i)
            if (std::regex_search (lines[i].toStdString(), decoding))
                calls.add (entry.getFile().getRelativePathFrom (sources) + ":" + juce::String (i + 1));
    }
    EXPECT_TRUE (calls.isEmpty()) << calls.joinIntoString (", ");
}
