/*
 * Translates settings blocks between raw bytes and the list of values the settings pages work on.
 * Two models use field tables, walked by decodeFields on reading and by encodeField on writing;
 * the others use command records, plain byte runs or positions stored in the entries themselves.
 * No state is kept here: the caller holds the header and the uninterpreted sections from a decode
 * and hands them back to the encoder, so those bytes survive a round trip. Block decoders expect
 * bytes already unpacked, for which unpackBlockMessage serves two models.
 */
#include "settings/GlobalBlockLayouts.h"

#include "devices/ToolPacking.h"

namespace
{
using Bytes = GlobalBlockLayouts::Bytes;
using Values = GlobalBlockLayouts::Values;

// How a field's bytes relate to its entry. Tables name a coding only where it differs from plain,
// the default in BlockField.
enum class Coding
{
    plain,      ///< unsigned, little-endian
    signedByte, ///< one byte, -128 to 127
    tenths      ///< the block holds the entry x 10
};

/** `size` little-endian bytes at `offset` are value entry `entry`. */
struct BlockField
{
    // Offsets count from the start of the block, header included.
    int offset, size, entry;
    Coding coding = Coding::plain;
};

// These bytes are copied through unread and must match the size of GlobalBlockLayouts::Header.
constexpr int headerSize = 5;

// Bytes 54 to 74 and 76 to 235 are kept as they are; entry 40 has no place in the block.
constexpr BlockField yf35Fields[] = {
    { 5, 1, 0 },   { 6, 1, 1 },   { 7, 2, 2 },   { 9, 2, 3 },   { 11, 2, 4 },  { 13, 2, 5 },  { 15, 2, 6 },
    { 17, 1, 7 },  { 18, 1, 8 },  { 19, 1, 9 },  { 20, 1, 10 }, { 21, 1, 11 }, { 22, 1, 12 }, { 23, 1, 13 },
    { 24, 1, 14 }, { 25, 1, 15 }, { 26, 1, 16 }, { 27, 1, 17 }, { 28, 1, 18 }, { 29, 1, 19 }, { 30, 1, 20 },
    { 31, 2, 21 }, { 33, 2, 22 }, { 35, 2, 23 }, { 37, 2, 24 }, { 39, 1, 25 }, { 40, 1, 26 }, { 41, 1, 27 },
    { 42, 1, 28 }, { 43, 1, 29 }, { 44, 1, 30 }, { 45, 1, 31 }, { 46, 1, 32 }, { 47, 1, 33 }, { 48, 1, 34 },
    { 49, 1, 35 }, { 50, 1, 36 }, { 51, 1, 37 }, { 52, 1, 38 }, { 53, 1, 39 }, { 75, 1, 41 }
};

// The current preset at 5 (entry 0 with the bank of entry 13) is coded apart.
constexpr int kem350PresetOffset = 5;
// The bank also has its own byte, at 20 in the table below. Reading takes entry 13 from that byte;
// writing uses entry 13 for both that byte and the preset number.
constexpr int kem350BankEntry = 13;
constexpr int presetsPerBank = 100;
// The highest bank number, not the count: banks run from 0 to 3.
constexpr int kem350Banks = 3;
// Fields follow each other without a gap from byte 7 to 39 and fill entries 1 to 31, so with the
// header and the preset all 40 bytes are accounted for.
constexpr BlockField kem350Fields[] = {
    { 7, 1, 1 },   { 8, 1, 2 },   { 9, 1, 3 },   { 10, 1, 4 },  { 11, 1, 5 },  { 12, 1, 6 },
    { 13, 2, 7, Coding::tenths },
    { 15, 1, 8 },  { 16, 1, 9 },  { 17, 1, 10 }, { 18, 1, 11 }, { 19, 1, 12 }, { 20, 1, 13 }, { 21, 1, 14 },
    { 22, 2, 15 },
    { 24, 1, 16 }, { 25, 1, 17 }, { 26, 1, 18 }, { 27, 1, 19 }, { 28, 1, 20 }, { 29, 1, 21 }, { 30, 1, 22 },
    { 31, 1, 23 }, { 32, 1, 24 }, { 33, 1, 25 }, { 34, 1, 26 }, { 35, 1, 27 }, { 36, 1, 28 },
    { 37, 1, 29, Coding::signedByte },
    { 38, 1, 30 }, { 39, 1, 31 }
};

// Also the width of the 32-bit number that littleEndian builds.
constexpr int maxKem27FieldBytes = 4;
constexpr int wideVeskarMax = 255;
constexpr int dataByteMax = 127;

// Works down from the highest byte, shifting as it goes: bytes 2C 01 give 1, then 1 x 256 + 44 =
// 300.
juce::uint32 littleEndian (const Bytes& block, int offset, int size)
{
    juce::uint32 value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = (value << 8) | block[offset + i];
    return value;
}

// Writes 300 as 2C 01. Bits beyond `size` bytes are dropped, so callers clamp first. The block
// must already have its full size, because Array::set appends when the index lies past the end.
void putLittleEndian (Bytes& block, int offset, int size, juce::uint32 value)
{
    for (int i = 0; i < size; ++i)
        block.set (offset + i, (juce::uint8) ((value >> (8 * i)) & 0xFF));
}

/** The largest number `size` bytes hold (size 1 to 4). */
juce::int64 largestFor (int size)
{
    // 64-bit, since four bytes reach 4294967295, more than an int holds; one byte gives 255 and
    // two give 65535.
    return ((juce::int64) 1 << (8 * size)) - 1;
}

int decodeField (const Bytes& block, const BlockField& field)
{
    const auto raw = littleEndian (block, field.offset, field.size);
    switch (field.coding)
    {
        // The narrowing to int8 restores the sign: a byte of F6 (246) becomes -10.
        case Coding::signedByte: return (int) (juce::int8) (juce::uint8) raw;
        // Whole division drops the last digit: a stored 1205 reads as 120 and is written back as
        // 1200.
        case Coding::tenths:     return (int) raw / 10;
        case Coding::plain:      break;
    }
    return (int) raw;
}

void encodeField (Bytes& block, const BlockField& field, int entry)
{
    // Widened before the multiplication by 10, so that a large entry cannot overflow.
    juce::int64 stored = entry;
    switch (field.coding)
    {
        case Coding::signedByte: stored = (juce::uint8) (juce::int8) juce::jlimit (-128, 127, entry); break;
        // Clamped after scaling: in two bytes an entry of 7000 would need 70000 and is stored as
        // 65535.
        case Coding::tenths:     stored = juce::jlimit ((juce::int64) 0, largestFor (field.size), (juce::int64) entry * 10); break;
        case Coding::plain:      stored = juce::jlimit ((juce::int64) 0, largestFor (field.size), stored); break;
    }
    putLittleEndian (block, field.offset, field.size, (juce::uint32) stored);
}

// N is deduced from the table, so fields added to a table are read without a change here.
template <size_t N>
void decodeFields (const Bytes& block, const BlockField (&fields)[N], Values& values)
{
    for (auto& field : fields)
        GlobalBlockLayouts::setEntry (values, field.entry, decodeField (block, field));
}

// Reads five bytes unconditionally; both callers check the block size first.
void copyHeader (const Bytes& block, GlobalBlockLayouts::Header& header)
{
    std::copy (block.begin(), block.begin() + headerSize, header.begin());
}

// Zero-fills the block to full size first, so later writes replace bytes instead of appending, and
// bytes nobody writes stay 0.
Bytes blockWithHeader (int size, const GlobalBlockLayouts::Header& header)
{
    Bytes block;
    block.insertMultiple (0, 0, size);
    for (int i = 0; i < headerSize; ++i)
        block.set (i, header[(size_t) i]);
    return block;
}

// Stops at the shorter of the two lengths; what a short section does not reach keeps the zeros
// from blockWithHeader.
void putSection (Bytes& block, int offset, int size, const Bytes& section)
{
    for (int i = 0; i < size && i < section.size(); ++i)
        block.set (offset + i, section[i]);
}

// Decides whether a record takes three bytes or two. Reader and writer both ask here, which keeps
// their record lengths in step.
bool isWideVeskarCommand (int command)
{
    for (auto wide : GlobalBlockLayouts::veskarWideCommands)
        if (command == wide)
            return true;
    return false;
}

/** The command of an entry with a "cmd" text, or -1. */
int veskarCommandOf (const juce::var& entry)
{
    auto* object = entry.getDynamicObject();
    if (object == nullptr || ! object->hasProperty ("cmd"))
        return -1;
    // Read as hexadecimal: "2C" gives 44.
    return object->getProperty ("cmd").toString().getHexValue32();
}

/** Byte s to s + n - 1 of a KEM 27 entry, when it has both and they lie inside the block. */
bool kem27Place (const juce::var& entry, int blockSize, int& start, int& count)
{
    auto* object = entry.getDynamicObject();
    if (object == nullptr || ! object->hasProperty ("byteIdx") || ! object->hasProperty ("numBytes"))
        return false;
    start = object->getProperty ("byteIdx").toString().getIntValue();
    count = object->getProperty ("numBytes").toString().getIntValue();
    // Comparing with blockSize - count avoids adding two numbers that may be huge. In a block of
    // 32 bytes, a two-byte field may start at 30 at the latest.
    return count >= 1 && count <= maxKem27FieldBytes && start >= 0 && start <= blockSize - count;
}

// Asks only whether the entry names a place, not whether it is valid. Entries without one are
// skipped; entries with a bad one are still handled by both KEM 27 functions.
bool hasKem27Place (const juce::var& entry)
{
    auto* object = entry.getDynamicObject();
    return object != nullptr && object->hasProperty ("byteIdx") && object->hasProperty ("numBytes");
}
} // namespace

