#pragma once

#include <juce_events/juce_events.h>

#include "core/FileChooserSink.h"
#include "core/SchedulerTimer.h"

/** The wavetable function of the wavetable synthesizer (model 00 01 39): a mono WAV file turned
    into a wavetable (64 single-cycle waves of 128 samples) or a transient (8192 samples), sent as
    64 messages to one destination slot, one every 200 ms, under a name of up to 16 characters;
    the names of the device's slots; and the restore of the factory wavetables and transients.

    Its timer runs on the Scheduler clock. Message thread only. */
class WavetableController : public juce::ChangeBroadcaster
{
public:
    /** The loaded file's header and its raw samples. */
    struct WaveformProvider
    {
        char riffTag[4] {};
        juce::uint32 riffSize = 0;
        char formTag[4] {};
        juce::uint32 formatChunkSize = 0;
        juce::uint16 audioFormat = 0;
        juce::uint16 channels = 0;
        juce::uint32 sampleRate = 0;
        juce::uint32 byteRate = 0;
        juce::uint16 blockAlign = 0;
        juce::uint16 bitsPerSample = 0;
        juce::Array<double> samples;
    };

    static constexpr int messageSize = 308;
    static constexpr int sentMessageSize = 324;
    static constexpr int nameSize = 16;
    static constexpr int packetCount = 64;
    static constexpr int samplesPerPacket = 128;
    static constexpr int tickMs = 200;
    static constexpr int restoreQuestionId = 10101;

    WavetableController();
    ~WavetableController() override;

    /** The open dialog for a WAV file; a chosen file is loaded. */
    void openWavFile();
    /** Loads a ".wav" or ".WAV" file of 16, 24 or 32 bits, converts it and broadcasts; a file
        that cannot be loaded or converted is named in a warning box with the reason. */
    void setCurrtntFile (juce::String path);
    /** Converts filePath with the current options into messages: 64 wavetable messages; empty
        when the file or the options do not convert, conversionProblem then telling why. An empty
        filePath changes nothing. */
    void convertToSysExData();
    /** One wavetable message of messageSize bytes from 128 samples: command 74 5D, destination,
        packet index, the samples (high byte, then low byte or 00 below resolution 16) packed 7 in 8,
        and their checksum. */
    static void SysEx_Encoder (juce::int16 destination, juce::int16 packetIndex, juce::int16 resolution,
                               const juce::int16* samples, juce::uint8* output);
    /** The message sent for one converted message: the name's 16 bytes inserted before the data,
        the checksum over both. */
    static juce::MemoryBlock messageWithName (const juce::MemoryBlock& message, const juce::String& name);

    /** The slot-name reply (74 60): the names of slots 32 to 127 after their labels. */
    void onReceivedWaveSlotsName (const juce::uint8* message, int length);
    /** The name sent with the wavetable: its first 16 characters. */
    void setSlotName (juce::String name);
    /** Sends the converted messages to the destination; says why not while a send or restore
        runs or without messages, and tells when the last message has gone. */
    void startSending();
    /** The loaded file's name, bits and sample count, or "No file loaded". */
    juce::String fileInfoText() const;
    bool hasFile() const { return fileName.isNotEmpty(); }

    /** The factory-restore question; OK on restoreQuestionId starts the restore. */
    void showAlertWindow (juce::String title, juce::String message, int id);
    /** One step of a send or a restore. */
    void timerCallback();
    bool isTimerRunning() const noexcept { return timer.isRunning(); }

    //==============================================================================
    std::unique_ptr<FileChooserSink::Dialog> fileChooser;
    /** The loaded WAV file; the input of every conversion. */
    juce::String filePath;
    juce::String fileName;
    int fileSampleCount = 0;
    int fileBitsPerSample = 0;
    WaveformProvider waveform;
    /** The file's samples as numbers, drawn by the page. */
    juce::Array<double> displaySamples;
    /** The texts of the Destination list: the two listen buffers, then TR-32 to TR-63 and WT-64 to WT-127. */
    juce::StringArray destinationNames;
    /** The slot labels that received names are appended to; empty for the listen buffers. */
    juce::StringArray slotLabels;
    int sampleCountIndex = 0;
    int destinationIndex = 0;
    int resolutionIndex = 0;
    juce::String baseName;
    /** The wave the page shows, 0 to 63. */
    int waveOffset = 0;
    /** Reverse the converted data: the order of the waves, or the transient in time. */
    bool flip = false;
    /** Stretch the drawing to the drawn samples' own range. */
    bool maximize = false;
    bool wavetableMode = true;
    double displayMax = 0.0, displayMin = 0.0;
    /** The messages' destination byte: 00 and 40 to 7F wavetables, 01 and 20 to 3F transients. */
    int destination = 0;
    /** Samples per wave in the file: 128 to 4096, a power of two. */
    int samplesPerWave = 128;
    /** 8 or 16: the data layout of the messages. */
    int resolution = 8;
    /** The converted messages, messageSize bytes each. */
    juce::Array<juce::MemoryBlock> messages;
    /** Why the last conversion made no messages, a sentence for the user; empty when it made them. */
    juce::String conversionProblem;
    bool restoring = false;
    bool sending = false;
    juce::MemoryBlock restoreData;
    int restorePosition = 0;
    int sendIndex = 0;
    juce::String slotName;

private:
    void stepRestore();
    void stepSend();
    void startRestore();
    /** Why a send or restore cannot start now, told to the user; false when it can. */
    bool refuseWhileBusy();
    void setProgress (double value);
    /** Fills waveform from the file; why it could not, or empty. */
    juce::String readWaveFile (const juce::File& file);
    void refuseFile (const juce::File& file, const juce::String& reason);

    /** The messages and name of the running send, fixed when it starts: a file loaded or options
        changed meanwhile do not mix into the slot. */
    juce::Array<juce::MemoryBlock> messagesBeingSent;
    juce::String nameBeingSent;
    /** Where the running send goes, for the message at its end. */
    juce::String sendTarget;
    SchedulerTimer timer { [this] { timerCallback(); } };

    JUCE_DECLARE_WEAK_REFERENCEABLE (WavetableController)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WavetableController)
};
