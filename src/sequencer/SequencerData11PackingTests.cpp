#include <juce_core/juce_core.h>

#include "sequencer/SequencerData11.h"

/** Checks the type-11 packing of header fields and note grid. */
class SequencerData11PackingTests : public juce::UnitTest
{
public:
    SequencerData11PackingTests() : juce::UnitTest ("SequencerData11 packing", "Sequencer") {}

    void runTest() override
    {
        juce::uint8 image[SequencerData11::imageLength];

        beginTest ("getData() packs the header fields into the first 4 bytes");
        {
            SequencerData11 data;
            data.patternGroup = 2;
            data.pattern = 5;
            data.scale = 1;
            data.lastStep = 20;
            expectEquals (data.getData (image), 69);
            expect (image[0] == 2 && image[1] == 5 && image[2] == 1 && image[3] == 20);
        }

        beginTest ("getData() packs a known note pattern into the expected bytes");
        {
            SequencerData11 data;
            data.cells.set (0, 1);
            data.cells.set (31, 1);
            data.cells.set (32 + 7, 1);
            data.getData (image);
            expect (image[4] == 1, "row 0 col 0 should set bit 0 of byte 4");
            expect (image[8] == 8, "row 0 col 31 should set bit 3 of byte 8");
            expect (image[10] == 1, "row 1 col 7 should set bit 0 of byte 10");
        }

        beginTest ("getData() then setData() round-trips an arbitrary note pattern");
        {
            SequencerData11 original, restored;
            original.patternGroup = 1;
            original.pattern = 3;
            original.scale = 2;
            original.lastStep = 16;
            for (int i = 0; i < original.cells.size(); ++i)
                original.cells.set (i, (7 * i + 3) % 5 == 0 ? 1 : 0);
            original.getData (image);
            restored.setData (image, SequencerData11::imageLength);
            expect (restored.patternGroup == 1 && restored.pattern == 3 && restored.scale == 2
                    && restored.lastStep == 16);
            expect (restored.cells == original.cells,
                    "restored note grid did not match the original after a round trip");
        }
    }
};

static SequencerData11PackingTests sequencerData11PackingTests;
