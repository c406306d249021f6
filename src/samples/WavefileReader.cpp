/*
 * Loads a WAV file and brings it step by step to the device's form. loadWaveFile parses a file,
 * picks at most one conversion from the parsed header values, and calls itself on the copy that
 * conversion wrote; an empty path from a conversion ends the chain. libsndfile reads and writes
 * the audio and libsamplerate changes the rate, while the parser reads the raw bytes itself. The
 * header fields and sampleData are overwritten on each successful parse, so they describe the last
 * file loaded. The constructor runs the whole chain and then removes the copies and their folder.
 */
#include "samples/WavefileReader.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include <samplerate.h>
#include <sndfile.h>

#include "platform/PlainFileName.h"
#include "platform/PrivateFolder.h"

namespace
{
constexpr int blockFrames = 1024;
// The bits-per-sample field of a plain header occupies bytes 34 and 35, so 36 bytes are the least
// that hold the fields parse reads up to there.
constexpr int shortestWaveFile = 36;
constexpr float silenceFloor = 1.0e-7f;

juce::uint32 readU32 (const juce::MemoryBlock& file, size_t offset)
{
    // Little-endian: the bytes C0 5D 00 00 give 0x5DC0 = 24000. Bytes past the end of the file
    // count as zero, so callers may pass offsets taken from the file itself without checking them
    // first.
    juce::uint32 value = 0;
    for (size_t i = 0; i < 4; ++i)
        if (offset + i < file.getSize())
            value |= (juce::uint32) static_cast<const juce::uint8*> (file.getData())[offset + i] << (8 * i);
    return value;
}

int readU16 (const juce::MemoryBlock& file, size_t offset)
{
    return (int) (readU32 (file, offset) & 0xFFFF);
}

/** Where the three bytes occur first, or -1. */
int find (const juce::MemoryBlock& file, const char* tag, size_t tagLength, size_t from, size_t limit)
{
    const auto* bytes = static_cast<const char*> (file.getData());
    // A match must end within both the limit and the file. The length comes from the caller: 3 for
    // "fmt", 4 for "data".
    for (size_t p = from; p + tagLength <= limit && p + tagLength <= file.getSize(); ++p)
        if (std::memcmp (bytes + p, tag, tagLength) == 0)
            return (int) p;
    return -1;
}

/** libsndfile's handle, closed on every path. */
struct SoundFile
{
    // The handle is null when opening fails, so callers test it before use. For reading,
    // libsndfile fills info; for writing, the caller must have set rate, channels and format.
    SoundFile (const juce::String& path, int mode, SF_INFO& info) : handle (sf_open (path.toRawUTF8(), mode, &info)) {}
    ~SoundFile()
    {
        if (handle != nullptr)
            sf_close (handle);
    }
    // A copy would close the same handle a second time.
    SoundFile (const SoundFile&) = delete;
    SoundFile& operator= (const SoundFile&) = delete;

    SNDFILE* handle;
};

// Drops the container and byte order bits, so that the result can be compared with the
// SF_FORMAT_PCM and float constants.
int encodingOf (const SF_INFO& info) { return info.format & SF_FORMAT_SUBMASK; }

bool isWiderThan16Bits (int encoding)
{
    return encoding == SF_FORMAT_PCM_24 || encoding == SF_FORMAT_PCM_32 || encoding == SF_FORMAT_FLOAT
        || encoding == SF_FORMAT_DOUBLE;
}

float clipped (float value) { return juce::jlimit (-1.0f, 1.0f, value); }

/** Runs the converter on one block (end of input when asked) and writes what comes out. */
class ResampleRun
{
public:
    // The converter state and the output handle are borrowed: both must outlive this object, which
    // frees neither. The state carries the filter's history from block to block, so one run serves
    // one whole file.
    ResampleRun (SRC_STATE* s, SNDFILE* out, int c, double r, bool asShorts)
        : state (s), output (out), channelCount (c), ratio (r), shorts (asShorts)
    {
    }

