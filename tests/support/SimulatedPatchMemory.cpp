/*
 * Keeps 512 slots as files in a dump-file store and applies swap batches to them. The store is the
 * only copy: slot and snapshot read the files, and setSlot writes them. Name lists are built from
 * the patches when their file is requested, so they follow earlier writes and swaps. Swap messages
 * come in through a handler on the instrument, which works on a snapshot, writes it back and
 * acknowledges.
 */
#include "support/SimulatedPatchMemory.h"

#include "core/DumpFileMessages.h"
#include "devices/ToolPacking.h"

namespace
{
constexpr int slots = 512;
constexpr int nameBytes = 16;

SimulatedPatchMemory::Bytes packed (const SimulatedPatchMemory::Bytes& bytes)
{
    SimulatedPatchMemory::Bytes out;
    // An upper bound of 8 bytes for every 7 begun, cut on the next line to the length actually
    // packed.
    out.resize ((bytes.size() + 6) / 7 * 8);
    out.resize (Zandorvik::Tool::PackSysexData (bytes.begin(), out.begin(), (juce::uint32) bytes.size()));
    return out;
}
} // namespace

SimulatedPatchMemory::SimulatedPatchMemory (SimulatedInstrument& synth, SimulatedDumpFile& store, bool isKem27)
    : instrument (synth), files (store), kem27 (isKem27)
{
    // Both callbacks hold a bare this, so the object must outlive their use by the store and the
    // instrument.
    files.onReadRequested = [this] (const juce::String& name) { makeNameList (name); };
    instrument.addHandler ([this] (const juce::MidiMessage& m, std::vector<juce::MidiMessage>& r) { return receive (m, r); });
}

juce::String SimulatedPatchMemory::tagOf (int slot)
{
    // A bank letter for each 128 slots and a three-digit place in it: slot 300 is "C044", slot 511
    // "D127".
    return juce::String::charToString ((juce::juce_wchar) ('A' + slot / 128)) + juce::String (slot % 128).paddedLeft ('0', 3);
}

void SimulatedPatchMemory::fill (int seed)
{
    // The same seed gives the same memory, provided kem27 is the same too: the sequences draw from
    // the same generator, so they shift the patches that follow.
    juce::Random random (seed);
    for (int i = 0; i < slots; ++i)
    {
        Slot contents;
        const auto name = ("P" + juce::String (seed) + "-" + tagOf (i)).paddedRight (' ', nameBytes);
        for (int c = 0; c < nameBytes; ++c)
            contents.patch.add ((juce::uint8) name[c]);
        // 200 to 899 bytes, so the 16 name bytes always fit; the filler stays within 0 to 127.
        const int patchLength = 200 + random.nextInt (700);
        while (contents.patch.size() < patchLength)
            contents.patch.add ((juce::uint8) random.nextInt (128));
        // The transfer takes a read as whole when its header's size field matches its bytes.
        contents.patchDeclared = DumpFileMessages::sizeField ((juce::uint32) patchLength);
        if (kem27)
        {
            const int sequenceLength = 100 + random.nextInt (2900);
            for (int b = 0; b < sequenceLength; ++b)
                contents.sequence.add ((juce::uint8) random.nextInt (128));
            contents.sequenceDeclared = DumpFileMessages::sizeField ((juce::uint32) sequenceLength);
        }
        setSlot (i, contents);
    }
}

SimulatedPatchMemory::Slot SimulatedPatchMemory::slot (int index) const
{
    // A slot without files comes back empty with declared sizes of 0.
    Slot contents;
    if (auto* patch = files.findFile ("PatchX " + tagOf (index)))
        contents.patch = patch->data, contents.patchDeclared = patch->declaredSize;
    if (auto* sequence = files.findFile ("SeqX " + tagOf (index)))
        contents.sequence = sequence->data, contents.sequenceDeclared = sequence->declaredSize;
    return contents;
}

void SimulatedPatchMemory::setSlot (int index, const Slot& contents)
{
    // Empty contents are stored as well, so a slot that had no file gets an empty one when a swap
    // batch writes all slots back.
    files.putFile ("PatchX " + tagOf (index), contents.patch, contents.patchDeclared);
    if (kem27)
        files.putFile ("SeqX " + tagOf (index), contents.sequence, contents.sequenceDeclared);
}