int GlobalBlockLayouts::entryNumber (const juce::var& entry)
{
    // Goes through text, so a value stored as "12" counts the same as the number 12; an object
    // without "value" counts as 0.
    if (auto* object = entry.getDynamicObject())
        return object->hasProperty ("value") ? object->getProperty ("value").toString().getIntValue() : 0;
    return entry.toString().getIntValue();
}

void GlobalBlockLayouts::setEntry (Values& values, int entry, const juce::var& value)
{
    // Setting entry 5 of a three-element list adds zeros at 3 and 4, then appends the value. An
    // object already at that entry is replaced, not updated.
    while (values.size() < entry)
        values.add (0);
    if (entry < values.size())
        values.set (entry, value);
    else
        values.add (value);
}

Bytes GlobalBlockLayouts::unpackBlockMessage (const juce::uint8* message, int length)
{
    constexpr int blockStart = 11;
    // At least one packed byte must stand between the 11 leading bytes and the final F7.
    if (message == nullptr || length <= blockStart + 1)
        return {};
    // The extra 1 leaves out F7: a message of 60 bytes yields the 48 packed bytes at 11 to 58.
    return Zandorvik::Tool::unpackBulkDumpDataKEM350 (message + blockStart, length - blockStart - 1);
}

//==============================================================================
bool GlobalBlockLayouts::decodeYF35 (const Bytes& block, Values& values, Header& header, Bytes& sectionA, Bytes& sectionB)
{
    // Tested before any output is touched. A longer block is accepted and its surplus ignored.
    if (block.size() < yf35BlockSize)
        return false;
    copyHeader (block, header);
    decodeFields (block, yf35Fields, values);
    // The sections have no entries of their own; they are kept so that encodeYF35 can put them
    // back. Byte 75 between them is entry 41.
    sectionA = Bytes (block.begin() + yf35SectionAOffset, yf35SectionASize);
    sectionB = Bytes (block.begin() + yf35SectionBOffset, yf35SectionBSize);
    return true;
}