    /** Converts the frames and writes what comes out; with endOfInput also the converter's tail.
        False on a converter or write error (its text in error). */
    bool process (const float* input, long frames, bool endOfInput)
    {
        long offset = 0;
        for (;;)
        {
            // Room for the expected output plus a margin: 1024 frames at ratio 0.5 give 512 + 256
            // = 768. The margin also leaves space for the tail when no input frames remain.
            const long room = (long) std::ceil ((double) (frames - offset) * ratio) + 256;
            produced.resize ((size_t) (room * channelCount));
            SRC_DATA data {};
            // Samples are interleaved, so a frame offset becomes a sample offset by multiplying
            // with the channel count.
            data.data_in = input + offset * channelCount;
            data.input_frames = frames - offset;
            data.data_out = produced.data();
            data.output_frames = room;
            data.end_of_input = endOfInput ? 1 : 0;
            data.src_ratio = ratio;
            if (const int code = src_process (state, &data); code != 0)
            {
                error = juce::String ("Error during sample rate conversion: ") + src_strerror (code) + "\n";
                return false;
            }
            // The converter may take fewer frames than it was offered; the next round starts at
            // the first unused one.
            offset += data.input_frames_used;
            if (! write (data.output_frames_gen))
            {
                error = "Error writing to output file\n";
                return false;
            }
            const bool consumed = offset >= frames;
            // Within the file, a block is done once its frames are used up. At the end of input
            // the loop goes on until a call yields nothing, or the tail would be lost. The last
            // condition stops a round that neither takes nor gives frames, which would otherwise
            // repeat forever.
            if ((consumed && (! endOfInput || data.output_frames_gen == 0))
                || (data.input_frames_used == 0 && data.output_frames_gen == 0))
                return true;
        }
    }

    juce::String error;

private:
    bool write (long frames)
    {
        if (frames == 0)
            return true;
        const auto count = (size_t) (frames * channelCount);
        if (shorts)
        {
            converted.resize (count);
            // Clipping first keeps the product within -32767 to 32767, so it fits a short; the
            // filter can overshoot full scale. Rounds to nearest: 0.5 becomes 16384.
            for (size_t i = 0; i < count; ++i)
                converted[i] = (short) std::lround (clipped (produced[i]) * 32767.0f);
            return sf_writef_short (output, converted.data(), frames) == frames;
        }
        for (size_t i = 0; i < count; ++i)
            produced[i] = std::abs (produced[i]) < silenceFloor ? 0.0f : clipped (produced[i]);
        return sf_writef_float (output, produced.data(), frames) == frames;
    }

    SRC_STATE* state;
    SNDFILE* output;
    int channelCount;
    double ratio;
    bool shorts;
    std::vector<float> produced;
    std::vector<short> converted;
};
} // namespace

// When loadWaveFile returns, the sound is in memory and the copies are no longer needed. The
// folder is removed separately because a conversion that failed may have created it without adding
// a path to temporaryFiles.
WavefileReader::WavefileReader (juce::String path)
{
    loadWaveFile (path);
    for (const auto& copy : temporaryFiles)
        juce::File (copy).deleteFile();
    if (workFolder != juce::File())
        workFolder.deleteRecursively();
}

WavefileReader::~WavefileReader() = default;

//==============================================================================
void WavefileReader::loadWaveFile (juce::String path)
{
    const juce::File file (path);
    if (! file.existsAsFile())
        return;
    // Set again for each copy, so the suffixes pile up here; getFileName strips them.
    name = file.getFileNameWithoutExtension();
    juce::MemoryBlock contents;
    if (file.loadFileAsData (contents))
        parse (contents);
    else
        sampleData.clear();

    juce::String next;
    // One step per pass, and a successful step removes its own condition, so the recursion ends. A
    // 48000 Hz, 24-bit stereo file becomes 24000 Hz float stereo, then 16-bit stereo, then 16-bit
    // mono: four loads. Reducing the bits after resampling lets the converter work on the finer
    // samples.
    if (sampleRate != deviceSampleRate)
        next = resampleTo24000 (path);
    else if (bitsPerSample >= 24)
        next = convertTo16Bit (path);
    else if (channels > 1)
        next = mergeDualIntoMono (path, 0, 0);

    if (next.isNotEmpty())
    {
        // Recorded before the recursive call, so the constructor deletes the copy however the
        // later steps turn out.
        temporaryFiles.add (next);
        loadWaveFile (next);
    }
}

