/*
 * Feeds handmade WAV files to the wavetable controller and decodes the SysEx messages it makes
 * from them. makeWave() builds a file from a WaveSpec, convert() stores it and runs the
 * conversion, and samplesIn() unpacks a message into samples that can be compared with the input.
 * A conversion ends either with 64 messages and an empty conversionProblem, or with no messages
 * and a reason. The destination picks the path: 0x40 and 0x50 are converted as wavetables, 0x21 as
 * a transient. The last tests go through setCurrtntFile(), which also reports unusable files in a
 * dialog.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "support/RecordingDialogSink.h"
#include "support/TempFolder.h"
#include "wavetables/WavetableController.h"

namespace
{
/** A handmade WAV file: its format and the chunks around its data. */
struct WaveSpec
{
    int audioFormat = 1;
    int channels = 1;
    int bytesPerSample = 2;
    // The size declared in the chunk's header. makeWave() fills up to it with zeros, but writes
    // its 16 bytes of basic fields even when less is declared.
    int fmtSize = 16;
    /** A chunk of another kind before "data", of this size (0: none), padded or not. */
    int extraChunk = 0;
    bool padded = true;
    /** Under the extensible header: tag FFFE, audioFormat as the sub-format's code. */
    bool extensible = false;
    /** The sub-format GUID ends in the standard 14 bytes. */
    bool standardGuid = true;
};

// The first four values follow the order of WaveSpec's fields, with 40 as fmtSize: the 16 basic
// bytes and the 24 that writeExtension() adds.
WaveSpec extensible (int subFormat, int bytesPerSample, int channels = 1)
{
    WaveSpec spec { subFormat, channels, bytesPerSample, 40 };
    spec.extensible = true;
    return spec;
}

// Writes the 24 bytes after the basic fields: extension size, valid bits, channel mask and the
// 16-byte sub-format, whose first two bytes are the format code. For a 40-byte chunk the extension
// size is 40 - 18 = 22.
void writeExtension (juce::MemoryOutputStream& out, const WaveSpec& spec)
{
    const juce::uint8 tail[] = { 0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71 };
    out.writeShort ((short) (spec.fmtSize - 18));
    out.writeShort ((short) (spec.bytesPerSample * 8));
    out.writeInt (spec.channels == 1 ? 0x4 : 0x3);
    out.writeShort ((short) spec.audioFormat);
    // The XOR changes each of the 14 bytes, so the sub-format keeps its code but no longer ends as
    // a known one.
    for (auto byte : tail)
        out.writeByte ((char) (spec.standardGuid ? byte : byte ^ 0x5A));
}

