#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

/** The optional trace file of the MIDI traffic with the instrument.

    The file is deleted and created anew at the first traced message and gets one flushed
    line per message, "<milliseconds> > <bytes>" for a sent and "<milliseconds> < <bytes>"
    for a received one. A file that cannot be created leaves tracing off for good.
*/
class MidiTraceLog
{
public:
    /** @param path  the trace file: "~" stands for the home folder, a relative path starts in the
                     working directory; empty switches tracing off. */
    explicit MidiTraceLog (juce::String path);

    void write (bool outgoing, const juce::MidiMessage& message);

    /** The trace of this run, named by VOXMARANTH_MIDI_LOG when first used. */
    static MidiTraceLog& forThisRun();

    static juce::String formatLine (double milliseconds, bool outgoing, const juce::MidiMessage& message);
    static juce::File resolvePath (const juce::String& path);

private:
    juce::String path;
    juce::CriticalSection lock;
    std::unique_ptr<juce::FileOutputStream> stream;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MidiTraceLog)
};
