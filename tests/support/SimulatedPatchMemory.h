#pragma once

#include "support/SimulatedDumpFile.h"
#include "support/SimulatedInstrument.h"

/** Teaches a simulated instrument the librarian's side of a QV-Lo family synthesizer or a KEM 27:
    512 slots of patches (and KEM 27 sequences) kept as the files of its dump-file store, read
    and written through the dump-file handshake, the name lists made from the patches on
    request, and the slot swaps (command 50, 14 00 or 20 00) applied to the memory and
    acknowledged with the universal ACK.

        SimulatedPatchMemory memory (synth, files, true);
        memory.fill (7);
        auto before = memory.snapshot();
        ... run a save ...
        EXPECT_EQ (memory.snapshot(), expected);

    A patch's first 16 bytes are its name, as the instrument shows it.
*/
class SimulatedPatchMemory
{
public:
    using Bytes = juce::Array<juce::uint8>;

    struct Slot
    {
        Bytes patch;
        juce::uint32 patchDeclared = 0;
        Bytes sequence;
        juce::uint32 sequenceDeclared = 0;

        bool operator== (const Slot& other) const
        {
            return patch == other.patch && patchDeclared == other.patchDeclared && sequence == other.sequence
                && sequenceDeclared == other.sequenceDeclared;
        }
    };

    SimulatedPatchMemory (SimulatedInstrument& instrument, SimulatedDumpFile& files, bool kem27);

    /** Gives every slot its own name and 7-bit contents of varying length, by seed. */
    void fill (int seed);
    Slot slot (int index) const;
    void setSlot (int index, const Slot& contents);
    std::vector<Slot> snapshot() const;
    static juce::String nameOf (const Slot& slot);

    /** The exchanges a record list of a swap batch stands for, applied to a copy. */
    static void applySwap (std::vector<Slot>& slots, int from, int to);

    /** The swap batch of this number (counted from 1) is refused with a NAK and changes nothing. */
    int refusedSwapBatch = 0;

    int swapBatchesReceived = 0;

private:
    bool receive (const juce::MidiMessage& message, std::vector<juce::MidiMessage>& replies);
    void makeNameList (const juce::String& name);
    static juce::String tagOf (int slot);

    SimulatedInstrument& instrument;
    SimulatedDumpFile& files;
    bool kem27;
};
