/*
 * Holds JsonText::parse against JUCE's own parser: a text that both accept must print the same,
 * and a refused text must give a failed outcome and leave a void result. The helpers build texts
 * that sit exactly at or just past the limits on depth, members, keys and values. Most limits are
 * taken from the constants in JsonText, so these texts follow when a limit changes. One test scans
 * the sources for direct uses of the JUCE parser.
 */
#include <gtest/gtest.h>

#include <regex>

#include "devices/JsonText.h"
#include "support/SourceLines.h"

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
    // The size is passed along because the bytes may contain a zero, which would otherwise end the
    // text early.
    return juce::String::fromUTF8 (prefix.data(), (int) prefix.size());
}

/** An object of count members named from k<first> on, with values of every kind in turn. */
juce::String objectOfKeys (int first, int count)
{
    // The values repeat every nine members, so member k9 is 0 again. -2147483649 is one below the
    // 32-bit range. The inner k0 repeats a name that is already used when first is 0, so it adds
    // no new key.
    static const char* const values[] { "0", "-2147483649", "1.5", "\"t\"", "true", "null", "[]", "{}", "[1,{\"k0\":2}]" };
    juce::String text ("{");
    for (int n = 0; n < count; ++n)
        text << (n > 0 ? "," : "") << "\"k" << (first + n) << "\":" << values[n % juce::numElementsInArray (values)];
    return text + "}";
}

/** An array of zeros padded with blanks to length bytes, holding count values with itself. */
juce::String valuesPaddedTo (int count, int length)
{
    // The array counts as a value too, so it holds count - 1 zeros: a count of 5 gives [0,0,0,0]
    // before the padding.
    auto text = "[" + repeated ("0,", count - 2) + "0";
    return text + repeated (" ", length - text.length() - 1) + "]";
}

void expectSameAsFramework (const juce::String& text)
{
    juce::var mine, framework;
    // The text must be valid for JUCE first, or the comparison would mean nothing. A failed ASSERT
    // leaves only this helper, so the caller goes on with its next text.
    ASSERT_TRUE (juce::JSON::parse (text, framework).wasOk()) << text.substring (0, 60);
    const auto outcome = JsonText::parse (text, mine);
    EXPECT_TRUE (outcome.wasOk()) << text.substring (0, 60) << ": " << outcome.getErrorMessage();
    // Printing both shows differences in values and in the order of members, which a comparison of
    // objects by reference would not.
    EXPECT_EQ (juce::JSON::toString (mine), juce::JSON::toString (framework)) << text.substring (0, 60);
}
} // namespace

TEST (JsonText, RefusesDeepNestingWithoutOverflowingTheStack)
{
    // The depths run from one past the limit to 300000. Many of the texts never close their
    // brackets, so the depth has to be noticed on the way in and not at the end.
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
        // The result starts as 7, so a void var afterwards shows that parse clears it on failure.
        juce::var result { 7 };
        EXPECT_TRUE (JsonText::parse (text, result).failed()) << text.substring (0, 40);
        EXPECT_TRUE (result.isVoid());
    }
}

TEST (JsonText, ReadsValuesAsTheFrameworkDoes)
{
    // The two deepest texts sit exactly at maxDepth, which is still allowed. A bracket count that
    // mistook the escaped quote for the end of the string would see 1000 levels in the texts after
    // them.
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

    // The printed text does not show how a number is stored, so the kinds are checked here.
    // -2147483648 would fit an int but is kept as an int64, and 1.0 stays a double.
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
    // A wrong folder would yield no files and let the loop pass without checking anything.
    EXPECT_GE (files, 30);
}

TEST (JsonText, RefusesWhatIsNotAnObjectOrArrayOfJson)
{
    // Valid JSON such as a bare number or text is refused as well, because the root has to be an
    // object or an array. The last three hold bytes that are not UTF-8: one that never occurs in
    // it, a lead byte without its continuation, and an encoded surrogate half.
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
    const auto calls = SourceLines::matchingIn (frameworkParser);
    // Guards against a search that looked at few files or none and so found no match.
    EXPECT_GT (calls.files, 100);
    EXPECT_TRUE (calls.matching.isEmpty()) << calls.matching.joinIntoString (", ");
}

