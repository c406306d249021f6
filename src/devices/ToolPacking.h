#pragma once

#include <juce_core/juce_core.h>

/* The carrier codecs move 7 bytes in 8 through SysEx: a carrier byte whose bit k holds bit 7
   of byte k, then the seven bytes with bit 7 cleared. The controllers' PackSysexData and
   UnpackSysexData forward to the buffer forms here. */
namespace Zandorvik::Tool
{
/** 7-in-8 packing, the last group padded with zeros: returns ceil(length / 7) * 8; out must have
    room for that. At most 8191 groups (57337 bytes) are packed, so that the count stays exact in 16 bits. */
juce::uint16 PackSysexData (const juce::uint8* in, juce::uint8* out, juce::uint32 length);

/** 7-in-8 unpacking: each whole group of 8 bytes gives 7 (data bytes masked to 7 bits), a partial
    last group is dropped. Returns (length / 8) * 7; out must have room for that. At most 9362 groups
    (65534 bytes) are decoded, so that the count stays exact in 16 bits. */
juce::uint16 UnpackSysexData (const juce::uint8* in, juce::uint8* out, juce::uint32 length);

/** Unpacks the KEM 350 and YF-35 blocks. A last group of t bytes (t from 2 to 7) gives t - 1 bytes,
    a carrier alone gives nothing; data bytes are taken as they are, not masked. */
juce::Array<juce::uint8> unpackBulkDumpDataKEM350 (const juce::uint8* in, int length);

/** Packs without padding: the last group is its carrier and the remaining bytes. */
juce::Array<juce::uint8> packBulkDumpDataKEM350 (const juce::uint8* in, int length);

/** Writes the carrier and the count (at most 7) bytes of one group; returns count + 1. */
int packCarrierGroup (const juce::uint8* in, int count, juce::uint8* out);

/** Decodes count (at most 7) data bytes after their carrier; each data byte is ANDed with dataMask
    before its carrier bit is added. */
void unpackCarrierGroup (juce::uint8 carrier, const juce::uint8* data, int count,
                         juce::uint8 dataMask, juce::uint8* out);
} // namespace Zandorvik::Tool
