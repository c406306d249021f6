/*
 * Checks that WavefileReader turns WAV files of many kinds into 24 kHz, 16-bit mono bytes and
 * leaves the source file and the temp directory as they were. Input comes from two sources: tones
 * encoded by libsndfile, and headers put together byte by byte where the chunk layout or the
 * declared size matters. Converted audio is compared with the output of the sox command line tool,
 * and that test is skipped where sox is not installed. The fixture gives each test its own
 * temporary folder.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <sndfile.h>

#include "samples/WavefileReader.h"
#include "support/TempFolder.h"

namespace
{
/** A sine (left) and a second sine (right) written with libsndfile. */
juce::File writeTone (const juce::File& file, int rate, int channels, int encoding, double seconds = 0.5)
{
    // The frame count is left at 0, since libsndfile works it out from what is written.
    SF_INFO info { 0, rate, channels, SF_FORMAT_WAV | encoding, 0, 0 };
    SNDFILE* out = sf_open (file.getFullPathName().toRawUTF8(), SFM_WRITE, &info);
    EXPECT_NE (out, nullptr) << sf_strerror (nullptr);
    const auto frames = (sf_count_t) (seconds * rate);
    std::vector<float> samples ((size_t) (frames * channels));
    // Samples are interleaved by frame. Left is 440 Hz and right 770 Hz, so a conversion that
    // drops or swaps a channel differs from a true mix. At 0.4 each, even their sum stays below
    // full scale.
    for (sf_count_t i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            samples[(size_t) (i * channels + c)] = 0.4f * (float) std::sin (2.0 * juce::MathConstants<double>::pi * (440.0 + 330.0 * c) * (double) i / rate);
    sf_writef_float (out, samples.data(), frames);
    sf_close (out);
    return file;
}

// Expects a one-channel file: the buffer has room for one float per frame, while libsndfile writes
// one per channel. A file that can't be opened gives an empty vector.
std::vector<float> readMono (const juce::File& file)
{
    // libsndfile wants the format field zeroed before a file is opened for reading.
    SF_INFO info {};
    SNDFILE* in = sf_open (file.getFullPathName().toRawUTF8(), SFM_READ, &info);
    if (in == nullptr)
        return {};
    std::vector<float> samples ((size_t) info.frames);
    sf_readf_float (in, samples.data(), info.frames);
    sf_close (in);
    return samples;
}

std::vector<float> samplesOf (const WavefileReader& reader)
{
    std::vector<float> samples;
    // The cast to int16 brings the sign back: bytes 0x00 0x80 join to 0x8000, which becomes -32768
    // and then -1.0. Dividing by 32768 gives the scale libsndfile uses for its floats, so both
    // signals can be subtracted directly. An odd last byte is ignored.
    for (int i = 0; i + 1 < reader.sampleData.size(); i += 2)
        samples.push_back ((float) (juce::int16) (reader.sampleData[i] | (reader.sampleData[i + 1] << 8)) / 32768.0f);
    return samples;
}

/** The difference of two signals in dB below the reference's level, over their common length
    (less a margin at both ends, where the resamplers' edges differ). */
double differenceDb (const std::vector<float>& ours, const std::vector<float>& reference)
{
    const size_t margin = 256, n = std::min (ours.size(), reference.size());
    double difference = 0.0, level = 0.0;
    // The margin is added to i and not taken from n, because n is unsigned and would wrap around
    // for signals shorter than the margin.
    for (size_t i = margin; i + margin < n; ++i)
    {
        difference += (ours[i] - reference[i]) * (ours[i] - reference[i]);
        level += reference[i] * reference[i];
    }
    // The sums are energies, hence the factor 10. A result of -60 means the difference has a
    // millionth of the reference's energy, or a thousandth of its amplitude. Identical signals
    // give minus infinity, which still passes a "less than" check; signals too short to compare
    // give NaN, which fails it.
    return 10.0 * std::log10 (difference / level);
}

bool soxConverts (const juce::File& in, const juce::File& out)
{
    juce::ChildProcess sox;
    // -D turns dithering off, so no added noise gets into the reference.
    if (! sox.start (juce::StringArray { "sox", "-D", in.getFullPathName(), "-r", "24000", "-c", "1", "-b", "16", out.getFullPathName() }))
        return false;
    sox.waitForProcessToFinish (30000);
    return sox.getExitCode() == 0 && out.existsAsFile();
}

bool haveSox()
{
    juce::ChildProcess which;
    // The shell prints a path if it finds the command and nothing otherwise, so the output decides
    // and not the exit code. If no shell can be started, the answer is false as well.
    return which.start ("sh -c \"command -v sox\"") && which.readAllProcessOutput().isNotEmpty();
}

/** The readers' copies of files whose names start so, wherever other readers run meanwhile. */
int copiesOf (const juce::String& namePrefix)
{
    // Neither search is recursive: folders are looked for directly in the temp directory, and
    // files directly inside them.
    int count = 0;
    for (auto& folder : juce::File::getSpecialLocation (juce::File::tempDirectory).findChildFiles (juce::File::findDirectories, false, "VoxmaranthWave*"))
        count += folder.findChildFiles (juce::File::findFiles, false, namePrefix + "*").size();
    return count;
}

/** Little-endian bytes of a handmade file. */
void put32 (juce::MemoryOutputStream& out, juce::uint32 v) { out.writeInt ((int) v); }
void put16 (juce::MemoryOutputStream& out, int v) { out.writeShort ((short) v); }

// Builds a 24 kHz, 16-bit mono file whose declared data size is independent of the samples it
// really holds, so a header can promise too much. Sample i has the value i * 100, which shows at
// which byte reading began.
juce::MemoryBlock handmadeWave (int extraChunkSize, juce::uint32 declaredData, int heldSamples)
{
    juce::MemoryOutputStream out;
    out.write ("RIFF", 4);
    put32 (out, 0);
    out.write ("WAVE", 4);
    if (extraChunkSize > 0)
    {
        out.write ("JUNK", 4);
        put32 (out, (juce::uint32) extraChunkSize);
        // RIFF chunks are padded to an even length, but the size field keeps the odd number: a
        // size of 5 is followed by six bytes. A reader that skips just five would miss the next
        // chunk.
        for (int i = 0; i < extraChunkSize + (extraChunkSize & 1); ++i)
            out.writeByte (0x11);
    }
    out.write ("fmt ", 4);
    put32 (out, 16);
    put16 (out, 1);
    put16 (out, 1);
    put32 (out, 24000);
    // Bytes per second: 24000 frames of two bytes.
    put32 (out, 48000);
    put16 (out, 2);
    put16 (out, 16);
    // This chunk moves the samples from the usual offset 44 to 56, so a reader with fixed offsets
    // would take header bytes for sound.
    out.write ("LIST", 4);
    put32 (out, 4);
    out.write ("INFO", 4);
    out.write ("data", 4);
    put32 (out, declaredData);
    for (int i = 0; i < heldSamples; ++i)
        put16 (out, i * 100);
    return out.getMemoryBlock();
}
} // namespace

