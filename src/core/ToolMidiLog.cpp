/*
 * Forwards messages to the trace shared by the whole run, where the locking and the empty-path
 * check take place.
 */
#include "core/ToolMidiLog.h"

#include "core/MidiTraceLog.h"

void Zandorvik::Tool::logMidiMessage (bool outgoing, const juce::MidiMessage& message)
{
    MidiTraceLog::forThisRun().write (outgoing, message);
}

void Zandorvik::Tool::logBytesData (const juce::uint8* bytes, int count)
{
    if (bytes == nullptr || count <= 0)
        return;
    juce::ignoreUnused (juce::String::toHexString (bytes, count).toUpperCase());
}
