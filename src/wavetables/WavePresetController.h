#pragma once

#include <juce_events/juce_events.h>

/** The wave presets and sequences of the wavetable synthesizer: dumps into .syx files and sends
    of such files, one record at a time. */
class WavePresetController : public juce::ChangeBroadcaster,
                             public juce::Timer
{
public:
    WavePresetController();
    ~WavePresetController() override;

    /** A record from the instrument (74 06 preset, 74 0E sequence), appended to a running receive. */
    void onReceivedWavePreset (const juce::uint8* message, int length);
    /** The instrument's answer to a sent record (74 12 or 74 0A): byte 12 = 1 took it, anything else stops the send. */
    void onReceivedWavePresetACK (const juce::uint8* message, int length);

    void timerCallback() override;

    //==============================================================================
    int receiveOperation = 0;
    int receiveBank = 0;
    int receivePreset = 0;
    int sendOperation = 0;
    int sendBank = 0;
    int sendPreset = 0;
    juce::String presetName;
    int position = -1;
    int bankCounter = -1;
    /** 0 idle, 1 sending, 2 receiving. */
    int transferMode = 0;
    juce::MemoryBlock receivedData;
    juce::MemoryBlock fileData;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WavePresetController)
};
