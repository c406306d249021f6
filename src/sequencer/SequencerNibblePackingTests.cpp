/*
 * Checks that splitting bytes into nibbles and joining them again gives the expected order and
 * loses nothing.
 */
#include <juce_core/juce_core.h>

#include "sequencer/SequencerController.h"

/** Checks the nibble packing of sequencer types 0, 1 and 3. */
class SequencerNibblePackingTests : public juce::UnitTest
{
public:
    SequencerNibblePackingTests() : juce::UnitTest ("SequencerController nibble packing", "Sequencer") {}

    void runTest() override
    {
        using Bytes = SequencerController::Bytes;
        // Shared by the first two tests: the split leaves six bytes here and the join must then
        // give exactly three, so each call has to replace the old content, not append to it.
        Bytes out;

        beginTest ("oneByteToTwoBytes splits each byte into high/low nibbles");
        SequencerController::oneByteToTwoBytes (Bytes { 0xAB, 0x07, 0xF0 }, out);
        expect (out == Bytes { 0x0A, 0x0B, 0x00, 0x07, 0x0F, 0x00 }, "nibble split did not match the expected high/low order");

        beginTest ("twoBytesToOneByte recombines high/low nibbles");
        SequencerController::twoBytesToOneByte (Bytes { 0x0A, 0x0B, 0x00, 0x07, 0x0F, 0x00 }, out);
        expect (out == Bytes { 0xAB, 0x07, 0xF0 }, "nibble recombine did not match the expected bytes");

        beginTest ("oneByteToTwoBytes then twoBytesToOneByte round-trips arbitrary bytes");
        // With all 256 byte values, each pair of high and low nibble is covered once; two output
        // bytes per input give the 512 below.
        Bytes all;
        for (int i = 0; i < 256; ++i)
            all.add ((juce::uint8) i);
        Bytes split, joined;
        SequencerController::oneByteToTwoBytes (all, split);
        expectEquals (split.size(), 512);
        SequencerController::twoBytesToOneByte (split, joined);
        expect (joined == all, "round trip through the nibble packing changed the data");
    }
};

// Constructing the object enters it in JUCE's list of unit tests, where a runner finds it.
static SequencerNibblePackingTests sequencerNibblePackingTests;
