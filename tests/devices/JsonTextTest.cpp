#include <gtest/gtest.h>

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
} // namespace

TEST (JsonText, RefusesDeepNestingBeforeParsing)
{
    const juce::String refused[] {
        repeated ("[", 100000),
        repeated ("{\"a\":", 100000),
        repeated ("[{\"k\":", 50000),
        nestedArrays (JsonText::maxDepth + 1),
        nestedObjects (JsonText::maxDepth + 1),
        // Text after the end of the root still counts: the parser reads it first.
        "[" + repeated ("[", 100000) + "]",
    };
    for (const auto& text : refused)
    {
        juce::var result { 7 };
        EXPECT_TRUE (JsonText::parse (text, result).failed()) << text.substring (0, 40);
        EXPECT_TRUE (result.isVoid());
    }
}

TEST (JsonText, ParsesWhatTheFrameworkParsesUpToTheLimit)
{
    const juce::String accepted[] {
        nestedArrays (JsonText::maxDepth),
        nestedObjects (JsonText::maxDepth),
        // Brackets inside strings of either quote, escaped quotes included, are not nesting.
        "[\"" + repeated ("[", 1000) + "\"]",
        "['" + repeated ("{", 1000) + "']",
        "[\"\\\"" + repeated ("[", 1000) + "\"]",
        "{\"a\\\\\":[\"" + repeated ("[", 1000) + "\"]}",
        // Closing brackets without openers do not lower the count below zero.
        "[1]" + repeated ("]", 1000),
    };
    for (const auto& text : accepted)
    {
        juce::var mine, framework;
        const auto result = JsonText::parse (text, mine);
        EXPECT_EQ (result.wasOk(), juce::JSON::parse (text, framework).wasOk()) << text.substring (0, 40);
        EXPECT_EQ (juce::JSON::toString (mine), juce::JSON::toString (framework)) << text.substring (0, 40);
    }

    juce::var root;
    ASSERT_TRUE (JsonText::parse (R"({"devices":[{"devicename":"D","listpid":["0x01A0",16]}]})", root).wasOk());
    EXPECT_EQ (root["devices"][0]["devicename"].toString(), "D");
    EXPECT_TRUE (JsonText::parse ("{", root).failed());
}

TEST (JsonText, NestingDepth)
{
    const struct { juce::String text; int depth; } cases[] {
        { "", 0 },
        { "1", 0 },
        { "[]", 1 },
        { "[[],[[]]]", 3 },
        { "{\"a\":{\"b\":[1]}}", 3 },
        { "[\"]\",[1]]", 2 },
        { "['\"',[1]]", 2 },
        { "[\"\\\"[\"]", 1 },
        { repeated ("[", 100000), JsonText::maxDepth + 1 },
    };
    for (const auto& c : cases)
        EXPECT_EQ (JsonText::nestingDepth (c.text), c.depth) << c.text.substring (0, 40);
}
