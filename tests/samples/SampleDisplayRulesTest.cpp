/*
 * Pins the texts of the sample page to tables of input and expected output: the name and its
 * character count, the info line, the transfer progress and the time labels. The functions are
 * called directly, without a page or device, and the cases sit on the limits where a unit or the
 * rounding changes.
 */
#include <gtest/gtest.h>

#include "samples/SampleDisplayRules.h"

using namespace SampleDisplayRules;

TEST (SampleDisplayRules, NamesKeepSixteenCharactersNotBytes)
{
    // The letter takes two bytes in UTF-8, so sixteen kept characters make the 32 bytes checked at
    // the end. A cut by bytes would keep only eight.
    const juce::String accented = juce::String::repeatedString (juce::String (juce::CharPointer_UTF8 ("\xc3\xa9")), 20);
    struct Case { juce::String text, cut, count; };
    const Case cases[] = {
        { "", "", "0 / 16" },
        { "KICK 01", "KICK 01", "7 / 16" },
        { "ABCDEFGHIJKLMNOP", "ABCDEFGHIJKLMNOP", "16 / 16" },
        { "ABCDEFGHIJKLMNOPQ", "ABCDEFGHIJKLMNOP", "16 / 16" },
        { accented, accented.substring (0, 16), "16 / 16" },
    };
    for (auto& c : cases)
    {
        EXPECT_EQ (cutName (c.text), c.cut) << c.text;
        EXPECT_EQ (charCountText (cutName (c.text)), c.count) << c.text;
    }
    EXPECT_EQ (cutName (accented).getNumBytesAsUTF8(), 32u);
}

TEST (SampleDisplayRules, InfoLineShowsRateBitsAndSize)
{
    const juce::String dot = juce::String ("    ") + juce::String::charToString ((juce::juce_wchar) 0x00B7) + "    ";
    struct Case { int rate, bits; juce::int64 bytes; juce::String text; };
    // Rates change unit at 1000 and sizes at 1048576 bytes. One byte less is 1023.999 KB, which
    // rounds to 1024.0 KB and does not move to MB. 100000 / 1024 is 97.66, shown as 97.7.
    const Case cases[] = {
        { 24000, 16, 100000, "24.0 kHz" + dot + "16-bit" + dot + "97.7 KB" },
        { 999, 8, 0, "999 Hz" + dot + "8-bit" + dot + "0.0 KB" },
        { 1000, 12, 1048575, "1.0 kHz" + dot + "12-bit" + dot + "1024.0 KB" },
        { 44100, 24, 1048576, "44.1 kHz" + dot + "24-bit" + dot + "1.00 MB" },
        { 22050, 16, 1572864, "22.1 kHz" + dot + "16-bit" + dot + "1.50 MB" },
    };
    for (auto& c : cases)
        EXPECT_EQ (infoLine (c.rate, c.bits, c.bytes), c.text);
}

TEST (SampleDisplayRules, SendingTextTruncatesThePercentage)
{
    struct Case { double fraction; bool running; juce::String text; };
    // 0.379 gives 37, not 38. In double arithmetic 0.29 * 100 falls just short of 29, yet 29 is
    // expected, so a bare truncation of that product would fail here. Above 1 the text is not
    // limited.
    const Case cases[] = {
        { 0.0, true, "Sending...  0%" },
        { 0.379, true, "Sending...  37%" },
        { 0.29, true, "Sending...  29%" },
        { 0.999, true, "Sending...  99%" },
        { 1.0, false, "Sending...  100%" },
        { 1.5, false, "Sending...  150%" },
    };
    for (auto& c : cases)
    {
        EXPECT_EQ (isUploadRunning (true, c.fraction), c.running) << c.fraction;
        EXPECT_FALSE (isUploadRunning (false, c.fraction)) << c.fraction;
        EXPECT_EQ (sendingText (c.fraction), c.text) << c.fraction;
    }
    EXPECT_EQ (convertingText (0.4), "Converting...  40%");
}

TEST (SampleDisplayRules, TimeLabelsUseTenthsBelowTenSecondsAndMinutesAbove)
{
    struct Case { double seconds; const char* text; };
    // Tenths are cut, not rounded: 9.99 stays 9.9s and never reads 10.0s. Negative times show as
    // zero, and minutes run on past an hour.
    const Case cases[] = {
        { -3.0, "0.0s" }, { 0.0, "0.0s" }, { 0.3, "0.3s" }, { 3.75, "3.7s" }, { 9.99, "9.9s" },
        { 10.0, "0:10" }, { 37.5, "0:37" }, { 65.2, "1:05" }, { 75.0, "1:15" }, { 3600.0, "60:00" },
    };
    for (auto& c : cases)
        EXPECT_EQ (timeLabel (c.seconds), c.text) << c.seconds;
}
