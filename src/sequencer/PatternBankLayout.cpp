#include "sequencer/PatternBankLayout.h"

namespace
{
using Block = SequencerBlocks::Block;
using Form = PatternBankLayout::RecordForm;

struct BankGeometry
{
    int type;
    Form form;
    int banks, patternsPerBank;
    /** Data bytes of one record of the single-block types; the blocks' lengths follow from their images. */
    int recordLength;
    /** Song records: song 0 ahead of the patterns; type 12 keeps its further songs behind them. */
    int songs;
};

constexpr BankGeometry geometries[] = {
    { 0, Form::selector, 8, 8, 262, 0 }, { 1, Form::selector, 4, 16, 112, 0 }, { 3, Form::selector, 2, 16, 44, 0 },
    { 6, Form::plain, 5, 16, 69, 0 },    { 11, Form::plain, 2, 16, 69, 0 },    { 4, Form::block, 16, 16, 0, 1 },
    { 5, Form::block, 16, 16, 0, 1 },    { 8, Form::block, 16, 16, 0, 1 },     { 7, Form::block, 8, 16, 0, 1 },
    { 10, Form::block, 8, 24, 0, 1 },    { 12, Form::block, 8, 16, 0, 8 },
};

int blockRecordLength (int type, Block block)
{
    return SequencerBlocks::packedLength (SequencerBlocks::imageLength (type, block));
}
} // namespace

const PatternBankLayout* PatternBankLayout::forType (int type)
{
    static const auto layouts = []
    {
        std::vector<PatternBankLayout> all;
        for (auto& g : geometries)
            all.push_back (PatternBankLayout (g.type, g.form, g.banks, g.patternsPerBank));
        return all;
    }();

    for (auto& layout : layouts)
        if (layout.type == type)
            return &layout;
    return nullptr;
}

PatternBankLayout::PatternBankLayout (int t, RecordForm f, int banks, int patternsPerBank) : type (t), form (f)
{
    const auto& g = *std::find_if (std::begin (geometries), std::end (geometries), [t] (auto& x) { return x.type == t; });
    if (f == Form::block)
    {
        slots.push_back ({ Block::global, -1, -1, blockRecordLength (t, Block::global) });
        slots.push_back ({ Block::song, 0, -1, blockRecordLength (t, Block::song) });
    }
    const int patternLength = f == Form::block ? blockRecordLength (t, Block::pattern) : g.recordLength;
    for (int bank = 0; bank < banks; ++bank)
        for (int pattern = 0; pattern < patternsPerBank; ++pattern)
            slots.push_back ({ Block::pattern, bank, pattern, patternLength });
    for (int song = 1; song < g.songs; ++song)
        slots.push_back ({ Block::song, song, -1, blockRecordLength (t, Block::song) });
}

int PatternBankLayout::headLength() const
{
    return form == Form::plain ? 4 : 12;
}

int PatternBankLayout::replyHeadLength() const
{
    constexpr int heads[] = { 2, 0, 3 };
    return heads[(int) form];
}

PatternBankLayout::Bytes PatternBankLayout::requestPayload (const Slot& slot) const
{
    if (form != Form::block)
        return { (juce::uint8) slot.first, (juce::uint8) slot.second };
    // The global block is asked for without selectors, a song by its number alone.
    const int first = slot.block == Block::global ? 0 : slot.first;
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
    for (auto& slot : slots)
        size += headLength() + slot.length;
    return size;
}
