#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

#include <utility>
#include <vector>

/** A file reduced to at most maxColumns (minimum, maximum) pairs for drawing. Each column holds
    L div N samples of the first two channels; every pair includes 0, and the samples left over
    after the last whole column are not shown. */
struct WaveformPeaks
{
    static constexpr int maxColumns = 2000;

    std::vector<std::pair<float, float>> peaks;
    double durationSeconds = 0.0;

    static WaveformPeaks extract (juce::AudioFormatReader& reader);
};
