#pragma once

#include <juce_core/juce_core.h>

/** A WAV file the user chose, in the form the sample drum machines take: 24000 Hz, 16-bit,
    mono PCM. The constructor reads the file; where it is not in that form yet, it writes
    converted copies (resampled, 16-bit, mixed to mono, as needed, in that order) into a private
    temporary folder, loads the last one, and deletes the copies before it returns. The user's
    file is never written.

    Conversion failures are written to the log and leave the values of the last file loaded;
    isDeviceFormat tells whether the result can be sent. */
class WavefileReader
{
public:
    using Bytes = juce::Array<juce::uint8>;

    static constexpr int deviceSampleRate = 24000;

    explicit WavefileReader (juce::String path);
    ~WavefileReader();

    /** Parses the file and converts it further when it is not yet in the device's form. */
    void loadWaveFile (juce::String path);
    /** The last file's name without extension and without "_tmp" / "_TMP". */
    juce::String getFileName() const;
    /** The bytes from start up to start + length, cut at the end; empty when start is outside. */
    Bytes getSampleData (int start, int length) const;
    /** A one-channel copy of a two-channel file, each sample (left + right) / 2; empty path
        for any other file. The ints are not used. */
    juce::String mergeDualIntoMono (juce::String path, int, int);

    /** 24000 Hz, 16 bits, one channel, and some sample data. */
    bool isDeviceFormat() const;
    /** The last conversion failure, empty when there was none. */
    const juce::String& getLastError() const noexcept { return lastError; }

    //==============================================================================
    // Header values of the last file loaded.
    juce::uint32 riffSize = 0;
    juce::uint32 fmtSize = 0;
    int audioFormat = 0;
    int channels = 0;
    int sampleRate = 0;
    juce::uint32 byteRate = 0;
    int blockAlign = 0;
    int bitsPerSample = 0;
    /** The size the data chunk declares; the data held may be shorter (see sampleData). */
    juce::uint32 dataSize = 0;

    juce::String name;
    /** The data chunk as read: at most dataSize bytes, at most up to the end of the file. */
    Bytes sampleData;

private:
    void parse (const juce::MemoryBlock& file);
    juce::String convertTo16Bit (const juce::String& path);
    juce::String resampleTo24000 (const juce::String& path);
    /** Checks shared by both conversions; false (with the error logged) when one fails. */
    bool checkConversionInput (const juce::String& path, int rate);
    /** A new copy's path in the private folder, from the input's name. */
    juce::String copyPathFor (const juce::String& input);
    juce::String fail (const juce::String& text);

    juce::File workFolder;
    juce::StringArray temporaryFiles;
    juce::String lastError;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WavefileReader)
};