void WavefileReader::parse (const juce::MemoryBlock& file)
{
    // Too short for a header: nothing of it is taken as sound.
    if (file.getSize() < (size_t) shortestWaveFile)
    {
        // With the rate at 0, loadWaveFile still asks for resampling; checkConversionInput refuses
        // because channels is 0, so the file ends with an error text and no copy.
        riffSize = fmtSize = byteRate = dataSize = 0;
        audioFormat = channels = sampleRate = blockAlign = bitsPerSample = 0;
        sampleData.clear();
        return;
    }

    const int fmt = find (file, "fmt", 3, 0, file.getSize());
    // s is how far the format chunk lies behind its usual place at byte 12. With "fmt" at 48, s is
    // 36 and the sample rate is read at byte 60. Without the tag the usual offsets apply.
    const size_t s = fmt < 0 ? 0 : (size_t) (fmt >= 12 ? fmt - 12 : fmt);
    riffSize = readU32 (file, 4);
    fmtSize = readU32 (file, 16 + s);
    audioFormat = readU16 (file, 20 + s);
    channels = readU16 (file, 22 + s);
    sampleRate = (int) readU32 (file, 24 + s);
    byteRate = readU32 (file, 28 + s);
    blockAlign = readU16 (file, 32 + s);
    bitsPerSample = readU16 (file, 34 + s);

    // Other chunks may stand between format and sound, so the tag is searched for, starting behind
    // the format fields.
    const int dataTag = find (file, "data", 4, 36 + s, file.getSize() - 1);
    const size_t sizeField = dataTag < 0 ? 36 + s : (size_t) dataTag + 4;
    dataSize = readU32 (file, sizeField);

    const size_t start = sizeField + 4;
    const size_t available = start < file.getSize() ? file.getSize() - start : 0;
    // The declared size is not relied on for the copy: a 1000-byte file whose data starts at byte
    // 44 but declares 5000 yields 956 bytes, while dataSize stays 5000.
    const size_t held = juce::jmin ((size_t) dataSize, available);
    sampleData.clearQuick();
    if (held > 0)
        sampleData.addArray (static_cast<const juce::uint8*> (file.getData()) + start, (int) held);
}

//==============================================================================
juce::String WavefileReader::getFileName() const
{
    // Removes each occurrence, since every conversion appends one: "kick_tmp_tmp" gives "kick".
    return name.replace ("_tmp", {}).replace ("_TMP", {});
}

WavefileReader::Bytes WavefileReader::getSampleData (int start, int length) const
{
    if (start < 0 || start >= sampleData.size() || length <= 0)
        return {};
    // With 100 bytes held, start 90 and length 20 return the last 10.
    const int end = juce::jmin (sampleData.size(), start + length);
    return Bytes (sampleData.begin() + start, end - start);
}

bool WavefileReader::isDeviceFormat() const
{
    return sampleRate == deviceSampleRate && bitsPerSample == 16 && channels == 1 && ! sampleData.isEmpty();
}

//==============================================================================
juce::String WavefileReader::fail (const juce::String& text)
{
    // Returns an empty string so that a conversion can report and give up in one statement;
    // loadWaveFile takes the empty path as the end of the chain. The text keeps its line break
    // here and loses it in the log.
    lastError = text;
    juce::Logger::writeToLog (text.trimEnd());
    return {};
}

juce::String WavefileReader::copyPathFor (const juce::String& input)
{
    // The folder is made for the first copy and shared by the later ones of this reader.
    if (workFolder == juce::File())
    {
        // A name of its own: readers of other threads and processes delete their folders when done.
        const auto unique = juce::String::toHexString (juce::Random::getSystemRandom().nextInt64());
        workFolder = juce::File::getSpecialLocation (juce::File::tempDirectory)
                         .getNonexistentChildFile ("VoxmaranthWave-" + unique, {}, false);
        // The copies are sent to the instrument later: nobody else may change them in between.
        if (! PrivateFolder::make (workFolder))
            workFolder = juce::File();
    }
    // Without a private folder there is no path, so opening the output fails in the calling
    // conversion and nothing is written elsewhere.
    if (workFolder == juce::File())
        return {};
    const juce::File source (input);
    const bool upper = source.getFileExtension() == ".WAV";
    // A name such as "~kick" would otherwise be read as a home folder.
    return workFolder.getNonexistentChildFile (PlainFileName::fromText (source.getFileNameWithoutExtension(), "sample")
                                                   + (upper ? "_TMP" : "_tmp"),
                                               upper ? ".WAV" : ".wav", false)
        .getFullPathName();
}

