#pragma once

#include <juce_events/juce_events.h>

/** The wavetable function of the wavetable synthesizer: its destination slots and their names, the
    converted wavetable messages and the state of a send or a factory restore. */
class WavetableController : public juce::ChangeBroadcaster,
                            public juce::Timer
{
public:
    WavetableController();
    ~WavetableController() override;

    /** The slot-name reply (74 60): the names of slots 32 to 127 after their labels. */
    void onReceivedWaveSlotsName (const juce::uint8* message, int length);

    void timerCallback() override;

    /** Converts filePath with the current options into messages: 64 wavetable messages; empty
        when the file or the options do not convert. An empty filePath changes nothing. */
    void convertToSysExData();
    /** One wavetable message of messageSize bytes from 128 samples: command 74 5D, destination,
        packet index, the samples (high byte, then low byte or 00 below resolution 16) packed 7 in 8,
        and their checksum. */
    static void SysEx_Encoder (juce::int16 destination, juce::int16 packetIndex, juce::int16 resolution,
                               const juce::int16* samples, juce::uint8* output);

    static constexpr int messageSize = 308;
    static constexpr int packetCount = 64;
    static constexpr int samplesPerPacket = 128;

    //==============================================================================
    /** The texts of the Destination list: the two listen buffers, then TR-32 to TR-63 and WT-64 to WT-127. */
    juce::StringArray destinationNames;
    /** The slot labels that received names are appended to; empty for the listen buffers. */
    juce::StringArray slotLabels;
    bool restoring = false;
    bool sending = false;

    /** The loaded WAV file; the input of every conversion. */
    juce::String filePath;
    /** The messages' destination byte: 00 and 40 to 7F wavetables, 01 and 20 to 3F transients. */
    int destination = 0;
    /** Samples per wave in the file: 128 to 4096, a power of two. */
    int samplesPerWave = 128;
    /** 8 or 16: the data layout of the messages. */
    int resolution = 8;
    /** Reverse the converted data: the order of the waves, or the transient in time. */
    bool flip = false;
    /** The converted messages, messageSize bytes each. */
    juce::Array<juce::MemoryBlock> messages;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WavetableController)
};