class WavefileReaderTest : public ::testing::Test
{
protected:
    TempFolder temp;
};

TEST_F (WavefileReaderTest, EveryFormatEndsIn24kHzSixteenBitMonoWithoutCopiesLeft)
{
    struct Case { int rate, channels, encoding; const char* what; };
    const Case cases[] = {
        { 44100, 2, SF_FORMAT_PCM_16, "44.1 kHz 16-bit stereo" },
        { 48000, 1, SF_FORMAT_PCM_24, "48 kHz 24-bit mono" },
        { 96000, 2, SF_FORMAT_PCM_32, "96 kHz 32-bit stereo" },
        { 8000, 1, SF_FORMAT_PCM_U8, "8 kHz 8-bit mono" },
        { 22050, 2, SF_FORMAT_FLOAT, "22.05 kHz float stereo" },
        { 24000, 2, SF_FORMAT_DOUBLE, "24 kHz double stereo" },
        { 24000, 2, SF_FORMAT_PCM_16, "24 kHz 16-bit stereo" },
        { 24000, 1, SF_FORMAT_PCM_24, "24 kHz 24-bit mono" },
    };
    // The random part keeps copiesOf from counting files of other test runs. Rate and encoding
    // complete the name, so a new case must not repeat such a pair: it would overwrite the earlier
    // file and upset the file count at the end.
    const auto prefix = "every-" + juce::String::toHexString (juce::Random::getSystemRandom().nextInt64()) + "-";
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto file = writeTone (temp.file (prefix + juce::String (c.rate) + "-" + juce::String (c.encoding) + ".wav"), c.rate, c.channels, c.encoding);
        const auto original = file.loadFileAsString();
        WavefileReader reader (file.getFullPathName());
        EXPECT_EQ (reader.sampleRate, 24000);
        EXPECT_EQ (reader.bitsPerSample, 16);
        EXPECT_EQ (reader.channels, 1);
        EXPECT_TRUE (reader.isDeviceFormat());
        // Half a second is 12000 samples of two bytes. The tolerance of 4 bytes allows two samples
        // of rounding in the resampler.
        EXPECT_NEAR (reader.sampleData.size(), 24000, 4) << "half a second of 16-bit samples";
        EXPECT_EQ (reader.getFileName(), file.getFileNameWithoutExtension());
        EXPECT_EQ (reader.getLastError(), "");
        EXPECT_EQ (file.loadFileAsString(), original) << "the user's file is left alone";
    }
    EXPECT_EQ (temp.file ("").getNumberOfChildFiles (juce::File::findFiles), (int) std::size (cases)) << "no copy beside the files";
    // Each reader went out of scope at the end of its round, so its copy must be gone by now.
    EXPECT_EQ (copiesOf (prefix), 0) << "the copies are gone";
}

