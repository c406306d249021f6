#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

/** One queued dump-file transfer. */
struct DumpFileTask
{
    /** "get" reads a file from the instrument, "set" writes one. */
    juce::String operation;
    juce::String kind;
    int size = 0;
    juce::MemoryBlock data;
    /** A copy of the data for retries. */
    juce::MemoryBlock dataCopy;
    int packetCounter = 0;
    juce::MemoryBlock fileNameBytes;
    bool intact = true;
    int retryCount = 0;
    bool eofSent = false;
    juce::MidiMessage startMessage;
    bool startMessageValid = false;
    bool started = false;
};
