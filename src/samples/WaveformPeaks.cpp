/*
 * Reads an audio file column by column through one reused buffer and keeps the lowest and highest
 * sample of each column, merged over the channels read. A file without samples returns early,
 * because the column count would be 0 and the length is divided by it.
 */
#include "samples/WaveformPeaks.h"

WaveformPeaks WaveformPeaks::extract (juce::AudioFormatReader& reader)
{
    WaveformPeaks result;
    const juce::int64 length = reader.lengthInSamples;
    if (reader.sampleRate > 0.0)
        result.durationSeconds = (double) length / reader.sampleRate;
    if (length <= 0)
        return result;

    const int channels = juce::jmin ((int) reader.numChannels, 2);
    const auto columns = juce::jmin (length, (juce::int64) maxColumns);
    // 5000 samples give 2000 columns of 2, so 4000 samples are drawn; with fewer than 2000 samples
    // each column holds a single one.
    const auto perColumn = (int) juce::jmax ((juce::int64) 1, length / columns);
    juce::AudioBuffer<float> buffer (juce::jmax (channels, 1), perColumn);
    buffer.clear();
    result.peaks.reserve ((size_t) columns);

    for (juce::int64 i = 0; i < columns; ++i)
    {
        const auto first = i * perColumn;
        const auto count = (int) juce::jmin (length - first, (juce::int64) perColumn);
        if (count < 1)
            break;
        reader.read (&buffer, 0, count, first, true, channels > 1);
        float low = 0.0f, high = 0.0f;
        for (int c = 0; c < channels; ++c)
        {
            const auto range = juce::FloatVectorOperations::findMinAndMax (buffer.getReadPointer (c), count);
            low = juce::jmin (low, range.getStart());
            high = juce::jmax (high, range.getEnd());
        }
        result.peaks.emplace_back (low, high);
    }
    return result;
}
