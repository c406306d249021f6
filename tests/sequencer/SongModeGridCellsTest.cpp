/*
 * Clicks cells of the song-mode grid and checks what reaches the sequencer models, down to the
 * packed pattern bytes. Each Grid fixture builds a controller and the cells object for one type;
 * toggle turns a row (from 0) and column (from 1) into an index into the model's step arrays and
 * writes state and level there. The tests read back through getFields, which points into the same
 * model data, or through the controller. Row lengths decide which columns accept clicks, so
 * pattern length or polymeter has to be set before clicking far to the right.
 */
#include "sequencer/SequencerController.h"
#include "sequencer/SongModeGridCells.h"

#include <gtest/gtest.h>

namespace
{
using Shade = SongModeGridTraits::Shade;

struct Grid
{
    explicit Grid (int type) : function (makeFunction (type)), controller (function), cells (controller, type) {}

    // Static because it runs in the constructor's initialiser list, before any member of Grid
    // exists.
    static Zandorvik::Function makeFunction (int type)
    {
        Zandorvik::Function f;
        f.type = type;
        return f;
    }

    /** Polymeter on through the pattern copy, with these row lengths. */
    void polymeter (std::initializer_list<int> lengths)
    {
        // The fields are pointers into the model, so these writes change the controller's data
        // directly. Scope 2 puts the pattern copy in force, which is why the enable flag goes into
        // polymeterPattern.
        auto& f = cells.getFields();
        *f.polymeterScope = 2;
        *f.polymeterPattern = 1;
        // Replaces the whole list, so rows beyond the given lengths have no entry at all. Several
        // tests rely on that.
        f.lengths->clearQuick();
        for (auto length : lengths)
            f.lengths->add ((juce::uint8) length);
    }

    int state (int index) const { return SongModeGridCells::valueAt (cells.getFields().states, index); }
    // Types 5, 8 and 12 are expected to read 0 here even after a click; for them only the state
    // changes.
    int level (int index) const { return SongModeGridCells::valueAt (cells.getFields().levels, index); }

    // Members are initialised in this order, and each is built from the one before it, so the
    // order must stay.
    Zandorvik::Function function;
    SequencerController controller;
    SongModeGridCells cells;
};
} // namespace

// Type 4 shows its accent row (the model's last row) on top, the drums below it in model order.
TEST (SongModeGridCells, Type4KeepsItsAccentRowLastInTheModel)
{
    Grid grid (4);
    // An index is model row * 64 + column - 1. Shown row 0 maps to model row 11 and the others
    // move up by one: row 2, column 5 gives 1 * 64 + 4 = 68.
    for (auto [row, column, index] : { std::tuple { 0, 1, 11 * 64 }, { 1, 1, 0 }, { 2, 5, 68 }, { 11, 64, 10 * 64 + 63 } })
    {
        SCOPED_TRACE (row);
        EXPECT_EQ (grid.cells.cellIndex (row, column), index);
    }
    grid.cells.toggle (0, 3);
    EXPECT_EQ (grid.state (11 * 64 + 2), 1);
    // The same cell read from the controller's own data, which proves that the click did not land
    // in a copy.
    EXPECT_EQ (grid.controller.sequencerData04.cells[11 * 64 + 2], 1);

    // With polymeter the drum rows play their own lengths and the accent row the longest.
    grid.polymeter ({ 8, 12, 4 });
    // Row 1 takes the first length and row 3 the third, because the accent row on top has no
    // length of its own; it gets the largest, 12.
    EXPECT_EQ (grid.cells.rowLength (1), 8);
    EXPECT_EQ (grid.cells.rowLength (3), 4);
    EXPECT_EQ (grid.cells.rowLength (0), 12);
}

TEST (SongModeGridCells, GridsOfTheSongModeTypesOnly)
{
    // Includes types without a grid: building the cells object for them must work and leave it
    // invalid.
    for (int type = 0; type <= 13; ++type)
    {
        Grid grid (type);
        const bool expected = type == 4 || type == 5 || type == 7 || type == 8 || type == 10 || type == 12;
        EXPECT_EQ (grid.cells.isValid(), expected) << type;
        if (expected)
        {
            EXPECT_EQ (grid.cells.getTraits().type, type);
        }
    }
}

