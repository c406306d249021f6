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

    //==============================================================================
    /** The texts of the Destination list: the two listen buffers, then TR-32 to TR-63 and WT-64 to WT-127. */
    juce::StringArray destinationNames;
    /** The slot labels that received names are appended to; empty for the listen buffers. */
    juce::StringArray slotLabels;
    bool restoring = false;
    bool sending = false;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WavetableController)
};
