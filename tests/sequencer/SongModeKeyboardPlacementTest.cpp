#include <gtest/gtest.h>

#include "sequencer/SongModeKeyboardPlacement.h"

using SongModeKeyboardPlacement::Box;

// The keyboard never covers the cell it edits when the panel has room for it on either side.
TEST (SongModeKeyboardPlacement, AboveWhenItFitsElseBelowElseTheRoomierSide)
{
    struct Case
    {
        int cellY, expectedY;
    };
    // Panel 1920 x 1000, keyboard 1162 x 232, cells 60 high.
    const Case cases[] = {
        { 500, 260 },  // room above: 8 above the cell
        { 240, 0 },    // exactly fits above
        { 100, 168 },  // near the top: below the cell
        { 600, 360 },  // near the bottom: above the cell
        { 939, 699 },  // at the bottom: above
    };
    for (const auto& c : cases)
    {
        const auto box = SongModeKeyboardPlacement::place ({ 300, c.cellY, 60, 60 }, 1162, 232, 1920, 1000);
        SCOPED_TRACE (c.cellY);
        EXPECT_EQ (box.y, c.expectedY);
        EXPECT_EQ (box.x, (1920 - 1162) / 2);
        const bool overlaps = box.y < c.cellY + 60 && c.cellY < box.y + box.height;
        EXPECT_FALSE (overlaps);
    }
}

TEST (SongModeKeyboardPlacement, StaysInsideASmallPanel)
{
    const auto box = SongModeKeyboardPlacement::place ({ 0, 150, 60, 60 }, 1162, 232, 800, 400);
    EXPECT_EQ (box.x, 0);
    EXPECT_GE (box.y, 0);
    EXPECT_LE (box.y + box.height, 400);
}