bool WavefileReader::checkConversionInput (const juce::String& path, int rate)
{
    // The comma operator logs the error and then yields false, because fail itself returns a
    // string. convertTo16Bit passes the fixed device rate, so for it the second test depends on
    // the channels alone.
    if (path.isEmpty())
        return fail ("Error: File name is empty\n"), false;
    if (channels <= 0 || rate <= 0)
        return fail ("Error: Invalid audio parameters - channels: " + juce::String (channels) + ", sample rate: "
                     + juce::String (rate) + "\n"),
               false;
    if (! path.endsWithIgnoreCase (".wav"))
        return fail ("Error: Input file is not a WAV file\n"), false;
    if (! juce::File (path).existsAsFile())
        return fail ("Error: Input file does not exist: " + path + "\n"), false;
    return true;
}

juce::String WavefileReader::convertTo16Bit (const juce::String& path)
{
    if (! checkConversionInput (path, deviceSampleRate))
        return {};
    SF_INFO inInfo {};
    SoundFile input (path, SFM_READ, inInfo);
    if (input.handle == nullptr)
        return fail (juce::String ("Error: Cannot open input file: ") + sf_strerror (nullptr) + "\n");
    // Already 16-bit according to libsndfile: an empty path without an error, and the chain stops
    // there.
    if (encodingOf (inInfo) == SF_FORMAT_PCM_16)
        return {};

    const auto copy = copyPathFor (path);
    // Container, rate and channel count stay as they are; just the encoding is replaced.
    SF_INFO outInfo { 0, inInfo.samplerate, inInfo.channels, (inInfo.format & SF_FORMAT_TYPEMASK) | SF_FORMAT_PCM_16, 0, 0 };
    bool written = true;
    {
        SoundFile output (copy, SFM_WRITE, outInfo);
        if (output.handle == nullptr)
            return fail (juce::String ("Error: Cannot open output file: ") + sf_strerror (nullptr) + "\n");

        // Wide encodings are read as floats and scaled here, with clipping; libsndfile converts
        // the remaining ones to shorts itself.
        const bool scale = isWiderThan16Bits (encodingOf (inInfo));
        std::vector<float> floats ((size_t) (blockFrames * inInfo.channels));
        std::vector<short> shorts ((size_t) (blockFrames * inInfo.channels));
        for (;;)
        {
            sf_count_t frames = 0;
            if (scale)
            {
                frames = sf_readf_float (input.handle, floats.data(), blockFrames);
                // 0.5 * 32767 = 16383.5 is stored as 16383, whereas ResampleRun rounds it to
                // 16384.
                for (size_t i = 0; i < (size_t) (frames * inInfo.channels); ++i)
                    shorts[i] = (short) (clipped (floats[i]) * 32767.0f); // truncated toward zero
            }
            else
            {
                frames = sf_readf_short (input.handle, shorts.data(), blockFrames);
            }
            if (frames <= 0)
                break;
            if (sf_writef_short (output.handle, shorts.data(), frames) != frames)
            {
                fail ("Error: Failed to write all frames\n");
                written = false;
                break;
            }
        }
    }
    // The output was closed at the end of the block above, so its header and data are complete
    // before the size is read. After a write error the text is already set, so fail is not called
    // again.
    if (! written || juce::File (copy).getSize() <= 0)
    {
        juce::File (copy).deleteFile();
        return written ? fail ("Error: Output file was not created successfully\n") : juce::String();
    }
    return copy;
}

