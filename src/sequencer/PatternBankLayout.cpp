/*
 * Holds, per sequencer type, the ordered list of records in a bank and the rules for asking for,
 * recognising and writing each. The constructor builds the slots from the geometry; the other
 * methods work from that list and the record form. A slot's position is its identity elsewhere, as
 * slotNamedBy returns it and PatternBankFile reads records in this order, so reordering the slots
 * changes the file format.
 */
#include "sequencer/PatternBankLayout.h"

#include <algorithm>

namespace
{
using Block = SequencerBlocks::Block;
using Form = PatternBankLayout::RecordForm;

void addSlot (std::vector<PatternBankLayout::Slot>& slots, int type, Block block, int first, int second)
{
    slots.push_back ({ block, first, second, SequencerGeometry::recordLength (type, block) });
}
} // namespace

const PatternBankLayout* PatternBankLayout::forType (int type)
{
    // Built once on first use and not changed afterwards, so the pointers returned stay valid
    // while the program runs.
    static const auto layouts = []
    {
        std::vector<PatternBankLayout> all;
        for (auto& geometry : SequencerGeometry::types)
            all.push_back (PatternBankLayout (geometry));
        return all;
    }();

    for (auto& layout : layouts)
        if (layout.type == type)
            return &layout;
    return nullptr;
}

PatternBankLayout::PatternBankLayout (const SequencerGeometry::TypeGeometry& geometry)
    : type (geometry.type), form (geometry.form)
{
    if (form == Form::block)
    {
        // Block types put the global block and song 0 before the patterns, and the other songs
        // follow them. With 8 patterns per bank, bank 1, pattern 2 is therefore at index 2 + 8 + 2
        // = 12.
        addSlot (slots, type, Block::global, -1, -1);
        addSlot (slots, type, Block::song, 0, -1);
    }
    for (int bank = 0; bank < geometry.banks; ++bank)
        for (int pattern = 0; pattern < geometry.patternsPerBank; ++pattern)
            addSlot (slots, type, Block::pattern, bank, pattern);
    for (int song = 1; song < geometry.songs; ++song)
        addSlot (slots, type, Block::song, song, -1);
}

int PatternBankLayout::headLength() const
{
    // A plain record stores a 4-byte length; the others put two 4-byte indices before it.
    return form == Form::plain ? 4 : 12;
}

int PatternBankLayout::replyHeadLength() const
{
    // Indexed by the value of the form, so the entries must keep the order of the RecordForm enum.
    constexpr int heads[] = { 2, 0, 3 };
    return heads[(int) form];
}

SequencerBlocks::Block PatternBankLayout::blockOfReply (const juce::uint8* payload, int length) const
{
    if (form != Form::block)
        return Block::pattern;
    return payload != nullptr && length > 0 ? SequencerBlocks::blockOfReply (type, payload[0]) : Block::none;
}

int PatternBankLayout::slotNamedBy (const juce::uint8* payload, int length) const
{
    // Selectors follow the block code; a plain record's image starts with its group and pattern.
    const int offset = form == Form::block ? 1 : 0;
    const auto block = blockOfReply (payload, length);
    // Both selector bytes must be present before they are read: 3 bytes for a block reply, 2
    // otherwise.
    if (block == Block::none || length < offset + 2)
        return -1;
    const int first = payload[offset], second = payload[offset + 1];
    // A block with a single slot, such as the global one, is matched by its kind alone, whatever
    // its selector bytes hold.
    const auto alike = std::count_if (slots.begin(), slots.end(), [block] (auto& s) { return s.block == block; });

    for (size_t i = 0; i < slots.size(); ++i)
    {
        const auto& slot = slots[i];
        // A song is matched by its number, since its second index is -1 and can equal no byte.
        if (slot.block == block
            && (alike == 1 || (slot.first == first && (block == Block::song || slot.second == second))))
            return (int) i;
    }
    return -1;
}

PatternBankLayout::Bytes PatternBankLayout::requestPayload (const Slot& slot) const
{
    if (form != Form::block)
        return { (juce::uint8) slot.first, (juce::uint8) slot.second };
    // The global block is asked for without selectors, a song by its number alone.
    const int first = slot.block == Block::global ? 0 : slot.first;
    // The unused index of -1 is sent as 0, because cast to a byte it would become 255.
    const int second = slot.block == Block::pattern ? slot.second : 0;
    return { SequencerBlocks::requestCode (type, slot.block), (juce::uint8) first, (juce::uint8) second };
}

PatternBankLayout::Bytes PatternBankLayout::writePayload (const Slot& slot, const juce::uint8* data) const
{
    Bytes payload;
    if (form == Form::plain)
    {
        payload.addArray (data, slot.length);
        // Type 6 answers each group of four cell bytes in the reverse of the order it takes them.
        if (type == 6)
            for (int i = 5; i + 3 < slot.length; i += 4)
                std::reverse (payload.begin() + i, payload.begin() + i + 4);
        return payload;
    }
    // The write carries the same selectors that read the record.
    payload = requestPayload (slot);
    payload.addArray (data, slot.length);
    return payload;
}

int PatternBankLayout::bodySize() const
{
    int size = 0;
    // Counts heads as well as data, the size PatternBankFile::read expects after the file header.
    for (auto& slot : slots)
        size += headLength() + slot.length;
    return size;
}