// Writes the file chunk by chunk, so that each field of the spec can be wrong independently of the
// others. Whether samples are written as floats follows audioFormat alone; bytesPerSample still
// sets the declared sizes, which is how the float files with 1-byte and 8-byte blocks come about.
juce::MemoryBlock makeWave (const WaveSpec& spec, const std::vector<float>& samples)
{
    juce::MemoryOutputStream out;
    out.write ("RIFF", 4);
    // The RIFF size stays 0, so the files that convert do so without a correct value here.
    out.writeInt (0);
    out.write ("WAVE", 4);
    out.write ("fmt ", 4);
    out.writeInt (spec.fmtSize);
    out.writeShort ((short) (spec.extensible ? 0xFFFE : spec.audioFormat));
    out.writeShort ((short) spec.channels);
    out.writeInt (48000);
    out.writeInt (48000 * spec.bytesPerSample * spec.channels);
    out.writeShort ((short) (spec.bytesPerSample * spec.channels));
    out.writeShort ((short) (spec.bytesPerSample * 8));
    // An extensible spec with a shorter chunk gets the tag but no extension, which is the case of
    // a header too short to name its sub-format.
    if (spec.extensible && spec.fmtSize >= 40)
        writeExtension (out, spec);
    // The chunk's content starts at byte 20, after 12 bytes of RIFF header and 8 of chunk header.
    // An 18-byte chunk gets two zeros here, a 42-byte extensible one likewise; for 14 bytes the
    // loop adds nothing, and the bit depth already lies beyond the declared end.
    for (auto i = out.getPosition(); i < 20 + spec.fmtSize; ++i)
        out.writeByte (0);
    if (spec.extraChunk > 0)
    {
        out.write ("LIST", 4);
        out.writeInt (spec.extraChunk);
        for (int i = 0; i < spec.extraChunk; ++i)
            out.writeByte ('x');
        // RIFF chunks of odd size are followed by a pad byte that their size does not count.
        // Leaving it out puts "data" at an odd offset, where a reader that skips the pad byte
        // blindly would miss it.
        if (spec.padded && (spec.extraChunk & 1) != 0)
            out.writeByte (0);
    }
    out.write ("data", 4);
    out.writeInt ((int) samples.size() * spec.bytesPerSample * spec.channels);
    // Each sample goes to every channel, so a stereo file holds the same signal twice and differs
    // from the mono one in its layout only.
    for (float x : samples)
        for (int c = 0; c < spec.channels; ++c)
        {
            if (spec.audioFormat == 3)
                out.writeFloat (x);
            else if (spec.bytesPerSample == 2)
                out.writeShort ((short) std::lround (x * 32767.0f));
            else if (spec.bytesPerSample == 3)
            {
                // 24-bit samples are stored with the lowest byte first: 0.5 becomes 4194304, or
                // 0x400000, written as 00 00 40.
                const int v = (int) std::lround (x * 8388607.0f);
                out.writeByte ((char) (v & 0xFF));
                out.writeByte ((char) ((v >> 8) & 0xFF));
                out.writeByte ((char) ((v >> 16) & 0xFF));
            }
            else
                out.writeByte ((char) std::lround (x * 127.0f));
        }
    return out.getMemoryBlock();
}

// Starts at 0 and reaches its level after a quarter of the period: with a period of 128 the peak
// is at index 32 and the trough at 96.
std::vector<float> sine (int count, int period, float level = 0.5f)
{
    std::vector<float> samples ((size_t) count);
    for (int i = 0; i < count; ++i)
        samples[(size_t) i] = level * (float) std::sin (2.0 * juce::MathConstants<double>::pi * i / period);
    return samples;
}

/** The 128 samples a message carries, from its packed data. */
std::vector<int> samplesIn (const juce::MemoryBlock& message, int resolution = 16)
{
    const auto* m = static_cast<const juce::uint8*> (message.getData());
    std::vector<juce::uint8> bytes;
    // Seven data bytes travel as a group of eight: first a byte holding their top bits, then their
    // low seven bits. Data byte 7 opens the second group: its top bit is bit 0 of m[21], and its
    // other bits are in m[22]. The 256 bytes need 37 such groups, the last one incomplete, and so
    // fill positions 13 to 305.
    for (int i = 0; i < 256; ++i)
    {
        const int at = 14 + i + i / 7;
        const int highBits = m[13 + 8 * (i / 7)];
        bytes.push_back ((juce::uint8) (m[at] | (((highBits >> (i % 7)) & 1) << 7)));
    }
    std::vector<int> samples;
    // Each sample has its high byte first. At 8 bits the low byte is left out, so the result is a
    // multiple of 256.
    for (int i = 0; i < 128; ++i)
        samples.push_back ((juce::int16) (juce::uint16) ((bytes[(size_t) (2 * i)] << 8) | (resolution == 16 ? bytes[(size_t) (2 * i + 1)] : 0)));
    return samples;
}

bool allZero (const std::vector<int>& samples)
{
    return std::all_of (samples.begin(), samples.end(), [] (int s) { return s == 0; });
}
} // namespace

// Holds one controller per test. Its resolution and flip are left as the test sets them, while the
// convert() helpers replace path, destination and wave length on every call.
class WavetableConversionTest : public ::testing::Test
{
protected:
    void convert (const WaveSpec& spec, const std::vector<float>& samples, int destination, int samplesPerWave = 128)
    {
        convert (makeWave (spec, samples), destination, samplesPerWave);
    }

