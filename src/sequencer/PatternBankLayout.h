#pragma once

#include <vector>

#include "sequencer/SequencerGeometry.h"

/** How the pattern memory of one sequencer type is walked on the device and laid out in a
    bank file (.sqs): its records in order, with their indices, lengths and messages. */
class PatternBankLayout
{
public:
    using Bytes = juce::Array<juce::uint8>;

    using RecordForm = SequencerGeometry::RecordForm;

    /** One record: the block it holds (a pattern for the single-block types), its two indices as
        the file stores them and the length of its data. */
    struct Slot
    {
        SequencerBlocks::Block block;
        int first, second;
        int length;
    };

    /** The layout of a type that has a bank file; null for types 2 and 9 and any other value. */
    static const PatternBankLayout* forType (int type);

    /** Bytes of the head in front of each record's data in the file: 12, or 4 for plain records. */
    int headLength() const;
    /** Bytes of the reply payload ahead of the data that a record keeps: 2, 0 or 3. */
    int replyHeadLength() const;
    /** The block a reply payload carries: by its block code, a pattern for the single-block types;
        none when it has no code of a block. */
    SequencerBlocks::Block blockOfReply (const juce::uint8* payload, int length) const;
    /** The slot a reply payload names by its block and selector bytes, or -1 when it names none.
        The global block and a type's only song are named by their block alone. */
    int slotNamedBy (const juce::uint8* payload, int length) const;
    /** The read request (77) payload that asks for the slot. */
    Bytes requestPayload (const Slot& slot) const;
    /** The write (78) payload that puts a record's data back into the device. */
    Bytes writePayload (const Slot& slot, const juce::uint8* data) const;
    /** Bytes of a complete file after its two text fields. */
    int bodySize() const;

    int type;
    RecordForm form;
    /** In file order, which is the order of the dump and the merge. */
    std::vector<Slot> slots;

private:
    explicit PatternBankLayout (const SequencerGeometry::TypeGeometry& geometry);
};
