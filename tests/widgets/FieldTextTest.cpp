/*
 * Checks three text helpers with tables of inputs and expected results: one tidies a title into a
 * field label, one turns typed text into an integer within limits, and one drops characters that
 * do not belong in a number. A failing row prints its input.
 */
#include <gtest/gtest.h>

#include <climits>

#include "widgets/FieldLabelText.h"
#include "widgets/NumericInputFilter.h"
#include "widgets/TypedNumber.h"

TEST (FieldLabelText, CutsColonsAndSpacesBeforeBrackets)
{
    // One colon at the end is cut, with the whitespace around it, so "Time: :" keeps its first. A
    // space goes in only before the first bracket, and not when the text starts with it. Leading
    // spaces stay.
    const std::pair<const char*, const char*> cases[] {
        { "Cutoff:", "Cutoff" },
        { "Volume : ", "Volume" },
        { "Time: :", "Time:" },
        { "Range[Hz]", "Range [Hz]" },
        { "Range [Hz]", "Range [Hz]" },
        { "[Hz]", "[Hz]" },
        { "A[x][y]", "A [x][y]" },
        { "  Lead\t\n", "  Lead" },
        { "Number Of Samples", "Number Of Samples" },
        { "", "" },
    };
    for (auto& [title, expected] : cases)
        EXPECT_EQ (fieldLabelText (title), juce::String (expected)) << "'" << title << "'";
}

TEST (TypedNumber, ReadsLikeAtoiWithoutOverflow)
{
    // Reading skips whitespace, takes one sign and stops at the first character that is no digit.
    // Without digits directly after the sign the result is 0.
    struct Case { const char* text; juce::int64 expected; };
    const Case cases[] {
        { "25", 25 }, { "  -3", -3 }, { "+7", 7 }, { "\t\n 12", 12 }, { "7x", 7 }, { "1.5", 1 }, { "5-3", 5 },
        { "abc", 0 }, { "", 0 }, { "-", 0 }, { "--3", 0 }, { "- 3", 0 },
        { "2147483648", 2147483648LL },
        { "99999999999999999999999999", std::numeric_limits<juce::int64>::max() },
        { "-99999999999999999999999999", -std::numeric_limits<juce::int64>::max() },
    };
    for (auto& c : cases)
        EXPECT_EQ (TypedNumber::readLeadingInteger (c.text), c.expected) << "'" << c.text << "'";
}

TEST (TypedNumber, ConfirmCutsReadsAndClamps)
{
    // The text is cut before it is read, so leading zeros use up characters: fifteen zeros and the
    // 1 of 1999 remain, giving 1. Text without a number reads as 0 and is then clamped, which
    // gives 1 in [1, 16].
    struct Case { const char* text; int minimum, maximum, expected; };
    const Case cases[] {
        { "25", 0, 10, 10 }, { "-3", 0, 10, 0 }, { "abc", 0, 10, 0 }, { "7x", 0, 10, 7 },
        { "20", 1, 16, 16 }, { "0", 1, 16, 1 }, { "-", 1, 16, 1 },
        { "5", 10, 3, 3 }, // a minimum above the maximum ends at the maximum
        // Beyond 32 bits: saturates instead of wrapping round.
        { "4294967297", INT_MIN, INT_MAX, INT_MAX },
        { "-4294967297", INT_MIN, INT_MAX, INT_MIN },
        { "9999999999999999", 0, 127, 127 },
        // Only the first 16 characters count: "1234567890123456" of "12345678901234567890".
        { "12345678901234567890", 0, INT_MAX, INT_MAX },
        { "0000000000000001999", 0, 5000, 1 },
    };
    for (auto& c : cases)
        EXPECT_EQ (TypedNumber::confirm (c.text, c.minimum, c.maximum), c.expected)
            << "'" << c.text << "' in [" << c.minimum << ", " << c.maximum << "]";
}

TEST (NumericInputFilter, KeepsDigitsSignsAndPoints)
{
    NumericInputFilter filter;
    juce::TextEditor editor;
    // Characters are judged one by one, not as a number: "--3.." passes whole, and "1e5" turns
    // into 15.
    const std::pair<const char*, const char*> cases[] {
        { "12ab34", "1234" }, { "-1.5", "-1.5" }, { "--3..", "--3.." }, { "x y", "" }, { "1e5", "15" },
    };
    for (auto& [input, expected] : cases)
        EXPECT_EQ (filter.filterNewText (editor, input), juce::String (expected)) << input;
}