TEST (SongModeGridCells, ClickWritesTheValuesOfItsRow)
{
    struct Case
    {
        int type, row, column, index, state, level;
    };
    // Type 10 puts two rows on some tracks: rows 2 and 3 both reach 2 * 64 + 4 = 132 and differ
    // only in the value written, 2 or 3. Its row 11 is therefore on track 7, and 7 * 64 + 63 =
    // 511. In type 7 the first click writes the lowest level the row has.
    const Case cases[] = {
        { 8, 3, 5, 196, 1, 0 },   // "TRIG3"
        { 5, 1, 2, 65, 1, 0 },    // "BASS DRUM"
        { 10, 3, 5, 132, 3, 3 },  // "OPEN HI-HAT" on the hi-hat track
        { 10, 2, 5, 132, 2, 2 },  // "CLOSED HI-HAT", same cell
        { 10, 11, 64, 511, 3, 3 }, // "CLAPS", last cell
        { 10, 1, 1, 64, 3, 3 },
        { 7, 0, 1, 0, 2, 2 },     // "BASS": two levels
        { 7, 1, 3, 66, 1, 1 },    // "SNARE": three levels
        { 7, 2, 1, 128, 3, 3 },   // "SIDESTICK": a single level
        { 7, 15, 64, 1023, 3, 3 },
        { 12, 0, 1, 0, 3, 0 },
        { 12, 9, 64, 639, 3, 0 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.type) + " row " + juce::String (c.row) + " column " + juce::String (c.column));
        Grid grid (c.type);
        // Column 64 takes clicks only when the pattern is that long. Setting all the models is
        // simpler than choosing by type; only the one for c.type matters.
        grid.controller.sequencerData10.patternLength = 64;
        grid.controller.sequencerData07.patternLength = 64;
        grid.controller.sequencerData12.patternLength = 64;
        grid.controller.sequencerData08.patternLength = 64;
        grid.controller.sequencerData05.patternLength = 64;
        ASSERT_EQ (grid.cells.cellIndex (c.row, c.column), c.index);
        ASSERT_TRUE (grid.cells.toggle (c.row, c.column));
        EXPECT_EQ (grid.state (c.index), c.state);
        EXPECT_EQ (grid.level (c.index), c.level);
        EXPECT_TRUE (grid.cells.isOn (c.row, c.column));
        // A second click on a lit cell must clear the level along with the state, or the old level
        // would stay behind in the model.
        ASSERT_TRUE (grid.cells.toggle (c.row, c.column));
        EXPECT_EQ (grid.state (c.index), 0);
        EXPECT_EQ (grid.level (c.index), 0);
        EXPECT_FALSE (grid.cells.isOn (c.row, c.column));
    }
}

TEST (SongModeGridCells, SharedTracksTellTheirRowsApartByValue)
{
    Grid grid (10);
    ASSERT_TRUE (grid.cells.toggle (3, 5));
    EXPECT_TRUE (grid.cells.isOn (3, 5));
    EXPECT_FALSE (grid.cells.isOn (2, 5));

    // Row 2 counts as off while the cell holds row 3's value, so this click overwrites 3 with 2
    // instead of clearing the cell.
    ASSERT_TRUE (grid.cells.toggle (2, 5));
    EXPECT_EQ (grid.state (132), 2);
    EXPECT_TRUE (grid.cells.isOn (2, 5));
    EXPECT_FALSE (grid.cells.isOn (3, 5));
    EXPECT_EQ (grid.cells.onShade (2, 5), Shade::theme600);

    // A recalled level 1 belongs to the first row of the pair; a track of its own shows 1 to 3.
    grid.controller.sequencerData10.stepOn.set (132, 1);
    grid.controller.sequencerData10.stepLevel.set (132, 1);
    EXPECT_TRUE (grid.cells.isOn (2, 5));
    EXPECT_EQ (grid.cells.onShade (2, 5), Shade::theme400);
    grid.controller.sequencerData10.stepOn.set (0, 1);
    EXPECT_TRUE (grid.cells.isOn (0, 1));
}

