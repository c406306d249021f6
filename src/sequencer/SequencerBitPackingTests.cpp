/*
 * Runs both directions of the packing on one value, then the size of a short group; the static
 * object at the end registers the test with JUCE's runner.
 */
#include <juce_core/juce_core.h>

#include "sequencer/SequencerController.h"

/** Checks the 24-bit packing of sequencer type 6 against bytes captured from the hardware. */
class SequencerBitPackingTests : public juce::UnitTest
{
public:
    SequencerBitPackingTests() : juce::UnitTest ("SequencerController bit packing", "Sequencer") {}

    void runTest() override
    {
        using Bytes = SequencerController::Bytes;
        Bytes out;

        beginTest ("threeBytesToFourBytes matches a real XT-41 hardware capture");
        // Read lowest byte first, the input is 0x00C038; the expected bytes are its 7-bit groups
        // from the lowest up: 0x38, 0, 3, 0.
        SequencerController::threeBytesToFourBytes (Bytes { 0x38, 0xC0, 0x00 }, out);
        expect (out == Bytes { 0x38, 0x00, 0x03, 0x00 }, "packed bytes did not match the captured write payload");

        beginTest ("fourBytesToThreeBytes matches a real XT-41 hardware capture");
        // Here the groups come highest first: (3 << 14) + 0x38 = 0xC038.
        SequencerController::fourBytesToThreeBytes (Bytes { 0x00, 0x03, 0x00, 0x38 }, out);
        expect (out == Bytes { 0x38, 0xC0, 0x00 }, "decoded bytes did not match the captured read payload");

        beginTest ("threeBytesToFourBytes pads a partial trailing group with zeros");
        SequencerController::threeBytesToFourBytes (Bytes { 0x00, 0x00 }, out);
        expectEquals (out.size(), 4);
    }
};

static SequencerBitPackingTests sequencerBitPackingTests;
