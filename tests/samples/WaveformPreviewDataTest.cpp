/*
 * Checks how WaveformPreviewData turns header values and raw sample bytes into a format line and a
 * list of low/high pairs for drawing. The helper encodes numbers as little-endian 16-bit bytes, so
 * that expected peaks can be worked out by hand. The last test covers values that allow no
 * outline, and one that still allows the text.
 */
#include <gtest/gtest.h>

#include "samples/WaveformPreviewData.h"

namespace
{
juce::Array<juce::uint8> sixteenBit (const std::vector<int>& samples)
{
    juce::Array<juce::uint8> bytes;
    for (auto s : samples)
    {
        bytes.add ((juce::uint8) (s & 0xFF));
        bytes.add ((juce::uint8) ((s >> 8) & 0xFF));
    }
    return bytes;
}

// A middle dot with two spaces on either side; its two UTF-8 bytes need the explicit decoding.
const juce::String dot = juce::String::fromUTF8 ("  \xc2\xb7  ");
} // namespace

TEST (WaveformPreviewData, TheFormatLine)
{
    EXPECT_EQ (WaveformPreviewData::infoTextFor (24000, 16, 1, 1.5), "24.0 kHz" + dot + "16-bit" + dot + "Mono" + dot + "1.50 s");
    EXPECT_EQ (WaveformPreviewData::infoTextFor (44100, 24, 2, 0.2504), "44.1 kHz" + dot + "24-bit" + dot + "Stereo" + dot + "250 ms");
    EXPECT_EQ (WaveformPreviewData::infoTextFor (24000, 16, 1, 0.0), "24.0 kHz" + dot + "16-bit" + dot + "Mono" + dot + "0 ms");

    std::vector<int> frames (36000, 0);
    // 72000 bytes at two bytes a frame are 36000 frames, or 1.5 seconds at 24 kHz.
    const auto preview = WaveformPreviewData::fromValues (16, 1, 24000, 72000, sixteenBit (frames));
    EXPECT_EQ (preview.infoText, "24.0 kHz" + dot + "16-bit" + dot + "Mono" + dot + "1.50 s");
}

TEST (WaveformPreviewData, ColumnsOfFramesAndTheirExtremes)
{
    // 3100 frames make 310 columns of ten. With 3109 the nine frames left over get no column of
    // their own, and 200 frames get one column each.
    const struct { int frames; int columns; } cases[] = { { 200, 200 }, { 3100, 310 }, { 3109, 310 }, { 310, 310 }, { 1, 1 } };
    for (const auto& c : cases)
    {
        std::vector<int> samples ((size_t) c.frames, 0);
        const auto preview = WaveformPreviewData::fromValues (16, 1, 24000, c.frames * 2, sixteenBit (samples));
        EXPECT_EQ (preview.peaks.size(), c.columns) << c.frames;
    }

    std::vector<int> ramp;
    // Ten frames share a column, so each column meets one peak of 16384 / 32768 = 0.5 and one of
    // -8192 / 32768 = -0.25.
    for (int i = 0; i < 3100; ++i)
        ramp.push_back (i % 10 == 3 ? 16384 : (i % 10 == 7 ? -8192 : 0));
    const auto preview = WaveformPreviewData::fromValues (16, 1, 24000, 6200, sixteenBit (ramp));
    ASSERT_EQ (preview.peaks.size(), 310);
    EXPECT_FLOAT_EQ (preview.peaks[0].first, -0.25f);
    EXPECT_FLOAT_EQ (preview.peaks[0].second, 0.5f);

    std::vector<int> positive (20, 1000);
    const auto allAbove = WaveformPreviewData::fromValues (16, 1, 24000, 40, sixteenBit (positive));
    EXPECT_EQ (allAbove.peaks[0].first, 0.0f) << "both extremes start at 0";
}

TEST (WaveformPreviewData, OnlyTheFirstChannelIsDrawn)
{
    // Stereo frames: left 8192, right -32768.
    const auto preview = WaveformPreviewData::fromValues (16, 2, 24000, 8, sixteenBit ({ 8192, -32768, 8192, -32768 }));
    ASSERT_EQ (preview.peaks.size(), 2);
    EXPECT_FLOAT_EQ (preview.peaks[1].first, 0.0f);
    EXPECT_FLOAT_EQ (preview.peaks[1].second, 0.25f);
}

TEST (WaveformPreviewData, SampleWidths)
{
    // 8-bit values are unsigned around 0x80, so 0xC0 gives 64 / 128 = 0.5. The wider ones are
    // signed and little-endian: 0xC00000 in 24 bits is -0.5. A width of 32 decodes to silence.
    const struct { juce::uint8 bytes[3]; int bits; float value; } cases[] = {
        { { 0x00 }, 8, -1.0f }, { { 0x80 }, 8, 0.0f }, { { 0xC0 }, 8, 0.5f },
        { { 0x00, 0x80 }, 16, -1.0f }, { { 0xFF, 0x7F }, 16, 32767.0f / 32768.0f },
        { { 0x00, 0x00, 0xC0 }, 24, -0.5f }, { { 0x00, 0x00, 0x40 }, 24, 0.5f },
        { { 0x12, 0x34, 0x56 }, 32, 0.0f },
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ (WaveformPreviewData::decodeSample (c.bytes, c.bits), c.value) << c.bits;
}

TEST (WaveformPreviewData, ValuesWithoutAWholeFrameOrDataGiveNothingToDraw)
{
    const auto data = sixteenBit ({ 1, 2, 3, 4 });
    // The data holds 8 bytes. Eight channels of 16 bits need 16 for a single frame, and 4 bits are
    // less than one byte per sample, so neither gives a whole frame.
    const struct { int bits, channels; juce::int64 size; bool info; } cases[] = {
        { 0, 1, 8, false }, { 16, 1, 0, false }, { 16, 0, 8, false }, { 16, 8, 8, false }, { 4, 1, 8, false },
        { 16, 1, 9, true }, // declared beyond the data held: the format line, no outline
    };
    for (const auto& c : cases)
    {
        const auto preview = WaveformPreviewData::fromValues (c.bits, c.channels, 24000, c.size, data);
        EXPECT_EQ (preview.infoText.isNotEmpty(), c.info) << c.bits << " " << c.channels << " " << c.size;
        EXPECT_TRUE (preview.peaks.isEmpty());
    }
    // A rate of 0 must not end up as a divisor; the duration is shown as zero.
    EXPECT_TRUE (WaveformPreviewData::fromValues (16, 1, 0, 8, data).infoText.endsWith ("0 ms")) << "no rate, no duration";
}
