/*
 * Checks that sequencer byte layouts account for their blocks exactly: the right length, and no
 * byte left out, claimed twice or outside. The first test turns layouts of differing model types
 * into uniform rows and compares each with a length written by hand. The second feeds the same
 * coverage check small blocks with known faults, so that an empty problem list in the first can be
 * believed.
 */
#include <gtest/gtest.h>

#include "sequencer/SequencerData00.h"
#include "sequencer/SequencerData01.h"
#include "sequencer/SequencerData02.h"
#include "sequencer/SequencerData03.h"
#include "sequencer/SequencerData04.h"
#include "sequencer/SequencerData05.h"
#include "sequencer/SequencerData06.h"
#include "sequencer/SequencerData07.h"
#include "sequencer/SequencerData08.h"
#include "sequencer/SequencerData10.h"
#include "sequencer/SequencerData11.h"
#include "sequencer/SequencerData12.h"

namespace
{
struct BlockCase
{
    // Held as a bare pointer, so the text must outlive the row; a string literal does.
    const char* name;
    int expectedLength;
    int length;
    juce::StringArray problems;
};

// Deducing Model here lets layouts of unrelated types share one array.
template <class Model>
BlockCase blockCase (int expectedLength, const PatternLayout::Block<Model>& block)
{
    return { block.name, expectedLength, block.length, PatternLayout::checkCoverage (block) };
}

// The type-1 image is filled by two tables: the model's fields and its note list.
BlockCase type1Image()
{
    // Both tables add to the same claims, and gaps are sought only after the second; checked
    // alone, each table would miss the bytes the other fills.
    PatternLayout::Claims claims;
    juce::StringArray problems;
    PatternLayout::claim (SequencerData01::imageLayout(), claims, problems);
    PatternLayout::claim (SequencerData01::noteListLayout(), claims, problems);
    problems.addArray (PatternLayout::findGaps ("type 1 image", claims));
    return { "type 1 image", 56, (int) claims.size(), problems };
}
} // namespace

TEST (PatternLayout, EveryBlockHasItsLengthAndEveryByteOneOwner)
{
    // The numbers are typed out rather than read from the layouts, so a layout whose length
    // changes fails until its row is changed too.
    const BlockCase cases[] = {
        blockCase (131, SequencerData00::imageLayout()),
        type1Image(),
        blockCase (326, SequencerData02::imageLayout()),
        blockCase (22, SequencerData03::imageLayout()),
        blockCase (125, SequencerData04::globalLayout()),
        blockCase (116, SequencerData04::songLayout()),
        blockCase (836, SequencerData04::patternLayout()),
        blockCase (128, SequencerData05::globalLayout()),
        blockCase (116, SequencerData05::songLayout()),
        blockCase (884, SequencerData05::patternLayout()),
        blockCase (5, SequencerData06::headerLayout()),
        blockCase (48, SequencerData06::cellLayout()),
        blockCase (132, SequencerData08::globalLayout()),
        blockCase (116, SequencerData08::songLayout()),
        blockCase (883, SequencerData08::patternLayout()),
        blockCase (228, SequencerData07::globalLayout()),
        blockCase (116, SequencerData07::songLayout()),
        blockCase (3216, SequencerData07::patternLayout()),
        blockCase (212, SequencerData10::globalLayout()),
        blockCase (116, SequencerData10::songLayout()),
        blockCase (1662, SequencerData10::patternLayout()),
        blockCase (69, SequencerData11::imageLayout()),
        blockCase (232, SequencerData12::globalLayout()),
        blockCase (138, SequencerData12::songLayout()),
        blockCase (2071, SequencerData12::patternLayout()),
    };
    for (const auto& c : cases)
    {
        // Names the block in a failure, as all rows share the same two expectations.
        SCOPED_TRACE (c.name);
        EXPECT_EQ (c.length, c.expectedLength);
        EXPECT_EQ (c.problems.joinIntoString ("\n"), "");
    }
}

namespace
{
// Only its member pointers are used; the test creates no Toy.
struct Toy
{
    int a = 0, b = 0;
    juce::Array<int> flags;
};
} // namespace

TEST (PatternLayout, CoverageCheckFindsGapsOverlapsAndStrays)
{
    using namespace PatternLayout;
    struct Case
    {
        Block<Toy> block;
        // Compared as a whole list, so an extra message fails as much as a missing one.
        juce::StringArray expected;
    };
    // In "whole", b takes bits 0 to 3 of byte 1, and the 12 flags from bit 4 take its other 4 bits
    // plus the 8 of byte 2. In "overlap", sharing bit 7 alone is enough to report byte 0.
    const Case cases[] = {
        { { "whole", 3, { byteAt (0, &Toy::a), bitsAt (1, 1, &Toy::b, 0, 4), flagsAt (1, 12, &Toy::flags).fromBit (4) } },
          {} },
        { { "gap", 3, { byteAt (0, &Toy::a), byteAt (2, &Toy::b) } }, { "gap: byte 1 has no field" } },
        { { "overlap", 2, { byteAt (0, &Toy::a), bitsAt (0, 1, &Toy::b, 7, 1), byteAt (1, &Toy::b) } },
          { "overlap: byte 0 is written twice" } },
        { { "stray", 1, { byteAt (0, &Toy::a), byteAt (1, &Toy::b) } }, { "stray: byte 1 lies outside the block" } },
    };
    for (const auto& c : cases)
        EXPECT_EQ (checkCoverage (c.block), c.expected) << c.block.name;
}
