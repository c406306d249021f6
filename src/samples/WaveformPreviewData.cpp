/*
 * Turns the raw sample bytes of a wave file into a format line and an outline. The header values
 * pass through fromReader to fromValues, which checks that they describe at least one whole frame,
 * writes the text, and adds peaks through decodeSample once the data proves long enough. An early
 * return hands back what has been filled in so far.
 */
#include "samples/WaveformPreviewData.h"

#include "samples/WavefileReader.h"

WaveformPreviewData WaveformPreviewData::fromReader (const WavefileReader& reader)
{
    return fromValues (reader.bitsPerSample, reader.channels, reader.sampleRate, (juce::int64) reader.dataSize,
                       reader.sampleData);
}

WaveformPreviewData WaveformPreviewData::fromValues (int bitsPerSample, int channels, int sampleRate,
                                                     juce::int64 dataSize, const juce::Array<juce::uint8>& data)
{
    WaveformPreviewData preview;
    const juce::int64 frameBytes = (juce::int64) (bitsPerSample / 8) * channels;
    // A width below 8 bits makes frameBytes 0 and stops here, before the division by it.
    if (bitsPerSample <= 0 || dataSize <= 0 || frameBytes <= 0 || frameBytes > dataSize)
        return preview;

    const juce::int64 frames = dataSize / frameBytes;
    const double seconds = sampleRate > 0 ? (double) frames / sampleRate : 0.0;
    preview.infoText = infoTextFor (sampleRate, bitsPerSample, channels, seconds);
    if (data.size() < dataSize)
        return preview;

    // 1000 frames give 3 per column, so 310 columns cover 930 frames and the last 70 are left out.
    const juce::int64 perColumn = juce::jmax ((juce::int64) 1, frames / maxColumns);
    const int sampleBytes = bitsPerSample / 8;
    for (juce::int64 column = 0; column * perColumn < frames && column < maxColumns; ++column)
    {
        float low = 0.0f, high = 0.0f;
        const auto end = juce::jmin (column * perColumn + perColumn, frames);
        for (auto frame = column * perColumn; frame < end; ++frame)
        {
            // This is the start of the frame, so the sample decoded is the first channel's.
            const auto offset = frameBytes * frame;
            const float value = offset + sampleBytes <= data.size() ? decodeSample (data.begin() + offset, bitsPerSample) : 0.0f;
            low = juce::jmin (low, value);
            high = juce::jmax (high, value);
        }
        preview.peaks.add ({ low, high });
    }
    return preview;
}

juce::String WaveformPreviewData::infoTextFor (int sampleRate, int bitsPerSample, int channels, double seconds)
{
    const auto sep = juce::String::fromUTF8 ("  \xc2\xb7  ");
    const auto duration = seconds >= 1.0 ? juce::String (seconds, 2) + " s"
                                         : juce::String (juce::roundToInt (seconds * 1000.0)) + " ms";
    return juce::String (sampleRate / 1000.0, 1) + " kHz" + sep + juce::String (bitsPerSample) + "-bit" + sep
         + (channels == 1 ? "Mono" : "Stereo") + sep + duration;
}

float WaveformPreviewData::decodeSample (const juce::uint8* bytes, int bitsPerSample)
{
    switch (bitsPerSample)
    {
        case 8:
            // Unsigned samples rest at 128: 0 gives -1, 128 gives 0 and 255 about 0.992.
            return ((float) bytes[0] - 128.0f) / 128.0f;
        case 16:
            return (float) (juce::int16) (bytes[0] | (bytes[1] << 8)) / 32768.0f;
        case 24:
        {
            // The bytes fill the top of the 32-bit value so that their sign bit becomes its sign
            // bit, which the shift back by 8 keeps: FF FF FF becomes -256, then -1.
            const auto raw = (juce::int32) ((juce::uint32) bytes[0] << 8 | (juce::uint32) bytes[1] << 16 | (juce::uint32) bytes[2] << 24);
            return (float) (raw >> 8) / 8388608.0f;
        }
        default:
            return 0.0f;
    }
}