TEST (SongModeGridCells, OnColoursFollowLevelsClassesAndAccents)
{
    struct Case
    {
        int type, row, level, accent;
        Shade shade;
    };
    // The shade follows the level's place among those its row offers, not the number itself: level
    // 3 is theme800 on type 7's row 1, theme600 on row 0 and theme400 on row 2, which has a single
    // level. In type 10 a level of 0 gives no shade even with the state set.
    const Case cases[] = {
        { 7, 0, 2, 0, Shade::theme400 },  { 7, 0, 3, 0, Shade::theme600 },  { 7, 1, 1, 0, Shade::theme400 },
        { 7, 1, 2, 0, Shade::theme600 },  { 7, 1, 3, 0, Shade::theme800 },  { 7, 2, 3, 0, Shade::theme400 },
        { 10, 0, 3, 0, Shade::theme800 }, { 10, 0, 1, 0, Shade::theme400 }, { 10, 0, 0, 0, Shade::none },
        { 12, 0, 0, 1, Shade::theme800 }, { 12, 0, 0, 0, Shade::theme600 }, { 8, 1, 0, 0, Shade::theme600 },
        { 5, 1, 0, 0, Shade::theme600 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.type) + " row " + juce::String (c.row) + " level " + juce::String (c.level));
        Grid grid (c.type);
        const auto index = grid.cells.cellIndex (c.row, 1);
        // Written straight into the arrays, since a click could not produce every level and accent
        // in the table.
        grid.cells.getFields().states->set (index, 1);
        grid.cells.write (grid.cells.getFields().levels, index, c.level);
        grid.cells.write (grid.cells.getFields().accents, index, c.accent);
        EXPECT_EQ (grid.cells.onShade (c.row, 1), c.shade);
        // Level and accent keep their values here, so the state alone must be enough to turn the
        // colour off.
        grid.cells.getFields().states->set (index, 0);
        EXPECT_EQ (grid.cells.onShade (c.row, 1), Shade::none);
    }
}

TEST (SongModeGridCells, StoredCellBytesCarryTheClickedLevel)
{
    // Type 7: the pattern block takes the state's bit 0 into the level bits, so a level-2 click
    // must store 2, not 3.
    Grid grid7 (7);
    grid7.cells.toggle (0, 1);  // "BASS", level 2
    grid7.cells.toggle (1, 1);  // "SNARE", level 1
    grid7.cells.toggle (2, 1);  // "SIDESTICK", level 3
    // Zero-filled, so bits found below were put there by getPatternData.
    juce::HeapBlock<juce::uint8> block7 (SequencerData07::patternDataLength, true);
    grid7.controller.sequencerData07.getPatternData (block7);
    // Steps start at byte 18 with 64 bytes per row, and the low two bits hold the level. A state
    // of 3 would set bit 0 and turn level 2 (binary 10) into 3.
    EXPECT_EQ (block7[18 + 0] & 3, 2);
    EXPECT_EQ (block7[18 + 64] & 3, 1);
    EXPECT_EQ (block7[18 + 128] & 3, 3);

    // Type 12: a clicked 3 is the state bit alone, not the voice bit.
    Grid grid12 (12);
    grid12.cells.toggle (0, 1);
    juce::HeapBlock<juce::uint8> block12 (SequencerData12::patternDataLength, true);
    grid12.controller.sequencerData12.getPatternData (block12);
    EXPECT_EQ (block12[20], 1);

    // Type 10 sends the level, which the click writes with the state.
    Grid grid10 (10);
    grid10.cells.toggle (6, 2);  // "RIDE"
    juce::HeapBlock<juce::uint8> block10 (SequencerData10::patternDataLength, true);
    grid10.controller.sequencerData10.getPatternData (block10);
    // 320 is 5 * 64, so this is column 2 of track 5, the one that row 6 plays.
    EXPECT_EQ (block10[18 + 320 + 1] & 3, 2);
}

