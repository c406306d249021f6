#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace Zandorvik::Tool
{
/** Appends the message to the trace file when VOXMARANTH_MIDI_LOG names one. */
void logMidiMessage (bool outgoing, const juce::MidiMessage& message);

/** Debugging hook for blocks sent or received: formats the bytes and keeps nothing. */
void logBytesData (const juce::uint8* bytes, int count);
} // namespace Zandorvik::Tool