juce::String WavefileReader::resampleTo24000 (const juce::String& path)
{
    if (! checkConversionInput (path, sampleRate))
        return {};
    SF_INFO inInfo {};
    SoundFile input (path, SFM_READ, inInfo);
    if (input.handle == nullptr)
        return fail (juce::String ("Error: Unable to open input file: ") + sf_strerror (nullptr) + "\n");
    if (inInfo.samplerate == deviceSampleRate)
        return {};

    // 16-bit input stays 16-bit. Other encodings are written as float to keep the converter's
    // precision, and the next pass reduces them through convertTo16Bit.
    const bool sixteenBit = encodingOf (inInfo) == SF_FORMAT_PCM_16;
    const int c = inInfo.channels;
    const auto copy = copyPathFor (path);
    SF_INFO outInfo { 0, deviceSampleRate, c, (inInfo.format & SF_FORMAT_TYPEMASK) | (sixteenBit ? SF_FORMAT_PCM_16 : SF_FORMAT_FLOAT), 0, 0 };

    juce::String error;
    {
        SoundFile output (copy, SFM_WRITE, outInfo);
        if (output.handle == nullptr)
            return fail (juce::String ("Error: Cannot open output file: ") + sf_strerror (nullptr) + "\n");

        int code = 0;
        // The unique_ptr calls src_delete when the block is left, also after an error; it is
        // declared after output and so goes first.
        std::unique_ptr<SRC_STATE, SRC_STATE* (*) (SRC_STATE*)> converter (src_new (SRC_SINC_BEST_QUALITY, c, &code), src_delete);
        if (converter == nullptr)
        {
            error = juce::String ("Error: SRC initialization failed: ") + src_strerror (code) + "\n";
        }
        else
        {
            // The ratio is output rate over input rate: from 48000 Hz it is 0.5, from 12000 Hz it
            // is 2.
            ResampleRun run (converter.get(), output.handle, c, (double) deviceSampleRate / inInfo.samplerate, sixteenBit);
            // The 1024 samples are shared among the channels, 512 frames for stereo, and at least
            // one frame is read however many channels there are.
            const long frames = juce::jmax (1, blockFrames / c);
            std::vector<short> shorts ((size_t) (frames * c));
            std::vector<float> floats ((size_t) (frames * c));
            for (bool ended = false; ! ended;)
            {
                sf_count_t got = 0;
                if (sixteenBit)
                {
                    got = sf_readf_short (input.handle, shorts.data(), frames);
                    // Scales to -1.0 up to just under 1.0. The way back multiplies by 32767, so a
                    // steady -32768 comes out as about -32767.
                    for (size_t i = 0; i < (size_t) (got * c); ++i)
                        floats[i] = (float) shorts[i] * (1.0f / 32768.0f);
                }
                else
                {
                    got = sf_readf_float (input.handle, floats.data(), frames);
                    // A NaN or infinity would spread through the filter's sums into neighbouring
                    // output frames, so it becomes silence.
                    for (size_t i = 0; i < (size_t) (got * c); ++i)
                        if (! std::isfinite (floats[i]))
                            floats[i] = 0.0f;
                }
                // The last block, short or empty, also brings out the converter's tail.
                ended = got < frames || sf_error (input.handle) != SF_ERR_NO_ERROR;
                // A negative count is passed on as 0 frames. When the length is an exact multiple
                // of the block, the final call has 0 frames and just flushes the tail.
                if (! run.process (floats.data(), (long) juce::jmax<sf_count_t> (0, got), ended))
                {
                    error = run.error;
                    break;
                }
            }
        }
    }
    if (error.isNotEmpty())
    {
        // The output handle is closed by now, which some systems require before a file can be
        // deleted.
        juce::File (copy).deleteFile();
        return fail (error);
    }
    if (juce::File (copy).getSize() <= 0)
    {
        juce::File (copy).deleteFile();
        return fail ("Error: Output file was not created successfully\n");
    }
    return copy;
}

juce::String WavefileReader::mergeDualIntoMono (juce::String path, int, int)
{
    SF_INFO inInfo {};
    SoundFile input (path, SFM_READ, inInfo);
    // Files with one channel, or more than two, give an empty path without an error text, so
    // loadWaveFile keeps them as loaded.
    if (input.handle == nullptr || inInfo.channels != 2)
        return {};

    const auto copy = copyPathFor (path);
    SF_INFO outInfo { 0, inInfo.samplerate, 1, inInfo.format, 0, 0 };
    bool written = true;
    {
        SoundFile output (copy, SFM_WRITE, outInfo);
        if (output.handle == nullptr)
            return {};
        std::vector<float> stereo ((size_t) blockFrames * 2), mono ((size_t) blockFrames);
        for (sf_count_t frames; (frames = sf_readf_float (input.handle, stereo.data(), blockFrames)) > 0;)
        {
            // Left and right alternate in the buffer: 0.5 and -0.25 give 0.125. Halving keeps the
            // sum of two full-scale samples within -1 to 1.
            for (sf_count_t i = 0; i < frames; ++i)
                mono[(size_t) i] = (stereo[(size_t) (2 * i)] + stereo[(size_t) (2 * i + 1)]) * 0.5f;
            if (sf_writef_float (output.handle, mono.data(), frames) != frames)
            {
                written = false;
                break;
            }
        }
    }
    // A partly written copy is deleted, so that it is never loaded as the result.
    if (! written)
    {
        juce::File (copy).deleteFile();
        return {};
    }
    return copy;
}