TEST (SongModeGridCells, RowLengthsAndColumnCounts)
{
    Grid grid8 (8);
    grid8.controller.sequencerData08.patternLength = 16;
    EXPECT_EQ (grid8.cells.columnCount (64), 16);
    EXPECT_EQ (grid8.cells.rowLength (3), 16);
    EXPECT_FALSE (grid8.cells.isVisible (3, 17));

    // Row 1 takes the first length, as "ACCENT" has none of its own. The column count becomes the
    // longest length, 16; the 64 passed in is only a fallback.
    grid8.polymeter ({ 8, 12, 16, 4, 4, 4, 4, 4, 4, 4, 4 });
    EXPECT_EQ (grid8.cells.columnCount (64), 16);
    EXPECT_EQ (grid8.cells.rowLength (0), 16);  // "ACCENT" plays the longest row
    EXPECT_EQ (grid8.cells.rowLength (1), 8);
    EXPECT_EQ (grid8.cells.rowLength (2), 12);
    EXPECT_EQ (grid8.cells.rowLength (3), 16);
    EXPECT_EQ (grid8.cells.rowLength (10), 4);

    // With no lengths there is no longest row, so the column count falls back to the argument, 23.
    // A list of zeros, tried next, does the same.
    grid8.polymeter ({});
    EXPECT_EQ (grid8.cells.columnCount (23), 23);
    EXPECT_EQ (grid8.cells.rowLength (0), 0);
    EXPECT_EQ (grid8.cells.rowLength (4), 0);

    grid8.polymeter ({ 0, 0 });
    EXPECT_EQ (grid8.cells.columnCount (23), 23);

    // An unknown scope counts as polymeter off.
    *grid8.cells.getFields().polymeterScope = 3;
    // The row returns to the pattern length of 16 although the list still holds only zeros.
    EXPECT_EQ (grid8.cells.rowLength (4), 16);

    Grid grid10 (10);
    grid10.controller.sequencerData10.patternLength = 16;
    // One length per track, not per row: rows 2 and 3 both read the third entry, rows 10 and 11
    // both read the last.
    grid10.polymeter ({ 24, 16, 8, 16, 16, 16, 16, 0 });
    EXPECT_EQ (grid10.cells.columnCount (64), 16);  // the pattern length, not the longest track
    EXPECT_EQ (grid10.cells.rowLength (2), 8);
    EXPECT_EQ (grid10.cells.rowLength (3), 8);  // both rows of the shared track
    EXPECT_EQ (grid10.cells.rowLength (10), 0);
    EXPECT_EQ (grid10.cells.rowLength (11), 0);

    Grid grid7 (7);
    // A pattern length of 0 counts as the full 64 columns, whereas 70 is out of range and gives
    // the fallback of 16.
    grid7.controller.sequencerData07.patternLength = 0;
    EXPECT_EQ (grid7.cells.columnCount (16), 64);
    grid7.controller.sequencerData07.patternLength = 70;
    EXPECT_EQ (grid7.cells.columnCount (16), 16);
    grid7.polymeter ({ 10 });
    EXPECT_EQ (grid7.cells.rowLength (0), 10);
    // Only the first row has an entry; a missing one gives length 0, not the pattern length.
    EXPECT_EQ (grid7.cells.rowLength (1), 0);
}

TEST (SongModeGridCells, StepsPastTheRowLengthTakeNoClicks)
{
    for (int type : { 4, 5, 7, 8, 10, 12 })
    {
        SCOPED_TRACE (type);
        Grid grid (type);
        // Sixteen entries are enough for type 7, whose rows run up to 15, so no row is short
        // merely because its entry is missing.
        grid.polymeter ({ 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8 });
        const auto index = grid.cells.cellIndex (1, 12);
        EXPECT_FALSE (grid.cells.isVisible (1, 12));
        EXPECT_FALSE (grid.cells.toggle (1, 12));
        EXPECT_EQ (grid.state (index), 0);
        // Column 8 is the last one that plays with a length of 8, so the limit is inclusive.
        EXPECT_TRUE (grid.cells.toggle (1, 8));
    }
}

TEST (SongModeGridCells, OutOfRangeCellsAreNeitherReadNorWritten)
{
    Grid grid (10);
    // Type 10 has rows 0 to 11 and columns 1 to 64; each of these is just outside.
    EXPECT_EQ (grid.cells.cellIndex (12, 1), -1);
    EXPECT_EQ (grid.cells.cellIndex (0, 0), -1);
    EXPECT_EQ (grid.cells.cellIndex (0, 65), -1);
    EXPECT_FALSE (grid.cells.toggle (-1, 1));

    // Arrays shorter than the grid: the cells past them count as off and take no writes.
    grid.controller.sequencerData10.stepOn.resize (100);
    grid.controller.sequencerData10.stepLevel.resize (100);
    EXPECT_FALSE (grid.cells.isOn (3, 5));
    EXPECT_FALSE (grid.cells.toggle (3, 5));
    // A refused click must not grow the array, unlike the list edits in SongModeEdits, which fill
    // up with zeros.
    EXPECT_EQ (grid.controller.sequencerData10.stepOn.size(), 100);
    EXPECT_EQ (grid.cells.pitchAt (-1), 0);
    // 8 tracks of 64 steps end at index 511, so 512 is the first one refused. Pitches have their
    // own array, which the resize above did not shorten.
    EXPECT_FALSE (grid.cells.setPitchAt (512, 40));
    EXPECT_TRUE (grid.cells.setPitchAt (511, 40));
    EXPECT_EQ (grid.controller.sequencerData10.stepPitch[511], 40);
}