    // Sets filePath directly instead of going through setCurrtntFile(), so a refused file shows up
    // in conversionProblem and the test needs no dialog sink. The file is overwritten each time,
    // which suits the controller as it reads the path again at every conversion.
    void convert (const juce::MemoryBlock& bytes, int destination, int samplesPerWave = 128)
    {
        const auto file = temp.file ("wave.wav");
        file.replaceWithData (bytes.getData(), bytes.getSize());
        controller.filePath = file.getFullPathName();
        controller.destination = destination;
        controller.samplesPerWave = samplesPerWave;
        controller.convertToSysExData();
    }

    TempFolder temp;
    WavetableController controller;
};

// One wave still makes all 64 messages: the first carries the samples and the others carry zeros.
// Byte 10 is the destination and byte 11 the message's number; the checksum at 306 covers bytes 13
// to 305, and the end byte follows at 307.
TEST_F (WavetableConversionTest, OneWaveMakesSixtyFourMessagesOfTheirLayout)
{
    controller.resolution = 16;
    convert ({}, sine (128, 128), 0x40);
    ASSERT_EQ (controller.messages.size(), 64);
    for (int p = 0; p < 64; ++p)
    {
        const auto& m = controller.messages.getReference (p);
        ASSERT_EQ (m.getSize(), (size_t) WavetableController::messageSize);
        const auto* b = static_cast<const juce::uint8*> (m.getData());
        const juce::uint8 head[] = { 0xF0, 0x00, 0x3B, 0x6E, 0x00, 0x01, 0x39, 0x00, 0x74, 0x5D, 0x40, (juce::uint8) p, 0x00 };
        EXPECT_EQ (std::memcmp (b, head, sizeof (head)), 0) << p;
        EXPECT_EQ (b[307], 0xF7);
        int sum = 0;
        for (int i = 13; i <= 305; ++i)
        {
            sum += b[i];
            // Packing has to leave the top bit clear in every data byte, since a set one would end
            // the SysEx message early.
            ASSERT_LT (b[i], 0x80) << "position " << i;
        }
        EXPECT_EQ (b[306], sum & 0x7F);
        EXPECT_EQ (allZero (samplesIn (m)), p != 0) << p;
    }
    // A wave within full scale keeps its level.
    const auto wave = samplesIn (controller.messages.getReference (0));
    // Half of full scale: 0.5 * 32767 is about 16383, at the quarter and three quarters of the
    // wave.
    EXPECT_NEAR (wave[32], 16383, 1);
    EXPECT_NEAR (wave[96], -16383, 1);
}

TEST_F (WavetableConversionTest, EncoderLayoutsAndPacking)
{
    std::vector<juce::int16> samples (128);
    // The step of 257 changes the high and the low byte of every sample, so a swapped, lost or
    // misplaced byte shows. The values run from -16000 to 16639 and cover both signs.
    for (int i = 0; i < 128; ++i)
        samples[(size_t) i] = (juce::int16) (i * 257 - 16000);
    juce::uint8 out[WavetableController::messageSize] {};

    for (int resolution : { 8, 16 })
    {
        WavetableController::SysEx_Encoder (0x41, 5, (juce::int16) resolution, samples.data(), out);
        juce::MemoryBlock message (out, sizeof (out));
        const auto decoded = samplesIn (message, resolution);
        for (int i = 0; i < 128; ++i)
        {
            // At 8 bits the low byte is cut off, not rounded: -16000 is 0xC180 and comes back as
            // 0xC100, which is -16128.
            const int expected = resolution == 16 ? samples[(size_t) i] : (juce::int16) (((juce::uint16) samples[(size_t) i] >> 8) << 8);
            ASSERT_EQ (decoded[(size_t) i], expected) << resolution << " / " << i;
        }
    }

    std::vector<juce::int16> zeros (128, 0);
    WavetableController::SysEx_Encoder (0x40, 0, 16, zeros.data(), out);
    // The range includes the checksum at 306, which is 0 for a sum of zeros.
    for (int i = 13; i <= 306; ++i)
        ASSERT_EQ (out[i], 0) << "zero data packs to zeros, checksum 00";
}

