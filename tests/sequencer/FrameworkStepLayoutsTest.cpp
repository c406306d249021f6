/*
 * Checks the tables that describe a step editor's lanes: how a click changes a value, how notes
 * are named, and how a lane reads and writes the controller's arrays. A layout is looked up by
 * type and builds its lanes for a controller. Each lane then serves as a small accessor with a
 * range, a getter, a setter and a text. No panel or instrument takes part, so a fault found here
 * lies in the lane tables or in the model.
 */
#include <gtest/gtest.h>

#include "sequencer/SequencerController.h"
#include "sequencer/SequencerStepLayouts.h"

namespace
{
using namespace SequencerStepLayouts;
using Kind = Lane::Kind;

TEST (SequencerStepLayouts, AClickStepsEachKindOfLaneWithinItsRange)
{
    // The three functions stay empty because stepped works from the kind and the range alone.
    const Lane toggle { "t", Kind::toggle, 0, 1, {}, {}, {} };
    const Lane number { "n", Kind::number, 0, 7, {}, {}, {} };
    const Lane note { "k", Kind::note, -1, 120, {}, {}, {} };
    // A toggle treats a value other than 0 as on, so 5 becomes 0, and it ignores the direction. A
    // number is held in its range even if it starts outside: 9 - 1 is 8, which becomes 7. A note
    // has -1 for none: one up from there starts at 60, and one down from key 0 returns to it.
    const struct
    {
        const Lane& lane;
        int value, delta, expected;
    } cases[] = {
        { toggle, 0, 1, 1 },   { toggle, 1, 1, 0 },   { toggle, 0, -1, 1 }, { toggle, 5, -1, 0 },
        { number, 3, 1, 4 },   { number, 7, 1, 7 },   { number, 0, -1, 0 }, { number, 9, -1, 7 },
        { note, -1, 1, 60 },   { note, -1, -1, -1 },  { note, 0, -1, -1 },  { note, 120, 1, 120 },
        { note, 64, -1, 63 },
    };
    for (auto& c : cases)
        EXPECT_EQ (stepped (c.lane, c.value, c.delta), c.expected) << c.lane.name << " " << c.value << " " << c.delta;
}

// An octave has twelve notes and the first is numbered -2: 60 is 5 x 12, hence C3, and 127 is 10 x
// 12 + 7, hence G8. Numbers outside 0 to 127 have an empty name.
TEST (SequencerStepLayouts, NoteNamesRunFromCMinusTwoToG8)
{
    EXPECT_EQ (noteName (0), "C-2");
    EXPECT_EQ (noteName (60), "C3");
    EXPECT_EQ (noteName (61), "C#3");
    EXPECT_EQ (noteName (127), "G8");
    EXPECT_EQ (noteName (128), "");
    EXPECT_EQ (noteName (-1), "");
}

TEST (SequencerStepLayouts, EveryLaneReadsAndWritesItsOwnStepsAndNothingPastThem)
{
    for (int type : { 0, 1, 2, 3, 6, 11 })
    {
        Zandorvik::Function function;
        // The type is the one field of the function this test sets before it builds the
        // controller.
        function.type = type;
        SequencerController controller (function);
        const auto* layout = of (type);
        ASSERT_NE (layout, nullptr) << type;
        const auto lanes = layout->lanes (controller);
        if (type >= 3)
        {
            // The drum types have one lane for each drum name.
            EXPECT_EQ (lanes.size(), controller.getDrumNames().size()) << type;
        }
        for (int l = 0; l < lanes.size(); ++l)
        {
            auto& lane = lanes.getReference (l);
            for (int step = 0; step < layout->steps; ++step)
            {
                lane.set (controller, step, lane.maximum);
                ASSERT_EQ (lane.get (controller, step), lane.maximum) << type << " " << lane.name << " " << step;
            }
            // The other lanes kept their values: each lane has cells of its own.
            for (int other = 0; other < l; ++other)
                EXPECT_EQ (lanes[other].get (controller, 0), lanes[other].maximum) << type << " " << lane.name;
            // Steps outside the lane neither read another row's cells nor write them.
            for (int outside : { -1, layout->steps, 4 * layout->steps })
            {
                // An unchecked index would land in a neighbour: step 16 of lane 8 in a 16-step
                // grid is cell 144, the first of lane 9. The write must be dropped, and the read
                // gives the lane's empty value.
                lane.set (controller, outside, 1);
                EXPECT_EQ (lane.get (controller, outside), lane.kind == Kind::note ? -1 : 0) << type << " " << outside;
            }
        }
    }
}

TEST (SequencerStepLayouts, NoteLanesNameTheKeysOfTheirRange)
{
    Zandorvik::Function function;
    SequencerController controller (function);
    const struct
    {
        int type;
        int pitch;
        // Type 1 names its keys an octave above noteName: its key 0 is C-1, not C-2.
        const char* name;
    } cases[] = { { 0, 60, "C3" }, { 0, 0, "C-2" }, { 1, 0, "C-1" }, { 1, 36, "C2" }, { 2, 120, "C8" } };
    for (auto& c : cases)
    {
        const auto lanes = of (c.type)->lanes (controller);
        EXPECT_EQ (lanes[0].text (controller, c.pitch), c.name) << c.type;
        EXPECT_EQ (lanes[0].text (controller, -1), "-") << c.type;
    }
}

TEST (SequencerStepLayouts, OnlyTheNoteAndCompactDrumTypesHaveALayout)
{
    // The range runs past both ends of the known types, so a lookup with an unknown number has to
    // give null as well.
    for (int type = -1; type <= 13; ++type)
        EXPECT_EQ (of (type) != nullptr, type == 0 || type == 1 || type == 2 || type == 3 || type == 6 || type == 11) << type;
    EXPECT_EQ (of (2)->dump, nullptr);
    EXPECT_NE (of (3)->dump, nullptr);
}
} // namespace
