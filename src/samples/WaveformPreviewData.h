#pragma once

#include <juce_core/juce_core.h>

class WavefileReader;

/** What the hover preview of a list entry shows of a converted file: a format line and a
    min/max outline of its first channel in at most 310 columns. */
struct WaveformPreviewData
{
    static constexpr int maxColumns = 310;

    /** Rate, bits, "Mono" or "Stereo" and the duration, joined by "  ·  ". */
    juce::String infoText;
    /** One (minimum, maximum) pair per column, each in -1 to 1 and including 0. */
    juce::Array<std::pair<float, float>> peaks;

    /** From the reader's header values and data; empty when they give no whole frame, and
        without peaks when the data is shorter than the header declares. */
    static WaveformPreviewData fromReader (const WavefileReader& reader);
    /** The same from the values themselves. */
    static WaveformPreviewData fromValues (int bitsPerSample, int channels, int sampleRate, juce::int64 dataSize,
                                           const juce::Array<juce::uint8>& data);

    /** "24.0 kHz  ·  16-bit  ·  Mono  ·  1.50 s"; below one second in whole ms ("250 ms"). */
    static juce::String infoTextFor (int sampleRate, int bitsPerSample, int channels, double seconds);
    /** One little-endian sample scaled to -1 .. 1: 8 bits unsigned, 16 and 24 bits signed;
        any other width gives 0. */
    static float decodeSample (const juce::uint8* bytes, int bitsPerSample);
};
