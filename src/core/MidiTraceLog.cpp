/*
 * Writes MIDI messages as text lines to a file that the first write opens. One lock covers the
 * opening, the time stamp and the output, so lines from several threads stay whole and are stamped
 * in the order they are written. A stream that failed to open or to write drops later messages
 * silently.
 */
#include "core/MidiTraceLog.h"

#include "core/Scheduler.h"

MidiTraceLog::MidiTraceLog (juce::String tracePath) : path (std::move (tracePath))
{
}

MidiTraceLog& MidiTraceLog::forThisRun()
{
    // Initialised once, even when two threads arrive together; later changes of the variable have
    // no effect.
    static MidiTraceLog trace (juce::SystemStats::getEnvironmentVariable ("VOXMARANTH_MIDI_LOG", {}));
    return trace;
}

juce::File MidiTraceLog::resolvePath (const juce::String& text)
{
    if (text.startsWithChar ('~'))
        return juce::File (juce::File::getSpecialLocation (juce::File::userHomeDirectory).getFullPathName()
                           + text.substring (1));
    if (! text.startsWithChar ('/'))
        return juce::File::getCurrentWorkingDirectory().getChildFile (text);
    return juce::File (text);
}

juce::String MidiTraceLog::formatLine (double milliseconds, bool outgoing, const juce::MidiMessage& message)
{
    // For example, 1234.5 ms and the sent bytes 90 3C 64 give "1234.50 > 90 3C 64".
    return juce::String (milliseconds, 2) + (outgoing ? " > " : " < ")
           + juce::String::toHexString (message.getRawData(), message.getRawDataSize()).toUpperCase() + "\n";
}

void MidiTraceLog::write (bool outgoing, const juce::MidiMessage& message)
{
    if (path.isEmpty())
        return;

    const juce::ScopedLock sl (lock);
    if (stream == nullptr)
    {
        const auto file = resolvePath (path);
        // FileOutputStream appends to an existing file, so the old trace has to go first.
        file.deleteFile();
        // Kept even when it failed to open, so that a bad path is tried only once.
        stream = std::make_unique<juce::FileOutputStream> (file, 16384);
    }

    if (! stream->openedOk() || stream->getStatus().failed())
        return;

    stream->writeText (formatLine (Scheduler::get().getMillisecondCounter(), outgoing, message), false, false, nullptr);
    stream->flush();
}