TEST_F (WavetableConversionTest, LongWavesAreFilteredDownAndFlipReversesTheWaves)
{
    // Two waves of 4096 samples, one period each plus a strong component near the top.
    auto samples = sine (8192, 4096, 0.6f);
    // A thousand cycles per wave cannot fit into 128 samples, which hold 64 at the most. Taking
    // every 32nd sample without a filter would fold this component back into the audible wave. The
    // sum peaks at no more than 0.9, so the scaling for loud waves stays out of the picture.
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] += 0.3f * (float) std::sin (2.0 * juce::MathConstants<double>::pi * (double) i * 1000.0 / 4096.0);
    convert ({}, samples, 0x50, 4096);
    ASSERT_EQ (controller.messages.size(), 64);
    const auto first = samplesIn (controller.messages.getReference (0), 8);
    EXPECT_FALSE (allZero (first));
    EXPECT_FALSE (allZero (samplesIn (controller.messages.getReference (1), 8)));
    EXPECT_TRUE (allZero (samplesIn (controller.messages.getReference (2), 8)));
    // The high component is filtered out: what is left is the single period at about its level.
    const int peak = *std::max_element (first.begin(), first.end());
    // The bounds are 17694 and 19660 for the remaining sine of level 0.6.
    EXPECT_GT (peak, 0.9 * 0.6 * 32767);
    EXPECT_LT (peak, 1.0 * 0.6 * 32767);
    // A clean sine of this level moves by at most about 965 from one sample to the next, and
    // cutting to 8 bits adds less than 256; 3000 leaves a margin yet catches a leftover of the
    // high component.
    for (int i = 1; i < 128; ++i)
        ASSERT_LT (std::abs (first[(size_t) i] - first[(size_t) (i - 1)]), 3000) << "smooth at " << i;

    // Reversal applies to the order of all 64 waves, empty ones included: wave 0 moves to message
    // 63 with its samples in their usual order, and message 0 becomes empty.
    controller.flip = true;
    controller.convertToSysExData();
    EXPECT_EQ (samplesIn (controller.messages.getReference (63), 8), first);
    EXPECT_TRUE (allZero (samplesIn (controller.messages.getReference (0), 8)));
}

// Float samples can exceed 1.0. The wave is divided by its peak of 1.5, so it just reaches full
// scale instead of being clipped or wrapping around.
TEST_F (WavetableConversionTest, AWaveAboveFullScaleIsScaledToItsPeak)
{
    controller.resolution = 16;
    convert ({ 3, 1, 4 }, sine (256, 256, 1.5f), 0x40, 256);
    ASSERT_EQ (controller.messages.size(), 64);
    const auto wave = samplesIn (controller.messages.getReference (0));
    EXPECT_NEAR (*std::max_element (wave.begin(), wave.end()), 32767, 1);
    EXPECT_NEAR (*std::min_element (wave.begin(), wave.end()), -32767, 40);
}

// A transient is cut into packets of 128 samples without any wave length: 300 samples give two
// packets and 44 left over.
TEST_F (WavetableConversionTest, TransientsTakeWholePacketsAndFlipInTime)
{
    controller.resolution = 16;
    const auto samples = sine (300, 50, 0.25f);
    convert ({}, samples, 0x21);
    ASSERT_EQ (controller.messages.size(), 64);
    const auto packet0 = samplesIn (controller.messages.getReference (0));
    EXPECT_NEAR (packet0[12], (int) (samples[12] * 32767.0f), 2);
    EXPECT_FALSE (allZero (samplesIn (controller.messages.getReference (1))));
    EXPECT_TRUE (allZero (samplesIn (controller.messages.getReference (2)))) << "the 44 frames after two packets are dropped";

    controller.flip = true;
    controller.convertToSysExData();
    const auto last = samplesIn (controller.messages.getReference (63));
    // Unlike a wavetable, a transient is reversed sample by sample over all 64 packets, so its
    // first sample becomes the very last one and the empty packets come first.
    EXPECT_EQ (last[127], packet0[0]);
    EXPECT_EQ (last[126], packet0[1]);
    EXPECT_TRUE (allZero (samplesIn (controller.messages.getReference (0))));
}

