#pragma once

#include <cstring>

#include <juce_audio_basics/juce_audio_basics.h>

#include "devices/Device.h"

/* The builders of the maker's SysEx frames:
   F0 00 3B 6E m0 m1 m2 [device byte] [packet] [sub-packet] payload F7.

   Int arguments are written as their low eight bits. Every byte of the frame between F0
   and F7 must be a 7-bit data byte: a builder whose frame would carry a byte above 7F
   (a caller's error: 8-bit data must be packed first) asserts and returns refusedFrame(),
   so such a byte never reaches the wire. */
namespace Zandorvik::Tool
{
/** F0 and the maker's manufacturer identifier: the first four bytes of every maker frame. */
constexpr juce::uint8 makerHeader[] = { 0xF0, 0x00, 0x3B, 0x6E };
constexpr int makerHeaderSize = (int) sizeof (makerHeader);

inline bool startsWithMakerHeader (const juce::uint8* bytes, int length)
{
    return length >= makerHeaderSize && std::memcmp (bytes, makerHeader, sizeof (makerHeader)) == 0;
}

/** Entry index of the record's model identifier, 0 when the record lacks it. */
int modelByte (const Zandorvik::Device& device, int index);

/** 7F for the models xx 01 21, xx 01 3A and xx 01 3E, else 00. */
juce::uint8 deviceByteFor (int m1, int m2);

/** The empty SysEx F0 F7 that a builder returns instead of a frame it refuses. */
juce::MidiMessage refusedFrame();
bool isRefusedFrame (const juce::MidiMessage& message);

/** F0 00 3B 6E m0 m1 m2 [D when protocol >= 3] packet payload F7 */
juce::MidiMessage buildSysexMessage_PKT (int protocol, int m0, int m1, int m2,
                                         const juce::Array<juce::uint8>& payload, int packet);

/** F0 00 3B 6E m0 m1 m2 [D when protocol >= 3] packet subPacket payload F7 */
juce::MidiMessage buildSysexMessage_SPKT (int protocol, int m0, int m1, int m2,
                                          const juce::Array<juce::uint8>& payload, int packet, int subPacket);

/** F0 00 3B 6E m0 m1 m2 [D when protocol is 3, 4 or 5] packet F7 */
juce::MidiMessage buildSysexMessage_PKTWithNoValue (int protocol, int m0, int m1, int m2, int packet);

/** The read request with two selector bytes:
    F0 00 3B 6E m0 m1 m2 [00 when protocol is 3, 4 or 5] 77 first second F7 */
juce::MidiMessage buildSysexMessage_PKT77 (int protocol, int m0, int m1, int m2, int first, int second);

/** The read request with the first three payload bytes:
    F0 00 3B 6E m0 m1 m2 [D when protocol >= 3] 77 p0 p1 p2 F7.
    Refused (asserted) when the payload holds fewer than three bytes. */
juce::MidiMessage buildSysexMessage_PKT77 (int protocol, int m0, int m1, int m2,
                                           const juce::Array<juce::uint8>& payload);

/** F0 00 3B 6E m0 m1 m2 [D when protocol >= 3] 78 payload F7 */
juce::MidiMessage buildSysexMessage_PKT78 (int protocol, int m0, int m1, int m2,
                                           const juce::Array<juce::uint8>& payload);

/** F0 00 3B 6E m0 m1 m2 payload F7: no device byte and no packet byte. */
juce::MidiMessage buildSysexMessage_NoPKTAndDeviceID (int m0, int m1, int m2,
                                                      const juce::Array<juce::uint8>& payload);

/** The printable 7-bit characters (20 to 7E) of the text, in order, at most maxLength of them:
    a name that can travel inside a SysEx message. */
juce::String printableSysexText (const juce::String& text, int maxLength);
} // namespace Zandorvik::Tool