Bytes GlobalBlockLayouts::encodeYF35 (const Values& values, const Header& header, const Bytes& sectionA, const Bytes& sectionB)
{
    auto block = blockWithHeader (yf35BlockSize, header);
    for (auto& field : yf35Fields)
        encodeField (block, field, entryNumber (values[field.entry]));
    putSection (block, yf35SectionAOffset, yf35SectionASize, sectionA);
    putSection (block, yf35SectionBOffset, yf35SectionBSize, sectionB);
    return block;
}

int GlobalBlockLayouts::decodeKEM350 (const Bytes& block, Values& values, Header& header)
{
    if (block.size() < kem350BlockSize)
        return -1;
    copyHeader (block, header);
    const int preset = (int) littleEndian (block, kem350PresetOffset, 2);
    int number = preset;
    // Highest bank first, because 213 also reaches 100: it fails at 300, matches bank 2 and leaves
    // number 13. A preset below 100 matches none and stays as it is.
    for (int bank = kem350Banks; bank > 0; --bank)
    {
        if (preset >= bank * presetsPerBank)
        {
            number = preset - bank * presetsPerBank;
            break;
        }
    }
    // Only the number goes into entry 0; the bank entry is filled from its own byte by the table.
    setEntry (values, 0, number);
    decodeFields (block, kem350Fields, values);
    return preset;
}

