/*
 * Checks how WaveformPeaks reduces an audio file to at most 2000 low/high pairs in the cases
 * tried, along with its duration. The files are WAVs written to and read from memory, with sample
 * values given by a function of channel and index.
 */
#include <gtest/gtest.h>

#include "samples/WaveformPeaks.h"

namespace
{
/** A reader over a WAV made in memory from per-channel sample functions. */
std::unique_ptr<juce::AudioFormatReader> wav (int length, int channels, std::function<float (int, int)> sample, double rate = 24000.0)
{
    juce::MemoryBlock block;
    {
        // This scope has to end before the block is read: destroying the writer completes the
        // header and releases its stream, which finishes the block.
        juce::WavAudioFormat format;
        std::unique_ptr<juce::AudioFormatWriter> writer (
            format.createWriterFor (new juce::MemoryOutputStream (block, false), rate, (unsigned) channels, 16, {}, 0));
        // Length 0 still gets a buffer of one sample, but no frames are written.
        juce::AudioBuffer<float> buffer (channels, juce::jmax (length, 1));
        for (int c = 0; c < channels; ++c)
            for (int i = 0; i < length; ++i)
                buffer.setSample (c, i, sample (c, i));
        writer->writeFromAudioSampleBuffer (buffer, 0, length);
    }
    juce::WavAudioFormat format;
    // The input stream keeps its own copy of the block, as the local one is gone when the reader
    // is used.
    return std::unique_ptr<juce::AudioFormatReader> (format.createReaderFor (new juce::MemoryInputStream (block, true), true));
}
} // namespace

TEST (WaveformPeaks, ColumnsFollowTheFileLength)
{
    struct Case { int length; size_t columns; };
    const Case cases[] = { { 0, 0 }, { 1, 1 }, { 1999, 1999 }, { 2000, 2000 }, { 4001, 2000 }, { 10000, 2000 } };
    for (auto& c : cases)
    {
        auto reader = wav (c.length, 1, [] (int, int i) { return (i % 7) / 8.0f; });
        ASSERT_NE (reader, nullptr);
        const auto peaks = WaveformPeaks::extract (*reader);
        EXPECT_EQ (peaks.peaks.size(), c.columns) << c.length;
        EXPECT_DOUBLE_EQ (peaks.durationSeconds, c.length / 24000.0);
    }
}

TEST (WaveformPeaks, PairsIncludeZeroAndLeaveTheRemainderOut)
{
    // 4001 samples: 2000 columns of two; the last sample is the only loud one and is not shown.
    auto reader = wav (4001, 1, [] (int, int i) { return i == 4000 ? -1.0f : (i % 2 == 0 ? 0.25f : 0.5f); });
    const auto peaks = WaveformPeaks::extract (*reader);
    ASSERT_EQ (peaks.peaks.size(), 2000u);
    for (auto& [low, high] : peaks.peaks)
    {
        EXPECT_FLOAT_EQ (low, 0.0f);
        // 16-bit steps are about 0.00003, so the stored values can miss the floats slightly.
        EXPECT_NEAR (high, 0.5f, 1.0e-4f);
    }

    auto silent = wav (300, 1, [] (int, int) { return 0.0f; });
    for (auto& pair : WaveformPeaks::extract (*silent).peaks)
        EXPECT_EQ (pair, std::make_pair (0.0f, 0.0f));
}

TEST (WaveformPeaks, BothChannelsOfAStereoFileCount)
{
    auto reader = wav (100, 2, [] (int c, int) { return c == 0 ? 0.5f : -0.75f; }, 48000.0);
    const auto peaks = WaveformPeaks::extract (*reader);
    ASSERT_EQ (peaks.peaks.size(), 100u);
    // The low comes from the second channel and the high from the first, so one pair covers both.
    EXPECT_NEAR (peaks.peaks[10].first, -0.75f, 1.0e-4f);
    EXPECT_NEAR (peaks.peaks[10].second, 0.5f, 1.0e-4f);
    EXPECT_DOUBLE_EQ (peaks.durationSeconds, 100 / 48000.0);
}
