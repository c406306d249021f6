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
    /** Write: the bytes still to be sent. Read: the bytes received so far. */
    juce::Array<juce::uint8> data;
    /** The number written into the next data packet; 0 at the start of every attempt. */
    juce::uint8 packetCounter = 0;
    /** The name exactly as sent in headers; names failures and routes a received file. */
    juce::Array<juce::uint8> fileName;
    /** Cleared when a received data packet's check byte does not match. */
    bool intact = true;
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
};
