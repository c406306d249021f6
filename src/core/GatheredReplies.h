#pragma once

#include <vector>

#include <juce_audio_basics/juce_audio_basics.h>

/** The SysEx replies gathered while a controller expects a burst, in order of arrival.

    Adding is constant time whatever the number already gathered (a framework MIDI buffer
    searches its whole contents for the place of every event). Each reply is kept up to and
    including its first F7; an empty one, or one longer than 65535 bytes, is not taken.
*/
class GatheredReplies
{
public:
    static constexpr int maxReplyBytes = 65535;

    /** False when the reply was not taken. */
    bool add (const juce::MidiMessage& reply);
    void clear() { replies.clear(); }

    bool isEmpty() const { return replies.empty(); }
    int getNumEvents() const { return (int) replies.size(); }

    auto begin() const { return replies.cbegin(); }
    auto end() const { return replies.cend(); }

private:
    // Never erased from the front: elements are only constructed and destroyed, not move-assigned.
    std::vector<juce::MidiMessage> replies;
};