std::vector<SimulatedPatchMemory::Slot> SimulatedPatchMemory::snapshot() const
{
    std::vector<Slot> all;
    for (int i = 0; i < slots; ++i)
        all.push_back (slot (i));
    return all;
}

juce::String SimulatedPatchMemory::nameOf (const Slot& contents)
{
    juce::String name;
    // Positions past the end of a short patch read as spaces; an empty patch is named with 16 of
    // them.
    for (int c = 0; c < nameBytes; ++c)
        name += juce::String::charToString ((juce::juce_wchar) (c < contents.patch.size() ? contents.patch[c] : ' '));
    return name;
}

void SimulatedPatchMemory::applySwap (std::vector<Slot>& all, int from, int to)
{
    // Patch, sequence and both declared sizes move together. Neither index is checked here, so the
    // caller must keep them inside the vector.
    std::swap (all[(size_t) from], all[(size_t) to]);
}

void SimulatedPatchMemory::makeNameList (const juce::String& name)
{
    Bytes list;
    if (name == "Patch Names" && ! kem27)
    {
        // Eight little-endian words per name, two 7-bit characters each.
        for (int i = 0; i < slots; ++i)
        {
            const auto text = nameOf (slot (i));
            for (int w = 0; w < nameBytes / 2; ++w)
            {
                // The first character takes the upper 7 bits: "P7" is 50 and 37, the word 2837,
                // stored as 37 28.
                const int word = ((text[2 * w] & 0x7F) << 7) | (text[2 * w + 1] & 0x7F);
                list.add ((juce::uint8) (word & 0xFF));
                list.add ((juce::uint8) (word >> 8));
            }
        }
    }
    else if (kem27 && name.length() == 13 && name.startsWith ("Patch Names "))
    {
        // The last letter picks the bank: "Patch Names C" lists slots 256 to 383. A letter outside
        // A to D makes no file.
        const int bank = name.getLastCharacter() - 'A';
        if (bank < 0 || bank > 3)
            return;
        for (int i = bank * 128; i < bank * 128 + 128; ++i)
            for (auto c : nameOf (slot (i)))
                list.add ((juce::uint8) c);
    }
    else
    {
        // Reads of other files come through here too and must leave the store as it is.
        return;
    }
    files.putFile (name, packed (list));
}

bool SimulatedPatchMemory::receive (const juce::MidiMessage& message, std::vector<juce::MidiMessage>& replies)
{
    if (instrument.packetOf (message) != 0x50)
        return false;
    const auto* b = message.getRawData();
    const int size = message.getRawDataSize();
    const int start = (instrument.getDevice().protocol >= 3 ? 8 : 7) + 1;
    if (size < start + 3 || b[start] != (kem27 ? 0x20 : 0x14) || b[start + 1] != 0x00)
        return false;

    // Counted before the refusal check, so the first batch is 1 and a refusedSwapBatch of 0
    // refuses none. A refused batch keeps its number, so sending it again counts as the next one.
    ++swapBatchesReceived;
    if (swapBatchesReceived == refusedSwapBatch)
    {
        const juce::uint8 nak[] = { 0xF0, 0x7E, 0x00, 0x7E, 0x00, 0xF7 };
        replies.push_back (juce::MidiMessage (nak, (int) sizeof (nak)));
        return true;
    }
    auto all = snapshot();
    // Five bytes per record: the two slots, each low byte first, then the count less one. 05 00 00
    // 01 02 swaps 5, 6 and 7 with 128, 129 and 130. Later records see the result of earlier ones.
    for (int r = start + 2; r + 5 < size; r += 5)
    {
        const int from = b[r + 1] * 128 + b[r], to = b[r + 3] * 128 + b[r + 2];
        // Pairs are swapped one at a time, which matters when the ranges overlap: from 0 to 1 with
        // two pairs turns A B C into B A C, then B C A. Pairs reaching past slot 511 are skipped.
        for (int k = 0; k <= b[r + 4]; ++k)
            if (from + k < slots && to + k < slots)
                applySwap (all, from + k, to + k);
    }
    for (int i = 0; i < slots; ++i)
        setSlot (i, all[(size_t) i]);
    const juce::uint8 ack[] = { 0xF0, 0x7E, 0x00, 0x7F, 0x00, 0xF7 };
    replies.push_back (juce::MidiMessage (ack, (int) sizeof (ack)));
    return true;
}
