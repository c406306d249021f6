#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

/** One queued dump-file transfer, copied by value into the core's queue.

    Callers fill operation, kind, size, fileName, data and dataCopy (a write gives both the
    same bytes, a read leaves both empty) and leave the rest as it is.
*/
struct DumpFileTask
{
    /** "get" reads a file from the instrument, "set" writes one; anything else is discarded. */
    juce::String operation;
    /** The caller's label ("Preset", "Sequence", "General"); the core never reads it. */
    juce::String kind;
    /** Write: the size announced in the header. Read: the size field of the instrument's header. */
    int size = 0;
    /** Write: the whole file of this attempt. Read: the bytes received so far. */
    juce::Array<juce::uint8> data;
    /** Write: the bytes of data already sent; the next packet starts there. */
    int sentBytes = 0;
    /** Write: the number written into the next data packet; 0 at the start of every attempt.
        Read: the number the next received packet must carry (on the wire it wraps at 128). */
    juce::uint8 packetCounter = 0;
    /** The name exactly as sent in headers; names failures and routes a received file. */
    juce::Array<juce::uint8> fileName;
    /** Read: cleared when a data packet's check byte does not match, its counter skips or
        repeats, or it comes before the instrument's header or the header comes twice. */
    bool intact = true;
    /** Read: the instrument's header has arrived. */
    bool headerReceived = false;
    /** Write: the whole file, copied back into data when the write is retried. */
    juce::Array<juce::uint8> dataCopy;
    /** Refusals already answered with a retry. */
    int retries = 0;
    /** Write: the EOF has been sent and its acknowledgement is awaited. */
    bool eofSent = false;
    /** The prepared first message (write header or read request). */
    juce::MidiMessage startMessage;
    bool hasStartMessage = false;
    /** The start message has been sent; handshake messages are taken only from then on. */
    bool started = false;

    DumpFileTask() = default;
    DumpFileTask (const DumpFileTask&) = default;
    DumpFileTask (DumpFileTask&&) = default;
    DumpFileTask& operator= (const DumpFileTask&) = default;
    // No move assignment: the framework's MidiMessage one leaks the buffer it overwrites,
    // so assigning from a temporary copies instead.
};
