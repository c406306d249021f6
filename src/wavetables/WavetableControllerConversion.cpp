#include "wavetables/WavetableController.h"

#include <array>
#include <cmath>
#include <cstring>
#include <optional>
#include <vector>

#include "samples/SampleDisplayRules.h"

namespace
{
constexpr int totalSamples = WavetableController::packetCount * WavetableController::samplesPerPacket;
constexpr int largestWave = 4096;
constexpr int dataBytesPerPacket = 256;
constexpr int packedStart = 13;

/** The halving filter: the centre tap and the taps of the odd offsets 53 down to 1. */
constexpr float centreTap = 0.49504668f;
constexpr std::array<std::pair<int, float>, 27> sideTaps { {
    { 53, 0.0010155156f }, { 51, -0.0012633705f }, { 49, 0.001543787f },  { 47, -0.0018596948f }, { 45, 0.0022143824f },
    { 43, -0.0026115905f }, { 41, 0.003055639f }, { 39, -0.0035515917f }, { 37, 0.0041054767f }, { 35, -0.0047245882f },
    { 33, 0.005417894f },  { 31, -0.0061966083f }, { 29, 0.0070749954f }, { 27, -0.008071541f },  { 25, 0.009210677f },
    { 23, -0.010525413f }, { 21, 0.012061467f },  { 19, -0.01388401f },  { 17, 0.016089156f },   { 15, -0.018824657f },
    { 13, 0.022329697f },  { 11, -0.027018059f }, { 9, 0.033672232f },   { 7, -0.04397021f },    { 5, 0.06227658f },
    { 3, -0.10459805f },   { 1, 0.31500491f },
} };

bool isWavetableDestination (int d) { return d == 0x00 || (d >= 0x40 && d <= 0x7F); }
bool isTransientDestination (int d) { return d == 0x01 || (d >= 0x20 && d <= 0x3F); }

constexpr int pcmCode = 1, floatCode = 3, extensibleTag = 0xFFFE;
constexpr juce::uint32 plainFormatBytes = 16, extensibleFormatBytes = 40;
constexpr int leastExtensionSize = 22;
/** The bytes of a standard sub-format GUID after its two bytes of format code. */
constexpr std::array<juce::uint8, 14> subFormatTail { 0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71 };

const char* const convertibleSamples = "16-, 24- or 32-bit PCM or 32-bit float samples are needed.";
const char* const shortRead = "It holds fewer samples than its data chunk declares.";

/** What the conversion takes from a format chunk. */
struct Format
{
    /** 1 PCM or 3 float when convertible: the tag, or an extensible header's sub-format. */
    int code = 0;
    int channels = 0;
    int blockAlign = 0;
    bool extensible = false;
};

/** Where the samples of a mono PCM or float WAV file are, and how to read them. */
struct WaveData
{
    int formatIndex = 0;
    int blockAlign = 0;
    juce::uint32 dataSize = 0;
};

juce::String hex (int code)
{
    return "0x" + juce::String::toHexString (code).paddedLeft ('0', 4).toUpperCase();
}

juce::String cannotConvert (const juce::String& formatName)
{
    return "Its sample format (" + formatName + ") cannot be converted: " + convertibleSamples;
}

/** 1 to 3 for PCM of 2 to 4 bytes, 4 for float; other values do not convert. */
int formatIndex (const Format& format)
{
    return format.code == floatCode ? 4 : format.blockAlign - 1;
}

/** Skips a chunk's body. An odd-sized chunk is followed by a pad byte in a standard file; files
    written without it are taken too: the pad is skipped only when a chunk tag follows it. */
bool skipChunk (juce::InputStream& in, juce::uint32 size)
{
    const auto end = in.getPosition() + size;
    if (end > in.getTotalLength())
        return false;
    in.setPosition (end);
    if ((size & 1) != 0 && in.getPosition() + 5 <= in.getTotalLength())
    {
        char next[5] {};
        in.read (next, 5);
        const bool padded = next[0] == 0 && juce::CharacterFunctions::isLetterOrDigit ((juce::juce_wchar) (juce::uint8) next[1]);
        in.setPosition (padded ? end + 1 : end);
    }
    return true;
}

std::optional<juce::uint32> readChunkTo (juce::InputStream& in, const char* wanted)
{
    for (;;)
    {
        char tag[4];
        if (in.read (tag, 4) != 4)
            return std::nullopt;
        const auto size = (juce::uint32) in.readInt();
        if (in.isExhausted() && size == 0)
            return std::nullopt;
        if (std::memcmp (tag, wanted, 4) == 0)
            return size;
        if ((juce::int32) size < 0 || ! skipChunk (in, size))
            return std::nullopt;
    }
}

/** Reads the extension of an extensible format chunk, after its first 16 bytes: the sub-format
    becomes the format's code. Why it names no convertible code, or empty. */
juce::String readSubFormat (juce::InputStream& in, juce::uint32 chunkSize, Format& format)
{
    const juce::String tooShort ("Its extensible format chunk is too short to name its sample format.");
    if (chunkSize < extensibleFormatBytes)
        return tooShort;
    const int extensionSize = (juce::uint16) in.readShort();
    in.readShort(); // valid bits per sample
    in.readInt();   // channel mask
    std::array<juce::uint8, 16> guid {};
    if (extensionSize < leastExtensionSize || in.read (guid.data(), (int) guid.size()) != (int) guid.size())
        return tooShort;
    if (std::memcmp (guid.data() + 2, subFormatTail.data(), subFormatTail.size()) != 0)
        return cannotConvert ("extensible, of an unknown sub-format");
    format.code = guid[0] | guid[1] << 8;
    format.extensible = true;
    return {};
}

/** Why samples of this format cannot be converted, or empty. */
juce::String formatProblem (const Format& format)
{
    if (format.code != pcmCode && format.code != floatCode)
        return cannotConvert ((format.extensible ? "extensible, sub-format " : "tag ") + hex (format.code));
    if (format.channels != 1)
        return "It has " + juce::String (format.channels) + " channels: a mono WAV file is needed.";
    if (format.blockAlign == 0)
        return "Its format chunk gives no sample size.";
    // Float samples are read as 4 bytes each: other block sizes would read past the data.
    const int index = formatIndex (format);
    if (index < 1 || index > 4 || (format.code == floatCode && format.blockAlign != 4))
        return "Its samples are " + juce::String (format.blockAlign * 8) + (format.code == floatCode ? "-bit float: " : "-bit: ")
               + convertibleSamples;
    return {};
}

/** Reads a format chunk of the given size and moves past it; why its samples cannot be
    converted, or empty. */
juce::String readFormat (juce::InputStream& in, juce::uint32 chunkSize, Format& format)
{
    const auto start = in.getPosition();
    format.code = (juce::uint16) in.readShort();
    format.channels = (juce::uint16) in.readShort();
    in.readInt(); // sample rate
    in.readInt(); // byte rate
    format.blockAlign = (juce::uint16) in.readShort();
    in.readShort(); // bits per sample

    auto headerBytes = plainFormatBytes;
    if (format.code == extensibleTag)
    {
        if (const auto problem = readSubFormat (in, chunkSize, format); problem.isNotEmpty())
            return problem;
        headerBytes = extensibleFormatBytes;
    }
    if (const auto problem = formatProblem (format); problem.isNotEmpty())
        return problem;
    if (chunkSize > headerBytes && ! skipChunk (in, chunkSize - (juce::uint32) (in.getPosition() - start)))
        return "It ends within its format chunk.";
    return {};
}

/** Reads the header up to the first sample into data; why the file cannot be converted, or empty. */
juce::String readWaveHeader (juce::InputStream& in, bool transient, WaveData& data)
{
    const juce::String unreadable ("It could not be read as a WAV file.");
    char riff[4], wave[4];
    if (in.read (riff, 4) != 4 || std::memcmp (riff, "RIFF", 4) != 0)
        return unreadable;
    in.readInt();
    if (in.read (wave, 4) != 4 || std::memcmp (wave, "WAVE", 4) != 0)
        return unreadable;

    const auto fmtSize = readChunkTo (in, "fmt ");
    if (! fmtSize)
        return unreadable;
    if (transient && *fmtSize < plainFormatBytes)
        return "Its format chunk is too short to be read.";
    Format format;
    if (const auto problem = readFormat (in, *fmtSize, format); problem.isNotEmpty())
        return problem;

    const auto dataSize = readChunkTo (in, "data");
    if (! dataSize)
        return "Its samples could not be found: it has no data chunk.";
    data.formatIndex = formatIndex (format);
    data.blockAlign = format.blockAlign;
    data.dataSize = *dataSize;
    return {};
}

float decode (const juce::uint8* p, int formatIndex)
{
    switch (formatIndex)
    {
        case 1: return (float) (juce::int16) (p[0] | (p[1] << 8)) / 32768.0f;
        case 2: return (float) ((juce::int32) ((juce::uint32) p[0] << 8 | (juce::uint32) p[1] << 16 | (juce::uint32) p[2] << 24) >> 8) / 8388608.0f;
        case 3: return (float) (juce::int32) ((juce::uint32) p[0] | (juce::uint32) p[1] << 8 | (juce::uint32) p[2] << 16 | (juce::uint32) p[3] << 24) / 2147483648.0f;
        default:
        {
            float value;
            const juce::uint32 bits = (juce::uint32) p[0] | (juce::uint32) p[1] << 8 | (juce::uint32) p[2] << 16 | (juce::uint32) p[3] << 24;
            std::memcpy (&value, &bits, 4);
            return value;
        }
    }
}

/** Reads count samples; false when the file comes up short. */
bool readSamples (juce::InputStream& in, const WaveData& data, int count, std::vector<float>& out)
{
    std::vector<juce::uint8> raw ((size_t) (count * data.blockAlign));
    if (in.read (raw.data(), (int) raw.size()) != (int) raw.size())
        return false;
    out.resize ((size_t) count);
    for (int i = 0; i < count; ++i)
        out[(size_t) i] = decode (raw.data() + i * data.blockAlign, data.formatIndex);
    return true;
}

/** One stage of the periodic half-band filter: L samples to L / 2. */
std::vector<float> halve (const std::vector<float>& in)
{
    const int length = (int) in.size();
    std::vector<float> out ((size_t) (length / 2));
    for (int k = 0; k < length / 2; ++k)
    {
        float y = centreTap * in[(size_t) (2 * k)];
        for (const auto& [d, c] : sideTaps)
            y += c * (in[(size_t) (((2 * k - d) % length + length) % length)] + in[(size_t) ((2 * k + d) % length)]);
        out[(size_t) k] = y;
    }
    return out;
}

/** A scaled value as a sample: truncated toward zero, saturated; 0 for a value that is no number. */
juce::int16 toSample (float scaled)
{
    return std::isfinite (scaled) ? (juce::int16) juce::jlimit (-32768.0f, 32767.0f, scaled) : (juce::int16) 0;
}

/** "It holds 100 samples", by the data chunk's declared size. */
juce::String heldSamples (const WaveData& data)
{
    return "It holds " + SampleDisplayRules::sampleCountText (data.dataSize / (juce::uint32) data.blockAlign);
}

/** Fills samples with up to 64 waves; why the file gives none, or empty. */
juce::String convertWavetable (juce::InputStream& in, const WaveData& data, int samplesPerWave, bool flip, std::vector<juce::int16>& samples)
{
    if (samplesPerWave < WavetableController::samplesPerPacket || samplesPerWave > largestWave || ! juce::isPowerOfTwo (samplesPerWave))
        return "Waves of " + juce::String (samplesPerWave) + " samples cannot be converted: 128 to 4096 samples, a power of two, are needed.";
    const auto waves = juce::jmin<juce::int64> (WavetableController::packetCount,
                                                 data.dataSize / ((juce::uint32) samplesPerWave * (juce::uint32) data.blockAlign));
    if (waves <= 0)
        return heldSamples (data) + ": one whole wave of " + juce::String (samplesPerWave) + " samples is needed.";
    std::vector<float> wave;
    for (int w = 0; w < (int) waves; ++w)
    {
        if (! readSamples (in, data, samplesPerWave, wave))
            return shortRead;
        while (wave.size() > (size_t) WavetableController::samplesPerPacket)
            wave = halve (wave);
        float peak = 1.0f;
        for (auto y : wave)
            peak = juce::jmax (peak, std::abs (y));
        const float gain = (1.0f / peak) * 32767.0f;
        const int slot = flip ? WavetableController::packetCount - 1 - w : w;
        for (int i = 0; i < WavetableController::samplesPerPacket; ++i)
            samples[(size_t) (slot * WavetableController::samplesPerPacket + i)] = toSample (wave[(size_t) i] * gain);
    }
    return {};
}

/** Fills samples with the whole packets of the file, up to 64; why it has none, or empty. */
juce::String convertTransient (juce::InputStream& in, const WaveData& data, bool flip, std::vector<juce::int16>& samples)
{
    const auto packets = juce::jmin<juce::int64> (WavetableController::packetCount,
                                                   data.dataSize / ((juce::uint32) WavetableController::samplesPerPacket * (juce::uint32) data.blockAlign));
    if (packets <= 0)
        return heldSamples (data) + ": at least " + juce::String (WavetableController::samplesPerPacket) + " samples are needed.";
    std::vector<float> values;
    if (! readSamples (in, data, (int) packets * WavetableController::samplesPerPacket, values))
        return shortRead;
    for (size_t i = 0; i < values.size(); ++i)
        samples[i] = toSample (values[i] * 32767.0f);
    if (flip)
        std::reverse (samples.begin(), samples.end());
    return {};
}

/** Fills samples from the file for the destination; why it cannot, or empty. */
juce::String convertFile (const juce::File& file, int destination, int samplesPerWave, bool flip, std::vector<juce::int16>& samples)
{
    const bool wavetable = isWavetableDestination (destination);
    if (! file.existsAsFile())
        return "The file could not be found.";
    if (! wavetable && ! isTransientDestination (destination))
        return "The chosen destination takes neither a wavetable nor a transient.";
    juce::FileInputStream in (file);
    if (! in.openedOk())
        return "The file could not be opened.";
    WaveData data;
    if (const auto problem = readWaveHeader (in, ! wavetable, data); problem.isNotEmpty())
        return problem;
    return wavetable ? convertWavetable (in, data, samplesPerWave, flip, samples) : convertTransient (in, data, flip, samples);
}
} // namespace