// Runs every file through the wavetable and the transient path, as each has its own checks and
// wording. Both must either convert or name the reason, and neither may leave messages behind
// after a refusal.
TEST_F (WavetableConversionTest, EachFileConvertsOrIsRefusedForItsOwnReasonOnBothPaths)
{
    const auto wave = [] (const WaveSpec& spec, int count = 256) { return makeWave (spec, sine (count, 128)); };
    const auto cut = [] (const juce::MemoryBlock& bytes, size_t size) { return juce::MemoryBlock (bytes.getData(), size); };
    auto unknownGuid = extensible (1, 3);
    unknownGuid.standardGuid = false;
    auto shortExtension = extensible (1, 3);
    // Below 40 bytes makeWave() leaves the extension out while the tag still announces it.
    shortExtension.fmtSize = 18;
    auto longExtension = extensible (1, 3);
    longExtension.fmtSize = 42;
    const char* const needed = "16-, 24- or 32-bit PCM or 32-bit float samples are needed.";
    // Carries the RIFF and WAVE marks but no chunk. The zero bytes inside are why its size is
    // taken with sizeof, less the terminating one.
    static const char text[] = "RIFF\x10\0\0\0WAVEnot a chunk at all";

    // No reason: 64 messages. A reason: no messages, and conversionProblem begins with it.
    struct Case { const char* what; juce::MemoryBlock bytes; juce::String wavetable, transient; };
    // Each row gives a reason for either path; they differ for the 14-byte format chunk, which
    // converts as a wavetable but is refused as a transient, and in the wording for 100 samples.
    // The cut files rest on the plain header: 36 bytes end right after the format chunk, and 44 +
    // 400 bytes keep 200 of the 256 samples declared.
    const Case cases[] = {
        { "16-bit", wave ({}), {}, {} },
        { "24-bit", wave ({ 1, 1, 3 }), {}, {} },
        { "float", wave ({ 3, 1, 4 }), {}, {} },
        { "24-bit with an 18-byte format chunk", wave ({ 1, 1, 3, 18 }), {}, {} },
        { "an odd chunk without its pad byte", wave ({ 1, 1, 2, 16, 5, false }), {}, {} },
        { "an odd chunk with its pad byte", wave ({ 1, 1, 2, 16, 5, true }), {}, {} },
        { "extensible 16-bit", wave (extensible (1, 2)), {}, {} },
        { "extensible 24-bit", wave (extensible (1, 3)), {}, {} },
        { "extensible float", wave (extensible (3, 4)), {}, {} },
        { "extensible 24-bit with a 42-byte format chunk", wave (longExtension), {}, {} },
        { "extensible A-law", wave (extensible (6, 1)), juce::String ("Its sample format (extensible, sub-format 0x0006) cannot be converted: ") + needed,
          juce::String ("Its sample format (extensible, sub-format 0x0006) cannot be converted: ") + needed },
        { "extensible of an unknown sub-format", wave (unknownGuid), "Its sample format (extensible, of an unknown sub-format) cannot be converted",
          "Its sample format (extensible, of an unknown sub-format) cannot be converted" },
        { "extensible with an 18-byte format chunk", wave (shortExtension), "Its extensible format chunk is too short to name its sample format.",
          "Its extensible format chunk is too short to name its sample format." },
        { "extensible 8-bit", wave (extensible (1, 1)), "Its samples are 8-bit: ", "Its samples are 8-bit: " },
        { "extensible stereo", wave (extensible (1, 3, 2)), "It has 2 channels: a mono WAV file is needed.", "It has 2 channels: a mono WAV file is needed." },
        { "stereo", wave ({ 1, 2, 2 }), "It has 2 channels: a mono WAV file is needed.", "It has 2 channels: a mono WAV file is needed." },
        { "8-bit", wave ({ 1, 1, 1 }), juce::String ("Its samples are 8-bit: ") + needed, juce::String ("Its samples are 8-bit: ") + needed },
        { "float in 1-byte blocks", wave ({ 3, 1, 1 }), "Its samples are 8-bit float: ", "Its samples are 8-bit float: " },
        { "float in 8-byte blocks", wave ({ 3, 1, 8 }), "Its samples are 64-bit float: ", "Its samples are 64-bit float: " },
        { "another audio format", wave ({ 2, 1, 2 }), "Its sample format (tag 0x0002) cannot be converted: ",
          "Its sample format (tag 0x0002) cannot be converted: " },
        { "a 14-byte format chunk", wave ({ 1, 1, 2, 14 }), {}, "Its format chunk is too short to be read." },
        { "100 samples", wave ({}, 100), "It holds 100 samples: one whole wave of 128 samples is needed.",
          "It holds 100 samples: at least 128 samples are needed." },
        { "100 extensible samples", wave (extensible (1, 3), 100), "It holds 100 samples: one whole wave of 128 samples is needed.",
          "It holds 100 samples: at least 128 samples are needed." },
        { "text", juce::MemoryBlock (text, sizeof (text) - 1), "It could not be read as a WAV file.",
          "It could not be read as a WAV file." },
        { "no data chunk", cut (wave ({}), 36), "Its samples could not be found: it has no data chunk.",
          "Its samples could not be found: it has no data chunk." },
        { "fewer samples than declared", cut (wave ({}), 44 + 400), "It holds fewer samples than its data chunk declares.",
          "It holds fewer samples than its data chunk declares." },
    };
    for (auto& c : cases)
        for (int destination : { 0x40, 0x21 })
        {
            SCOPED_TRACE (juce::String (c.what) + (destination == 0x40 ? ", as a wavetable" : ", as a transient"));
            convert (c.bytes, destination);
            const auto& reason = destination == 0x40 ? c.wavetable : c.transient;
            EXPECT_EQ (controller.messages.size(), reason.isEmpty() ? 64 : 0);
            // Comparing the beginning lets a row leave out the rest of a long sentence.
            EXPECT_TRUE (reason.isEmpty() ? controller.conversionProblem.isEmpty() : controller.conversionProblem.startsWith (reason))
                << controller.conversionProblem;
        }

    // The extensible header reads as the plain one of the same samples.
    const auto samples = sine (1000, 128, 0.7f);
    // Each pair differs in its header alone, so equal messages show that the extensible header
    // changes neither where the samples are found nor how they are read.
    const std::pair<WaveSpec, WaveSpec> twins[] = { { {}, extensible (1, 2) }, { { 1, 1, 3 }, extensible (1, 3) }, { { 3, 1, 4 }, extensible (3, 4) } };
    for (auto& [plain, extended] : twins)
        for (int destination : { 0x40, 0x21 })
        {
            SCOPED_TRACE (plain.bytesPerSample * 8);
            convert (plain, samples, destination);
            const auto plainMessages = controller.messages;
            convert (extended, samples, destination);
            ASSERT_EQ (plainMessages.size(), 64);
            EXPECT_TRUE (controller.messages == plainMessages);
        }

    convert ({}, sine (256, 128), 0x10);
    EXPECT_TRUE (controller.messages.isEmpty());
    EXPECT_EQ (controller.conversionProblem, "The chosen destination takes neither a wavetable nor a transient.");
    controller.filePath = temp.file ("missing.wav").getFullPathName();
    controller.convertToSysExData();
    EXPECT_TRUE (controller.messages.isEmpty());
    EXPECT_EQ (controller.conversionProblem, "The file could not be found.");

    // A good conversion first, so that there are messages to keep and the problem from the missing
    // file is gone.
    convert ({}, sine (128, 128), 0x40);
    controller.filePath = {};
    controller.convertToSysExData();
    EXPECT_EQ (controller.messages.size(), 64) << "no file: nothing changes";
    EXPECT_TRUE (controller.conversionProblem.isEmpty());
}

