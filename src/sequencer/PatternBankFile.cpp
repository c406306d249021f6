/*
 * Builds the pieces of a bank file and reads a whole one back. header and record make the bytes
 * for writing; read checks the same fields in the same order, first the total size against the
 * layout, then each record's head and data. It then keeps the records as one block with an offset
 * per slot, which dataOf uses. A change to the format has to be made on both sides.
 */
#include "sequencer/PatternBankFile.h"

#include "sequencer/SequencerFileFields.h"
#include "sequencer/SequencerFileReader.h"

namespace
{
juce::String recordName (const PatternBankLayout::Slot& slot)
{
    using Block = SequencerBlocks::Block;
    if (slot.block == Block::global)
        return "the global block";
    // Indices count from 0 in the slot and from 1 in messages: first 0 is song 1.
    if (slot.block == Block::song)
        return "song " + juce::String (slot.first + 1);
    return "bank " + juce::String (slot.first + 1) + ", pattern " + juce::String (slot.second + 1);
}

bool headMatches (SequencerFileReader& reader, const PatternBankLayout& layout, const PatternBankLayout::Slot& slot)
{
    // The indices start out as the expected ones, so a plain record, which stores just a length,
    // passes their comparison below.
    int first = slot.first, second = slot.second, length = 0;
    if (layout.form != PatternBankLayout::RecordForm::plain && ! (reader.readInt32 (first) && reader.readInt32 (second)))
        return false;
    return reader.readInt32 (length) && first == slot.first && second == slot.second && length == slot.length;
}

bool allSevenBit (const juce::uint8* data, int length)
{
    // A byte of 0x80 or more would be a status byte in a MIDI message, so it cannot travel as
    // data.
    return std::all_of (data, data + length, [] (juce::uint8 b) { return b < 0x80; });
}
} // namespace

juce::MemoryBlock PatternBankFile::header (const juce::String& deviceName, const juce::String& firmwareVersion)
{
    juce::MemoryOutputStream out;
    SequencerFileFields::writeInt32 (out, (juce::int32) magicNumber);
    SequencerFileFields::writeText (out, deviceName);
    SequencerFileFields::writeText (out, firmwareVersion);
    return out.getMemoryBlock();
}

juce::MemoryBlock PatternBankFile::record (const PatternBankLayout& layout, const PatternBankLayout::Slot& slot,
                                           const juce::uint8* payload, int length)
{
    // The reply's own head is dropped, as the record writes its indices itself. The minimum keeps
    // a reply shorter than that head from giving a negative length; its record is then empty.
    const int skip = juce::jmin (layout.replyHeadLength(), length);
    juce::MemoryOutputStream out;
    if (layout.form != PatternBankLayout::RecordForm::plain)
    {
        SequencerFileFields::writeInt32 (out, slot.first);
        SequencerFileFields::writeInt32 (out, slot.second);
    }
    // The stored length counts the data alone, without the record's head, which is what
    // headMatches compares with the slot's length.
    SequencerFileFields::writeInt32 (out, length - skip);
    out.write (payload + skip, (size_t) (length - skip));
    return out.getMemoryBlock();
}

juce::Result PatternBankFile::read (const juce::File& file, const PatternBankLayout& layout, PatternBankFile& into)
{
    juce::MemoryBlock contents;
    if (auto loaded = SequencerFileFields::readWholeFile (file, maxFileBytes, contents); loaded.failed())
        return loaded;

    const auto notABankFile = juce::Result::fail ("The file " + file.getFileName() + " is not a sequencer bank file.");
    SequencerFileReader reader (contents);
    // The magic number does not fit a signed 32-bit value, so it is compared after a cast to
    // unsigned. The texts are read straight into the result, which can therefore be partly changed
    // when read fails.
    int magic = 0;
    if (! reader.readInt32 (magic) || (juce::uint32) magic != magicNumber || ! reader.readText (into.deviceName)
        || ! reader.readText (into.firmwareVersion))
        return notABankFile;

    const auto bodyStart = reader.getPosition();
    // The size test comes first so that a file cut short is reported as incomplete and not as
    // damaged.
    if (reader.remaining() < (size_t) layout.bodySize())
    {
        // Count the whole records the file holds, for the message.
        int whole = 0;
        for (size_t used = 0; whole < (int) layout.slots.size(); ++whole)
        {
            // With 4-byte heads and 100 data bytes a record takes 104 bytes, so 250 remaining
            // bytes hold 2 whole records.
            used += (size_t) (layout.headLength() + layout.slots[(size_t) whole].length);
            if (used > reader.remaining())
                break;
        }
        return juce::Result::fail ("The file " + file.getFileName() + " is incomplete: it holds " + juce::String (whole)
                                   + " of the " + juce::String ((int) layout.slots.size()) + " records of a bank.");
    }
    if (reader.remaining() > (size_t) layout.bodySize())
        return notABankFile;

    // The offsets are appended below, so those of an earlier read into the same object must go
    // first.
    into.dataOffsets.clear();
    for (auto& slot : layout.slots)
    {
        if (! headMatches (reader, layout, slot))
            return juce::Result::fail ("The file " + file.getFileName() + " is damaged: the record of " + recordName (slot)
                                       + " does not belong to this sequencer.");
        // Counted from the first record head, because body is cut there; an offset from the start
        // of the file would be too large by the header.
        into.dataOffsets.push_back ((int) (reader.getPosition() - bodyStart));
        // Stays inside the file: the total size matches the layout, and headMatches has just
        // confirmed this record's length.
        if (! allSevenBit (reader.readBytes (slot.length), slot.length))
            return juce::Result::fail ("The file " + file.getFileName() + " is damaged: the record of " + recordName (slot)
                                       + " holds bytes that cannot be sent.");
    }
    into.body = juce::MemoryBlock (contents.begin() + bodyStart, contents.getSize() - bodyStart);
    return juce::Result::ok();
}

const juce::uint8* PatternBankFile::dataOf (int slotIndex) const
{
    // The pointer leads into body and holds as long as body is not changed. slotIndex is not
    // checked, so it needs a successful read and an index within the layout.
    return static_cast<const juce::uint8*> (body.getData()) + dataOffsets[(size_t) slotIndex];
}
