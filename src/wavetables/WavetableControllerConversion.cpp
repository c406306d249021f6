#include "wavetables/WavetableController.h"

#include <array>
#include <cmath>
#include <cstring>
#include <optional>
#include <vector>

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

/** The sample data of a mono PCM or float WAV file, as the conversion reads it. */
struct WaveData
{
    int formatIndex = 0;
    int blockAlign = 0;
    juce::int64 dataOffset = 0;
    juce::uint32 dataSize = 0;
};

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

std::optional<WaveData> readWaveHeader (juce::InputStream& in, bool transient)
{
    char riff[4], wave[4];
    if (in.read (riff, 4) != 4 || std::memcmp (riff, "RIFF", 4) != 0)
        return std::nullopt;
    in.readInt();
    if (in.read (wave, 4) != 4 || std::memcmp (wave, "WAVE", 4) != 0)
        return std::nullopt;

    const auto fmtSize = readChunkTo (in, "fmt ");
    if (! fmtSize || (transient && *fmtSize < 16))
        return std::nullopt;
    const auto fmtStart = in.getPosition();
    const int audioFormat = in.readShort(), channels = in.readShort();
    in.readInt(); // sample rate
    in.readInt(); // byte rate
    WaveData data;
    data.blockAlign = in.readShort();
    in.readShort(); // bits per sample
    if ((audioFormat != 1 && audioFormat != 3) || channels != 1)
        return std::nullopt;
    if (*fmtSize > 16 && ! skipChunk (in, *fmtSize - (juce::uint32) (in.getPosition() - fmtStart)))
        return std::nullopt;

    const auto dataSize = readChunkTo (in, "data");
    if (! dataSize || data.blockAlign <= 0)
        return std::nullopt;
    data.formatIndex = audioFormat == 3 ? 4 : data.blockAlign - 1;
    // Float samples are read as 4 bytes each: other block sizes would read past the data.
    if (data.formatIndex < 1 || data.formatIndex > 4 || (audioFormat == 3 && data.blockAlign != 4))
        return std::nullopt;
    data.dataOffset = in.getPosition();
    data.dataSize = *dataSize;
    return data;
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

bool convertWavetable (juce::InputStream& in, const WaveData& data, int samplesPerWave, bool flip, std::vector<juce::int16>& samples)
{
    if (samplesPerWave < WavetableController::samplesPerPacket || samplesPerWave > largestWave || ! juce::isPowerOfTwo (samplesPerWave))
        return false;
    const auto waves = juce::jmin<juce::int64> (WavetableController::packetCount,
                                                 data.dataSize / ((juce::uint32) samplesPerWave * (juce::uint32) data.blockAlign));
    if (waves <= 0)
        return false;
    std::vector<float> wave;
    for (int w = 0; w < (int) waves; ++w)
    {
        if (! readSamples (in, data, samplesPerWave, wave))
            return false;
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
    return true;
}

bool convertTransient (juce::InputStream& in, const WaveData& data, bool flip, std::vector<juce::int16>& samples)
{
    const auto packets = juce::jmin<juce::int64> (WavetableController::packetCount,
                                                   data.dataSize / ((juce::uint32) WavetableController::samplesPerPacket * (juce::uint32) data.blockAlign));
    if (packets <= 0)
        return false;
    std::vector<float> values;
    if (! readSamples (in, data, (int) packets * WavetableController::samplesPerPacket, values))
        return false;
    for (size_t i = 0; i < values.size(); ++i)
        samples[i] = toSample (values[i] * 32767.0f);
    if (flip)
        std::reverse (samples.begin(), samples.end());
    return true;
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

    const juce::File file (filePath);
    const bool wavetable = isWavetableDestination (destination);
    if (! file.existsAsFile() || (! wavetable && ! isTransientDestination (destination)))
        return;
    juce::FileInputStream in (file);
    if (! in.openedOk())
        return;
    const auto data = readWaveHeader (in, ! wavetable);
    if (! data)
        return;

    std::vector<juce::int16> samples ((size_t) totalSamples, 0);
    if (! (wavetable ? convertWavetable (in, *data, samplesPerWave, flip, samples) : convertTransient (in, *data, flip, samples)))
        return;

    for (int p = 0; p < packetCount; ++p)
    {
        juce::MemoryBlock message (messageSize);
        SysEx_Encoder ((juce::int16) destination, (juce::int16) p, (juce::int16) resolution,
                       samples.data() + p * samplesPerPacket, static_cast<juce::uint8*> (message.getData()));
        messages.add (std::move (message));
    }
}