// Each unusable file must bring up exactly one warning, with the file's name and the reason.
TEST_F (WavetableConversionTest, AFileThatCannotBeUsedIsNamedInAWarning)
{
    RecordingDialogSink dialogs;
    const auto write = [this] (const char* name, const juce::MemoryBlock& bytes)
    {
        const auto file = temp.file (name);
        file.replaceWithData (bytes.getData(), bytes.getSize());
        return file;
    };
    // The same bytes serve under two names: as notes.txt they are refused for the ending, as
    // text.wav for their content.
    const juce::MemoryBlock notRiff ("plain text, no wave", 19);

    struct Case { juce::File file; const char* reason; };
    const Case cases[] = {
        { write ("notes.txt", notRiff), "Only WAV files (ending in \".wav\" or \".WAV\") can be used." },
        { temp.file ("missing.wav"), "The file could not be found." },
        { write ("text.wav", notRiff), "It could not be read as a WAV file." },
        { write ("eight.wav", makeWave ({ 1, 1, 1 }, sine (256, 128))), "Only samples of 16, 24 or 32 bits can be used." },
        { write ("stereo.wav", makeWave ({ 1, 2, 2 }, sine (256, 128))), "It has 2 channels: a mono WAV file is needed." },
        { write ("short.wav", makeWave ({}, sine (100, 100))), "It holds 100 samples: one whole wave of 128 samples is needed." },
        { write ("alaw.wav", makeWave (extensible (6, 2), sine (256, 128))),
          "Its sample format (extensible, sub-format 0x0006) cannot be converted: 16-, 24- or 32-bit PCM or 32-bit float samples are needed." },
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.file.getFileName().toStdString());
        dialogs.requests.clear();
        controller.setCurrtntFile (c.file.getFullPathName());
        ASSERT_EQ (dialogs.requests.size(), 1u);
        const auto& box = dialogs.requests.front();
        EXPECT_EQ (box.icon, MessageBoxIconType::WarningIcon);
        EXPECT_EQ (box.title, "Warning");
        EXPECT_EQ (box.text, "\"" + c.file.getFileName() + "\" cannot be used. " + c.reason);
    }

    dialogs.requests.clear();
    controller.setCurrtntFile (write ("fine.wav", makeWave ({}, sine (256, 128))).getFullPathName());
    EXPECT_EQ (controller.messages.size(), 64);
    EXPECT_TRUE (dialogs.requests.empty()) << "a usable file is taken without a word";
    // An empty path stands for a cancelled file dialog.
    controller.setCurrtntFile ({});
    EXPECT_TRUE (dialogs.requests.empty()) << "a cancelled dialog says nothing";
}

