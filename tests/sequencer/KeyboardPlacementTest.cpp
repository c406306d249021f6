/*
 * Checks two pieces of geometry without a component: where the on-screen keyboard goes beside a
 * step's cell, and how its keys map to pitches, names and positions. Placement takes the cell, the
 * keyboard's size and the panel, and returns a rectangle. The key functions convert between a key
 * index, a pitch and a point, with -1 for no key.
 */
#include "sequencer/KeyboardPlacement.h"
#include "sequencer/StepPitchKeys.h"

#include <gtest/gtest.h>

TEST (KeyboardPlacement, AboveWhenThereIsRoomElseBelowNeverOverTheCell)
{
    using Area = KeyboardPlacement::Area;
    const Area panel { 0, 0, 1600, 900 };
    constexpr int kw = 1162, kh = 232;
    struct Case
    {
        const char* name;
        Area cell;
        int y;
    };
    // The keyboard keeps 8 from the cell, so it needs 232 + 8 = 240 above it. A cell at 240 just
    // allows that and gives 0. At 239 it goes below, to 239 + 60 + 8 = 307.
    const Case cases[] = {
        { "near the top: below", { 300, 20, 60, 60 }, 88 },
        { "just too high for above: below", { 300, 239, 60, 60 }, 307 },
        { "just room above", { 300, 240, 60, 60 }, 0 },
        { "middle: above", { 300, 500, 60, 60 }, 260 },
        { "near the bottom: above", { 300, 830, 60, 60 }, 590 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto placed = KeyboardPlacement::nextToCell (c.cell, kw, kh, panel);
        EXPECT_EQ (placed, (Area { (1600 - kw) / 2, c.y, kw, kh }));
        EXPECT_TRUE (placed.bottom() <= c.cell.y || placed.y >= c.cell.bottom());
    }
}

TEST (KeyboardPlacement, NoRoomOnEitherSideTakesTheRoomierSideBesideTheCell)
{
    using Area = KeyboardPlacement::Area;
    const Area panel { 0, 0, 1000, 400 };
    // The high cell has 240 below it, so the keyboard fits there from 168 to 400. The low one has
    // 220 above and 120 below: the upper side wins, and the keyboard sticks out at the top rather
    // than cover the cell.
    const Area high { 10, 100, 60, 60 }, low { 10, 220, 60, 60 };
    const auto belowHigh = KeyboardPlacement::nextToCell (high, 1162, 232, panel);
    const auto aboveLow = KeyboardPlacement::nextToCell (low, 1162, 232, panel);
    EXPECT_EQ (belowHigh.y, 168);
    EXPECT_EQ (aboveLow.bottom(), 212);
    EXPECT_EQ (belowHigh.x, 0);  // wider than the panel: at its left edge
}

TEST (StepPitchKeys, FourOctavesAndATopKey)
{
    // Four octaves of 12 and the closing C make 49 keys. The pitch is 36 + key, so pitch 60 is key
    // 24.
    EXPECT_EQ (StepPitchKeys::keyCount, 49);
    EXPECT_EQ (StepPitchKeys::pitchOfKey (0), 36);
    EXPECT_EQ (StepPitchKeys::pitchOfKey (48), 84);
    EXPECT_EQ (StepPitchKeys::keyOfPitch (0), -1);
    EXPECT_EQ (StepPitchKeys::keyOfPitch (85), -1);
    EXPECT_EQ (StepPitchKeys::keyOfPitch (60), 24);
    EXPECT_EQ (StepPitchKeys::nameOf (36), "C1");
    EXPECT_EQ (StepPitchKeys::nameOf (84), "C5");
    EXPECT_FALSE (StepPitchKeys::isBlack (48));
    EXPECT_TRUE (StepPitchKeys::isBlack (1));

    // Black keys on the joints of the upper part, white keys below them and between them.
    for (int key = 0; key < StepPitchKeys::keyCount; ++key)
    {
        // Positions are counted in white keys, of which there are 4 x 7 + 1 = 29, so 29.0 is
        // already past the end. The second coordinate is a share of the height, with black keys
        // answering at 0.3.
        const auto left = StepPitchKeys::leftEdge (key);
        if (StepPitchKeys::isBlack (key))
            EXPECT_EQ (StepPitchKeys::keyAt (left, 0.3f), key);
        else
            EXPECT_EQ (StepPitchKeys::keyAt (left + 0.5f, 0.9f), key);
    }
    EXPECT_EQ (StepPitchKeys::keyAt (0.1f, 0.3f), 0);
    EXPECT_EQ (StepPitchKeys::keyAt (-0.1f, 0.3f), -1);
    EXPECT_EQ (StepPitchKeys::keyAt (29.0f, 0.9f), -1);
    EXPECT_EQ (StepPitchKeys::keyAt (3.0f, 1.5f), -1);
}
