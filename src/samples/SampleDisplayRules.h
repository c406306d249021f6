#pragma once

#include <juce_core/juce_core.h>

/** The texts of the single-sample upload page, as pure functions. */
namespace SampleDisplayRules
{
/** The longest sample name the instrument stores, in characters (code points). */
constexpr int maxNameLength = 16;

/** The first maxNameLength characters of the text. */
juce::String cutName (const juce::String& text);
/** "7 / 16" for a name of seven characters. */
juce::String charCountText (const juce::String& name);

/** "1 sample", "0 samples", "2 samples". */
juce::String sampleCountText (juce::int64 count);

/** "800 Hz", "24.0 kHz". */
juce::String rateText (int sampleRate);
/** "16-bit". */
juce::String bitsText (int bitsPerSample);
/** "97.7 KB" below 1 MB, "1.50 MB" from there on. */
juce::String sizeText (juce::int64 bytes);
/** Rate, bits and size, separated by a middle dot with four blanks on each side. */
juce::String infoLine (int sampleRate, int bitsPerSample, juce::int64 bytes);

/** An upload shows its progress from the header on (the fraction still reads 0, or what the
    last upload left) while the controller runs it and its fraction is below 1. */
bool isUploadRunning (bool uploadStarted, double fraction);
/** "Sending...  37%": the percentage truncated, not rounded. */
juce::String sendingText (double fraction);
/** "Converting...  40%" while a chosen file is being converted. */
juce::String convertingText (double fraction);

/** A time label of the waveform view: "3.7s" below ten seconds, "1:05" from there on;
    negative times read as 0. */
juce::String timeLabel (double seconds);
} // namespace SampleDisplayRules
