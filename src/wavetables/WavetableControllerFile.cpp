#include "wavetables/WavetableController.h"

#include <cstring>

#include "core/DialogSink.h"

namespace
{
/** Skips chunks by their size until the wanted one; its size, or false when a read fails. */
bool findChunk (juce::InputStream& in, const char* wanted, juce::uint32& size)
{
    for (;;)
    {
        char tag[4];
        if (in.read (tag, 4) != 4 || in.getNumBytesRemaining() < 4)
            return false;
        size = (juce::uint32) in.readInt();
        if (std::memcmp (tag, wanted, 4) == 0)
            return true;
        if (in.getPosition() + size > in.getTotalLength())
            return false;
        in.setPosition (in.getPosition() + size);
    }
}

double readSample (juce::InputStream& in, int bits)
{
    switch (bits)
    {
        case 16: return in.readShort();
        case 24:
        {
            juce::uint8 b[3] {};
            in.read (b, 3);
            return (double) ((juce::int32) ((juce::uint32) b[0] << 8 | (juce::uint32) b[1] << 16 | (juce::uint32) b[2] << 24) >> 8);
        }
        default: return in.readFloat();
    }
}
} // namespace

void WavetableController::setCurrtntFile (juce::String path)
{
    JUCE_ASSERT_MESSAGE_THREAD
    if (path.isEmpty())
        return;
    const juce::File file (path);
    if (! (path.endsWith (".wav") || path.endsWith (".WAV")))
        return refuseFile (file, "Only WAV files (ending in \".wav\" or \".WAV\") can be used.");
    filePath = path;
    waveform = {};

    if (! file.existsAsFile())
        return refuseFile (file, "The file could not be found.");
    if (const auto problem = readWaveFile (file); problem.isNotEmpty())
        return refuseFile (file, problem);

    displaySamples = waveform.samples;
    displayMax = displayMin = 0.0;
    for (auto sample : displaySamples)
    {
        displayMax = juce::jmax (displayMax, sample);
        displayMin = juce::jmin (displayMin, sample);
    }
    fileBitsPerSample = waveform.bitsPerSample;
    fileName = file.getFileName();
    baseName = fileName.replace (".wav", {}).replace (".WAV", {});
    slotName = baseName;
    fileSampleCount = waveform.samples.size();
    flip = false;
    maximize = false;
    convertToSysExData();
    sendChangeMessage();
    if (messages.isEmpty())
        refuseFile (file, conversionProblem);
}

void WavetableController::refuseFile (const juce::File& file, const juce::String& reason)
{
    DialogSink::showMessage (MessageBoxIconType::WarningIcon, "Warning",
                             "\"" + file.getFileName() + "\" cannot be used. " + reason);
}

juce::String WavetableController::readWaveFile (const juce::File& file)
{
    const juce::String unreadable ("It could not be read as a WAV file.");
    juce::FileInputStream in (file);
    if (! in.openedOk() || in.read (waveform.riffTag, 4) != 4)
        return unreadable;
    waveform.riffSize = (juce::uint32) in.readInt();
    if (in.read (waveform.formTag, 4) != 4 || std::memcmp (waveform.riffTag, "RIFF", 4) != 0
        || std::memcmp (waveform.formTag, "WAVE", 4) != 0)
        return unreadable;

    juce::uint32 size = 0;
    if (! findChunk (in, "fmt ", size))
        return unreadable;
    waveform.formatChunkSize = size;
    const auto formatStart = in.getPosition();
    waveform.audioFormat = (juce::uint16) in.readShort();
    waveform.channels = (juce::uint16) in.readShort();
    waveform.sampleRate = (juce::uint32) in.readInt();
    waveform.byteRate = (juce::uint32) in.readInt();
    waveform.blockAlign = (juce::uint16) in.readShort();
    waveform.bitsPerSample = (juce::uint16) in.readShort();
    if (size > 16)
        in.setPosition (formatStart + size);

    if (! findChunk (in, "data", size))
        return unreadable;
    const int bits = waveform.bitsPerSample;
    if (bits != 16 && bits != 24 && bits != 32)
        return "Only samples of 16, 24 or 32 bits can be used.";
    // A declared size beyond the file counts only the samples the file holds.
    const auto bytesPerSample = bits / 8;
    const auto count = (int) juce::jmin<juce::int64> (size / (juce::uint32) bytesPerSample, in.getNumBytesRemaining() / bytesPerSample);
    waveform.samples.ensureStorageAllocated (count);
    for (int i = 0; i < count; ++i)
        waveform.samples.add (readSample (in, bits));
    return {};
}