TEST_F (WavefileReaderTest, ConversionsAgreeWithAnIndependentResampler)
{
    if (! haveSox())
        GTEST_SKIP() << "sox is not installed";
    struct Case { int rate, channels, encoding; };
    const Case cases[] = {
        { 44100, 2, SF_FORMAT_PCM_16 }, { 48000, 1, SF_FORMAT_PCM_24 }, { 96000, 1, SF_FORMAT_FLOAT },
        { 8000, 2, SF_FORMAT_PCM_16 },  { 32000, 1, SF_FORMAT_PCM_32 }, { 24000, 2, SF_FORMAT_PCM_16 },
    };
    for (auto& c : cases)
    {
        const juce::String what = juce::String (c.rate) + " Hz, " + juce::String (c.channels) + " ch, encoding " + juce::String::toHexString (c.encoding);
        SCOPED_TRACE (what);
        const auto file = writeTone (temp.file ("in.wav"), c.rate, c.channels, c.encoding, 1.0);
        WavefileReader reader (file.getFullPathName());
        // samplesOf reads the data as 16-bit mono, so the format has to be right before anything
        // is compared.
        ASSERT_TRUE (reader.isDeviceFormat());
        const auto reference = temp.file ("sox.wav");
        ASSERT_TRUE (soxConverts (file, reference));
        const auto ours = samplesOf (reader);
        const auto theirs = readMono (reference);
        EXPECT_NEAR ((double) ours.size(), (double) theirs.size(), 2.0);
        EXPECT_LT (differenceDb (ours, theirs), -60.0);
        // Removed so that a failed conversion in the next round can't pass with this round's
        // result.
        reference.deleteFile();
    }
}