TEST (JsonText, RefusesTextsPastItsLimitsWithTheReason)
{
    const auto members = JsonText::maxMembers, keys = JsonText::maxKeys;
    // At this length the allowance by size, one value per bytesPerValue bytes, is twice minValues,
    // so it is the size and not the minimum that decides.
    const auto longText = JsonText::minValues * JsonText::bytesPerValue * 2;
    // The lists of zeros and of empty arrays hold minValues elements, and the outer array makes
    // one too many. The last text is one byte short: with 8 bytes per value, 80 bytes would allow
    // 10 values, but 79 / 8 rounds down to 9.
    const struct
    {
        juce::String text, reason;
    } refused[] {
        { objectOfKeys (0, members + 1), "more than " + juce::String (members) + " members in an object" },
        { "[" + objectOfKeys (0, members) + "," + objectOfKeys (members, members) + ",{\"k" + juce::String (keys) + "\":0}]",
          "more than " + juce::String (keys) + " different keys" },
        { "[" + repeated ("0,", JsonText::minValues) + "]", "more than " + juce::String (JsonText::minValues) + " values" },
        { "[" + repeated ("[],", JsonText::minValues) + "]", "more than " + juce::String (JsonText::minValues) + " values" },
        { valuesPaddedTo (longText / JsonText::bytesPerValue, longText - 1),
          "more than " + juce::String (longText / JsonText::bytesPerValue - 1) + " values" },
    };
    for (const auto& [text, reason] : refused)
    {
        juce::var result { 7 };
        const auto outcome = JsonText::parse (text, result);
        EXPECT_TRUE (outcome.failed()) << reason;
        // Only the end of the message is fixed; what stands before the colon may vary.
        EXPECT_TRUE (outcome.getErrorMessage().endsWith (": " + reason)) << outcome.getErrorMessage();
        EXPECT_TRUE (result.isVoid()) << reason;
    }
}

TEST (JsonText, ReadsTextsAtItsLimitsAsTheFrameworkDoes)
{
    const auto members = JsonText::maxMembers, keys = JsonText::maxKeys;
    const auto longText = JsonText::minValues * JsonText::bytesPerValue * 2;
    // The second text drops one closing and one opening brace to merge two objects into one, in
    // which each key occurs twice. The list of zeros has minValues - 1 of them, and the array
    // itself brings the total to the limit.
    const juce::String same[] {
        objectOfKeys (0, members),
        // A repeated key is no new member, however many there are.
        objectOfKeys (0, members).dropLastCharacters (1) + "," + objectOfKeys (0, members).substring (1),
        "[" + objectOfKeys (0, members) + "," + objectOfKeys (members, keys - members) + "," + objectOfKeys (0, members) + "]",
        "[" + repeated ("0,", JsonText::minValues - 2) + "0]",
        valuesPaddedTo (longText / JsonText::bytesPerValue, longText),
    };
    for (const auto& text : same)
        expectSameAsFramework (text);
}

TEST (JsonText, ALaterDuplicateKeyReplacesTheEarlierValueInPlace)
{
    // A repeated key keeps its first position and takes its last value: {"a":1,"b":2,"a":"x"}
    // reads as a = "x", then b = 2. The same name in a nested object is a separate member.
    const juce::String same[] {
        R"({"a":1,"b":2,"a":"x"})",
        R"({"a":[],"b":0,"a":[1]})",
        R"({"a":{},"b":0,"a":{"c":1}})",
        R"({"a":[1],"a":[1],"a":1.0,"a":1})",
        R"({"a":1,"o":{"a":2,"b":[],"a":[3]},"a":[{"a":4,"a":5}]})",
    };
    for (const auto& text : same)
        expectSameAsFramework (text);

    juce::var replaced;
    ASSERT_TRUE (JsonText::parse (R"({"a":[],"b":0,"a":[1]})", replaced).wasOk());
    const auto& properties = replaced.getDynamicObject()->getProperties();
    // Still two members, with a in front; its size of 1 below shows that [1] took the place of the
    // empty array.
    ASSERT_EQ (properties.size(), 2);
    EXPECT_EQ (properties.getName (0).toString(), "a");
    EXPECT_EQ (replaced["a"].size(), 1);
}
