#pragma once

#include "sequencer/PatternBankLayout.h"

/** A pattern bank file (.sqs) as read back for a merge: the backup of a device's whole pattern
    memory, one record per device reply in the order of its layout, each kept as the device sent it.

    The file is magic 0x87439102, the device name and firmware version as text fields, then the
    records. read() takes only a complete file whose every record head and length fits the layout
    of the sequencer type and whose data are 7-bit bytes, so a merge never sends a damaged file. */
class PatternBankFile
{
public:
    static constexpr juce::uint32 magicNumber = 0x87439102;
    /** Larger than any complete bank file. */
    static constexpr juce::int64 maxFileBytes = 1 << 20;

    /** Magic, device name and firmware version: the bytes that open every bank file. */
    static juce::MemoryBlock header (const juce::String& deviceName, const juce::String& firmwareVersion);
    /** One record: its head (indices and length, or the length alone) and the data of the reply payload. */
    static juce::MemoryBlock record (const PatternBankLayout& layout, const PatternBankLayout::Slot& slot,
                                     const juce::uint8* payload, int length);

    /** Reads and checks a whole file against the layout; the error tells what is wrong with it. */
    static juce::Result read (const juce::File& file, const PatternBankLayout& layout, PatternBankFile& into);

    /** The data of the slot at this position of the layout. */
    const juce::uint8* dataOf (int slotIndex) const;

    juce::String deviceName, firmwareVersion;
    /** The records, from the first head to the end of the file. */
    juce::MemoryBlock body;

private:
    std::vector<int> dataOffsets;
};
