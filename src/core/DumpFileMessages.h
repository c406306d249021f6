#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

/** The message forms of the dump-file handshake: payloads of the maker frames the application
    sends (framed by the caller), the universal EOF, and readers of what the instrument sends.
*/
namespace DumpFileMessages
{
using Bytes = juce::Array<juce::uint8>;

/** Data bytes in one packet. */
constexpr int maxPacketBytes = 128;
/** The largest file whose packet counters (0 to 127) stay 7-bit on the wire. */
constexpr int maxFileBytes = 128 * maxPacketBytes;

/** What a universal non-real-time message says to a running transfer. */
enum class Reply
{
    none,    ///< not a universal non-real-time message of at least 6 bytes
    ack,     ///< sub-ID 7F
    eof,     ///< sub-ID 7B
    refusal  ///< any other sub-ID: NAK 7E, WAIT 7C, ...
};

Reply classifyReply (const juce::uint8* bytes, int length);

/** The size field of a header: each byte of the size masked to 7F (bit 7 of each is dropped,
    which is not a 7-bit split). Both sides write it this way. */
juce::uint32 sizeField (juce::uint32 size);

/** The largest byte count whose size field is this one; 0 when no count has it. */
juce::uint32 largestSizeFor (juce::uint32 field);

/** 7F 74 07 01 7F "BIN ", the size field, the name, the firmware tail. */
Bytes writeHeaderPayload (juce::uint32 size, const Bytes& name, const Bytes& firmwareTail);

/** 7F 74 07 03 7F "BIN ", the name, the firmware tail. */
Bytes readRequestPayload (const Bytes& name, const Bytes& firmwareTail);

/** 7F 74 07 02, counter, count - 1, the bytes, the check byte; count is 1 to 128. */
Bytes dataPacketPayload (juce::uint8 counter, const juce::uint8* bytes, int count);

/** counter XOR (count - 1) XOR every byte. */
juce::uint8 checkByte (juce::uint8 counter, const juce::uint8* bytes, int count);

/** The universal EOF the application sends: F0 7E 00 7B 00 F7. */
juce::MidiMessage endOfFile();

/** The name bytes as text, one character per byte, trimmed of surrounding white space. */
juce::String nameText (const Bytes& name);

/** Blank-padded name bytes: the text cut or padded to the length. */
Bytes paddedName (const juce::String& text, int length = 16);

/** An instrument frame F0 00 3B 6E m0 m1 m2 7F 74 07 t ... of the given model: t, or -1. */
int instrumentFrameType (const juce::uint8* bytes, int length, const juce::uint8 (&model)[3]);

/** The counter of one of the instrument's data packets, or -1 when the frame is too short. */
int dataPacketCounter (const juce::uint8* bytes, int length);

/** Reads one of the instrument's data packets: appends its bytes, false when the check byte
    fails or the frame holds fewer bytes than its length byte promises. */
bool appendDataPacket (const juce::uint8* bytes, int length, Bytes& data);

/** The size field of the instrument's header (little-endian, unmasked); false when too short. */
bool readHeaderSize (const juce::uint8* bytes, int length, int& size);
} // namespace DumpFileMessages