Bytes GlobalBlockLayouts::encodeKEM350 (const Values& values, const Header& header)
{
    if (values.size() < kem350EntryCount)
        return {};
    auto block = blockWithHeader (kem350BlockSize, header);
    // A one-off plain field. The entry count checked above ensures that kem350PresetOf does not
    // return -1 here.
    encodeField (block, { kem350PresetOffset, 2, 0 }, kem350PresetOf (values));
    for (auto& field : kem350Fields)
        encodeField (block, field, entryNumber (values[field.entry]));
    return block;
}

int GlobalBlockLayouts::kem350PresetOf (const Values& values)
{
    if (values.size() <= kem350BankEntry)
        return -1;
    // Number 13 in bank 2 gives 213, the reverse of the split in decodeKEM350.
    return entryNumber (values[0]) + presetsPerBank * entryNumber (values[kem350BankEntry]);
}

//==============================================================================
void GlobalBlockLayouts::decodeVeskar (const juce::uint8* data, int n, Values& values)
{
    if (data == nullptr)
        return;
    // A command byte at the very end without a value is ignored.
    for (int i = 0; i + 1 < n;)
    {
        const int command = data[i];
        int value = data[i + 1];
        if (isWideVeskarCommand (command))
        {
            // A wide record cut short ends the reading; values already taken over stay.
            if (i + 2 >= n)
                break;
            // The low seven bits come first, then the eighth: 48 01 gives 72 + 128 = 200.
            value = (data[i + 1] & 0x7F) | ((data[i + 2] & 0x01) << 7);
            i += 3;
        }
        else
        {
            i += 2;
        }

        // The search does not stop at a match, as several entries may share one command.
        for (auto& entry : values)
            if (veskarCommandOf (entry) == command)
                entry.getDynamicObject()->setProperty ("value", value);
    }
}

Bytes GlobalBlockLayouts::encodeVeskar (const Values& values)
{
    Bytes records;
    // Commands already sent. When entries share a command, the first in the list supplies the
    // value.
    juce::Array<int> written;
    for (auto& entry : values)
    {
        const int command = veskarCommandOf (entry);
        // A command above 7F could not travel as a SysEx data byte, so its entry is left out.
        if (command < 0 || command > dataByteMax || written.contains (command))
            continue;
        written.add (command);
        records.add ((juce::uint8) command);
        if (isWideVeskarCommand (command))
        {
            const int value = juce::jlimit (0, wideVeskarMax, entryNumber (entry));
            // The split that decodeVeskar undoes: 200 becomes 48 01.
            records.add ((juce::uint8) (value & 0x7F));
            records.add ((juce::uint8) (value >> 7));
        }
        else
        {
            records.add ((juce::uint8) juce::jlimit (0, dataByteMax, entryNumber (entry)));
        }
    }
    return records;
}

