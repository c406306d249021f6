#include <gtest/gtest.h>

#include <regex>

#include "devices/JsonText.h"

namespace
{
juce::String repeated (const char* piece, int count)
{
    return juce::String::repeatedString (piece, count);
}

juce::String nestedArrays (int depth)
{
    return repeated ("[", depth) + repeated ("]", depth);
}

juce::String nestedObjects (int depth)
{
    return repeated ("{\"a\":", depth) + "1" + repeated ("}", depth);
}

/** Raw bytes as a text read from a file or a reply keeps them, broken UTF-8 and zero bytes included. */
juce::String bytesThen (std::string prefix, const juce::String& rest)
{
    prefix += rest.toStdString();
    return juce::String::fromUTF8 (prefix.data(), (int) prefix.size());
}
} // namespace

TEST (JsonText, RefusesDeepNestingWithoutOverflowingTheStack)
{
    const juce::String refused[] {
        repeated ("[", 11000),
        repeated ("[", 300000),
        repeated ("{\"a\":", 100000),
        repeated ("[{\"k\":", 50000),
        nestedArrays (JsonText::maxDepth + 1),
        nestedObjects (JsonText::maxDepth + 1),
        "{\"a\":" + nestedArrays (11000) + "}",
        // A lead byte without its continuation, then a quote or a zero byte, before the brackets.
        bytesThen ("[\xea\"", nestedArrays (12000)),
        bytesThen (std::string ("[\xea\0", 3), nestedArrays (12000)),
    };
    for (const auto& text : refused)
    {
        juce::var result { 7 };
        EXPECT_TRUE (JsonText::parse (text, result).failed()) << text.substring (0, 40);
        EXPECT_TRUE (result.isVoid());
    }
}

TEST (JsonText, ReadsValuesAsTheFrameworkDoes)
{
    const juce::String same[] {
        nestedArrays (JsonText::maxDepth),
        nestedObjects (JsonText::maxDepth),
        // Brackets inside strings, escaped quotes included, are not nesting.
        "[\"" + repeated ("[", 1000) + "\"]",
        "[\"\\\"" + repeated ("[", 1000) + "\"]",
        "{\"a\\\\\":[\"" + repeated ("[", 1000) + "\"]}",
        // The framework stops reading at the end of the root and allows trailing commas.
        "[1]" + repeated ("]", 1000),
        "[1,2,]",
        "{\"a\":1,}",
        R"([0, -7, 2147483647, -2147483647, 2147483648, -2147483648, 12345678901234, -12345678901234])",
        R"([1.5, -0.25, 1e3, 1.123e3, -1.123e3, 0.1])",
        R"({"b":1,"a":2,"b":3})",
        R"({"t":true,"f":false,"n":null,"e":[],"o":{}})",
        R"(["\u00e9\u20ac", "\ud83d\ude00", "\n\t\\/", "caf\u00e9", "√ä"])",
        " \r\n\t{\"devices\":[{\"devicename\":\"D\",\"listpid\":[\"0x01A0\",16]}]}",
    };
    for (const auto& text : same)
    {
        juce::var mine, framework;
        ASSERT_TRUE (juce::JSON::parse (text, framework).wasOk()) << text.substring (0, 40);
        EXPECT_TRUE (JsonText::parse (text, mine).wasOk()) << text.substring (0, 40);
        EXPECT_EQ (juce::JSON::toString (mine), juce::JSON::toString (framework)) << text.substring (0, 40);
    }

    juce::var numbers;
    ASSERT_TRUE (JsonText::parse ("[2147483647, 2147483648, -2147483648, 1.0]", numbers).wasOk());
    EXPECT_TRUE (numbers[0].isInt());
    EXPECT_TRUE (numbers[1].isInt64());
    EXPECT_TRUE (numbers[2].isInt64());
    EXPECT_TRUE (numbers[3].isDouble());
}

TEST (JsonText, ReadsEveryShippedRegistryFileAsTheFrameworkDoes)
{
    const juce::File devices (juce::String (VOXMARANTH_SOURCE_DIR) + "/src/resources/Devices");
    int files = 0;
    for (const auto& entry : juce::RangedDirectoryIterator (devices, true, "config.json"))
    {
        ++files;
        const auto text = entry.getFile().loadFileAsString();
        juce::var mine, framework;
        ASSERT_TRUE (juce::JSON::parse (text, framework).wasOk()) << entry.getFile().getFullPathName();
        const auto outcome = JsonText::parse (text, mine);
        EXPECT_TRUE (outcome.wasOk()) << entry.getFile().getFullPathName() << ": " << outcome.getErrorMessage();
        EXPECT_EQ (juce::JSON::toString (mine), juce::JSON::toString (framework)) << entry.getFile().getFullPathName();
    }
    EXPECT_GE (files, 30);
}

TEST (JsonText, RefusesWhatIsNotAnObjectOrArrayOfJson)
{
    const juce::String refused[] {
        "", "  ", "{", "[1", "1", "\"text\"", "true", "null", "{\"a\"}", "{\"\":1}", "[\"a\\u0000b\"]",
        "{a:1}", "['single']", "[01]", "[1 2]", "[NaN]",
        bytesThen ("[\"\xff\"]", ""), bytesThen ("[\"\xc3\"]", ""), bytesThen ("[\"\xed\xa0\x80\"]", ""),
    };
    for (const auto& text : refused)
    {
        juce::var result { 7 };
        const auto outcome = JsonText::parse (text, result);
        EXPECT_TRUE (outcome.failed()) << text;
        EXPECT_TRUE (outcome.getErrorMessage().isNotEmpty()) << text;
        EXPECT_TRUE (result.isVoid()) << text;
    }
}

TEST (JsonText, IsTheOnlyJsonParserOfTheSources)
{
    // Every text from outside goes through JsonText; the framework's parser recurses without bound.
    const std::regex frameworkParser (R"(\bJSON\s*::\s*(parse|fromString|parseQuotedString)\b|\bJSONParser\b)");
    const juce::File sources (juce::String (VOXMARANTH_SOURCE_DIR) + "/src");
    ASSERT_TRUE (sources.isDirectory());
    juce::StringArray calls;
    int files = 0;
    for (const auto& entry : juce::RangedDirectoryIterator (sources, true, "*.cpp;*.h;*.mm"))
    {
        ++files;
        juce::StringArray lines;
        lines.addLines (entry.getFile().loadFileAsString());
        for (int i = 0; i < lines.size(); ++i)
            if (std::regex_search (lines[i].toStdString(), frameworkParser))
                calls.add (entry.getFile().getRelativePathFrom (sources) + ":" + juce::String (i + 1));
    }
    EXPECT_GT (files, 100);
    EXPECT_TRUE (calls.isEmpty()) << calls.joinIntoString (", ");
}