void WavetableController::SysEx_Encoder (juce::int16 destinationByte, juce::int16 packetIndex, juce::int16 resolutionBits,
                                         const juce::int16* samples, juce::uint8* output)
{
    const juce::uint8 head[] = { 0xF0, 0x00, 0x3B, 0x6E, 0x00, 0x01, 0x39, 0x00, 0x74, 0x5D,
                                 (juce::uint8) (destinationByte & 0x7F), (juce::uint8) (packetIndex & 0x7F), 0x00 };
    std::memcpy (output, head, sizeof (head));

    std::array<juce::uint8, dataBytesPerPacket> bytes {};
    for (int i = 0; i < samplesPerPacket; ++i)
    {
        const auto value = (juce::uint16) samples[i];
        bytes[(size_t) (2 * i)] = (juce::uint8) (value >> 8);
        bytes[(size_t) (2 * i + 1)] = resolutionBits == 16 ? (juce::uint8) (value & 0xFF) : 0x00;
    }

    int position = packedStart, sum = 0;
    for (int group = 0; group * 7 < dataBytesPerPacket; ++group)
    {
        const int highBitsAt = position++;
        juce::uint8 highBits = 0;
        for (int k = 0; k < 7 && group * 7 + k < dataBytesPerPacket; ++k)
        {
            const auto byte = bytes[(size_t) (group * 7 + k)];
            highBits |= (juce::uint8) ((byte >> 7) << k);
            output[position++] = byte & 0x7F;
        }
        output[highBitsAt] = highBits;
    }
    for (int i = packedStart; i < position; ++i)
        sum += output[i];
    output[position] = (juce::uint8) (sum & 0x7F);
    output[position + 1] = 0xF7;
}

void WavetableController::convertToSysExData()
{
    if (filePath.isEmpty())
        return;
    messages.clearQuick();
    std::vector<juce::int16> samples ((size_t) totalSamples, 0);
    conversionProblem = convertFile (juce::File (filePath), destination, samplesPerWave, flip, samples);
    if (conversionProblem.isNotEmpty())
        return;

    for (int p = 0; p < packetCount; ++p)
    {
        juce::MemoryBlock message (messageSize);
        SysEx_Encoder ((juce::int16) destination, (juce::int16) p, (juce::int16) resolution,
                       samples.data() + p * samplesPerPacket, static_cast<juce::uint8*> (message.getData()));
        messages.add (std::move (message));
    }
}