TEST_F (WavefileReaderTest, HeadersAreReadFromWhereTheirChunksAre)
{
    struct Case { const char* what; int extraChunk; juce::uint32 declared; int held; int expectedBytes; bool sendable; };
    // Expected bytes follow what the file holds, not what it declares: 50 samples give 100 bytes
    // although 400 are declared. dataSize still reports the declared number, and a file without
    // any sample bytes is not in device format.
    const Case cases[] = {
        { "plain, a LIST chunk before the data", 0, 200, 100, 200, true },
        { "an odd-sized chunk before fmt", 5, 200, 100, 200, true },
        { "a huge declared data size", 0, 0xFFFFFFF0u, 100, 200, true },
        { "an empty data chunk", 0, 0, 0, 0, false },
        { "data cut short", 4, 400, 50, 100, true },
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto file = temp.file ("hand.wav");
        const auto bytes = handmadeWave (c.extraChunk, c.declared, c.held);
        file.replaceWithData (bytes.getData(), bytes.getSize());
        WavefileReader reader (file.getFullPathName());
        EXPECT_EQ (reader.sampleRate, 24000);
        EXPECT_EQ (reader.channels, 1);
        EXPECT_EQ (reader.bitsPerSample, 16);
        EXPECT_EQ (reader.dataSize, c.declared);
        ASSERT_EQ (reader.sampleData.size(), c.expectedBytes);
        if (c.held > 1)
        {
            // Byte 2 is the low byte of sample 1. A start that is off by a few bytes would show
            // another value here.
            EXPECT_EQ (reader.sampleData[2], 100) << "the second sample, right after the size field";
        }
        EXPECT_EQ (reader.isDeviceFormat(), c.sendable);
    }
}

TEST_F (WavefileReaderTest, NamesPiecesAndFilesThatAreNoSound)
{
    const auto kick = writeTone (temp.file ("kick_tmp.wav"), 24000, 1, SF_FORMAT_PCM_16, 0.01);
    WavefileReader reader (kick.getFullPathName());
    EXPECT_EQ (reader.getFileName(), "kick");
    EXPECT_EQ (reader.getSampleData (0, 4).size(), 4);
    // Two bytes are left from this start, so a request for ten is shortened. A start below zero or
    // exactly at the end gives an empty result.
    EXPECT_EQ (reader.getSampleData (reader.sampleData.size() - 2, 10).size(), 2) << "cut at the end";
    EXPECT_TRUE (reader.getSampleData (-1, 4).isEmpty());
    EXPECT_TRUE (reader.getSampleData (reader.sampleData.size(), 4).isEmpty());

    // With the rate and channel count already right, 8-bit data is kept as it is and fails the
    // format check. The 8 kHz 8-bit file in the first test does get converted, as its rate has to
    // change.
    const auto eightBit = writeTone (temp.file ("eight.wav"), 24000, 1, SF_FORMAT_PCM_U8, 0.01);
    WavefileReader unchanged (eightBit.getFullPathName());
    EXPECT_EQ (unchanged.bitsPerSample, 8) << "loaded without conversion";
    EXPECT_FALSE (unchanged.isDeviceFormat());

    temp.write ("short.wav", "RIFF\x04\0\0\0WAVEfmt ");
    temp.write ("text.wav", juce::String::repeatedString ("not a wave file ", 20));
    for (auto* name : { "short.wav", "text.wav", "missing.wav" })
    {
        WavefileReader nothing (temp.file (name).getFullPathName());
        EXPECT_FALSE (nothing.isDeviceFormat()) << name;
    }
}

TEST_F (WavefileReaderTest, AFileNamedLikeAHomeFolderIsConvertedInThePrivateFolder)
{
    // Joined by hand: a child file called "~kick.wav" would be read as a home folder.
    const auto file = writeTone (juce::File (temp.get().getFullPathName() + "/~kick.wav"), 44100, 2, SF_FORMAT_PCM_16);
    ASSERT_TRUE (file.existsAsFile());
    // A copy that left the private folder would land in the working folder, which is gone.
    const auto previous = juce::File::getCurrentWorkingDirectory();
    const auto gone = temp.file ("gone");
    ASSERT_TRUE (gone.createDirectory());
    ASSERT_TRUE (gone.setAsCurrentWorkingDirectory());
    ASSERT_TRUE (gone.deleteRecursively());
    WavefileReader reader (file.getFullPathName());
    // Restored before the checks, so that later tests don't run in a deleted folder even if these
    // fail.
    previous.setAsCurrentWorkingDirectory();
    EXPECT_TRUE (reader.isDeviceFormat()) << reader.getLastError();
    // The tilde is replaced in the reported name too.
    EXPECT_EQ (reader.getFileName(), "_kick");
}