// Follows an extensible 24-bit file with a chunk before its data through the path of a chosen
// file, at two wave lengths.
TEST_F (WavetableConversionTest, AMonoExtensible24BitFileLoadsWithoutAWarningAtShortAndLongWaves)
{
    RecordingDialogSink dialogs;
    const auto file = temp.file ("mono24.wav");
    auto spec = extensible (1, 3);
    spec.extraChunk = 4; // where sox puts its fact chunk
    const auto bytes = makeWave (spec, sine (13230, 128));
    file.replaceWithData (bytes.getData(), bytes.getSize());

    // 103 whole waves of 128 fill all 64 slots; 6 of 2048 fill the first six.
    for (const auto& [samplesPerWave, filled] : { std::pair { 128, 64 }, std::pair { 2048, 6 } })
    {
        SCOPED_TRACE (samplesPerWave);
        dialogs.requests.clear();
        controller.samplesPerWave = samplesPerWave;
        controller.setCurrtntFile (file.getFullPathName());
        EXPECT_TRUE (dialogs.requests.empty()) << (dialogs.requests.empty() ? juce::String() : dialogs.requests.front().text);
        // The count comes from the data chunk alone; the extra chunk's 4 bytes must not enter it.
        EXPECT_EQ (controller.fileSampleCount, 13230);
        EXPECT_EQ (controller.fileBitsPerSample, 24);
        ASSERT_EQ (controller.messages.size(), 64);
        // Whole waves only: 13230 / 2048 is 6.46, so messages 0 to 5 carry sound and the rest of
        // the file is not used. With 128 samples per wave there are more waves than slots, and no
        // message stays empty.
        for (int p = 0; p < 64; ++p)
            EXPECT_EQ (allZero (samplesIn (controller.messages.getReference (p), 8)), p >= filled) << p;
    }
}