bool GlobalBlockLayouts::decodeOrna (const juce::uint8* data, int length, juce::uint8& head, juce::Array<int>& values)
{
    if (data == nullptr || length <= 0)
        return false;
    head = data[0];
    // Stops after 20 values, so the sum that follows a full set does not land in the list. With
    // fewer bytes, the remaining values keep what they had.
    for (int i = 1; i < length && i <= ornaValueCount; ++i)
    {
        if (i - 1 < values.size())
            values.set (i - 1, data[i]);
        else
            values.add (data[i]);
    }
    return true;
}

Bytes GlobalBlockLayouts::encodeOrna (juce::uint8 head, const juce::Array<int>& values)
{
    Bytes payload { (juce::uint8) juce::jmin ((int) head, dataByteMax) };
    // Adds up the values as clamped, without the head: a total of 300 is sent as 300 AND 7F = 44.
    int sum = 0;
    for (int i = 0; i < ornaValueCount; ++i)
    {
        const int value = juce::jlimit (0, dataByteMax, i < values.size() ? values[i] : 0);
        payload.add ((juce::uint8) value);
        sum += value;
    }
    payload.add ((juce::uint8) (sum & 0x7F));
    return payload;
}

//==============================================================================
void GlobalBlockLayouts::decodeGlobalsQVLO (const Bytes& block, Values& values)
{
    // The list's length decides how much is read: it is never extended, and each element becomes a
    // plain int.
    for (int k = 0; k < values.size(); ++k)
        values.set (k, k < block.size() ? (int) block[k] : 0);
}

Bytes GlobalBlockLayouts::encodeGlobalsQVLO (const Values& values)
{
    // Position in the list is position in the file, so reordering the list changes the layout.
    Bytes raw;
    for (auto& entry : values)
        raw.add ((juce::uint8) juce::jlimit (0, 255, entryNumber (entry)));
    return raw;
}

void GlobalBlockLayouts::decodeGlobalsKEM27 (const Bytes& block, Values& values)
{
    for (auto& entry : values)
    {
        if (! hasKem27Place (entry))
            continue;
        int start = 0, count = 0;
        const bool inside = kem27Place (entry, block.size(), start, count);
        // Four bytes with the top bit set come out negative: FF FF FF FF reads as -1, and encoding
        // writes the same four bytes again. A bad place yields 0 instead of leaving an old value.
        entry.getDynamicObject()->setProperty ("value", inside ? (int) littleEndian (block, start, count) : 0);
    }
}

// Works on the caller's block in place, so bytes that no entry covers keep their contents.
void GlobalBlockLayouts::encodeGlobalsKEM27 (Bytes& block, Values& values)
{
    for (auto& entry : values)
    {
        if (! hasKem27Place (entry))
            continue;
        int value = entryNumber (entry);
        int start = 0, count = 0;
        if (kem27Place (entry, block.size(), start, count))
        {
            // Four bytes hold any int as it was read; fewer hold 0 up to their largest number.
            if (count < maxKem27FieldBytes)
                value = (int) juce::jlimit ((juce::int64) 0, largestFor (count), (juce::int64) value);
            putLittleEndian (block, start, count, (juce::uint32) value);
        }
        // The clamped number is stored too: 300 in a one-byte field becomes 255 in both block and
        // entry. With a place outside the block, only the entry is rewritten.
        entry.getDynamicObject()->setProperty ("value", value);
    }
}
