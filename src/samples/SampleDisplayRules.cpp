/*
 * Formats names, numbers and progress for the sample upload page, without keeping any state.
 * infoLine joins the texts of rateText, bitsText and sizeText, while percentages and time labels
 * go through truncated, so that they do not run ahead of the real value.
 */
#include "samples/SampleDisplayRules.h"

namespace SampleDisplayRules
{
namespace
{
// Keeps 0.29 * 100 from truncating to 28 through its binary representation.
constexpr double truncationSlack = 1.0e-9;

juce::int64 truncated (double value)
{
    // 0.29 * 100 gives 28.999999999999996, which the slack lifts to 29; 28.9 still gives 28.
    return (juce::int64) std::floor (value + truncationSlack);
}
} // namespace

juce::String cutName (const juce::String& text)
{
    return text.length() > maxNameLength ? text.substring (0, maxNameLength) : text;
}

juce::String charCountText (const juce::String& name)
{
    return juce::String (name.length()) + " / " + juce::String (maxNameLength);
}

juce::String sampleCountText (juce::int64 count)
{
    return juce::String (count) + (count == 1 ? " sample" : " samples");
}

juce::String rateText (int sampleRate)
{
    if (sampleRate < 1000)
        return juce::String (sampleRate) + " Hz";
    return juce::String (sampleRate / 1000.0, 1) + " kHz";
}

juce::String bitsText (int bitsPerSample)
{
    return juce::String (bitsPerSample) + "-bit";
}

juce::String sizeText (juce::int64 bytes)
{
    constexpr juce::int64 megabyte = 1048576;
    // The unit is chosen before rounding, so 1048575 bytes read "1024.0 KB".
    if (bytes < megabyte)
        return juce::String ((double) bytes / 1024.0, 1) + " KB";
    return juce::String ((double) bytes / (double) megabyte, 2) + " MB";
}

juce::String infoLine (int sampleRate, int bitsPerSample, juce::int64 bytes)
{
    const juce::String separator = juce::String ("    ") + juce::String::charToString ((juce::juce_wchar) 0x00B7) + "    ";
    return rateText (sampleRate) + separator + bitsText (bitsPerSample) + separator + sizeText (bytes);
}

bool isUploadRunning (bool uploadStarted, double fraction)
{
    return uploadStarted && fraction < 1.0;
}

juce::String sendingText (double fraction)
{
    return "Sending...  " + juce::String (truncated (100.0 * fraction)) + "%";
}

juce::String convertingText (double fraction)
{
    return "Converting...  " + juce::String (truncated (100.0 * fraction)) + "%";
}

juce::String timeLabel (double seconds)
{
    const double t = juce::jmax (0.0, seconds);
    if (t < 10.0)
    {
        // Tenths are cut, not rounded: 9.97 seconds give 99 tenths and so "9.9s".
        const auto tenths = truncated (t * 10.0);
        return juce::String (tenths / 10) + "." + juce::String (tenths % 10) + "s";
    }
    const auto whole = truncated (t);
    // Minutes are not split into hours: 3725 seconds read "62:05".
    return juce::String (whole / 60) + ":" + juce::String (whole % 60).paddedLeft ('0', 2);
}
} // namespace SampleDisplayRules
