/*
 * Puts the grid of one song-mode type on a bare host component, with a connected model behind it,
 * and checks layout, painting, clicks, row lengths, hover, scrolling and the click fade. Data goes
 * both ways: a test changes the model and sends its change message synchronously, so that the
 * cells can be read on the next line, or it calls a cell's mouse handler and looks into the model.
 * Rows count from 0 and columns from 1, so the first cell is cellAt (0, 1) and has cell index 0.
 * What the grid leaves for later runs in rig.settle(), and the fade moves on with rig.advance().
 */
#include "app/MouseEvents.h"
#include "sequencer/SequencerDrumRoll.h"
#include "sequencer/SequencerFixture.h"
#include "sequencer/SequencerGridTypes.h"
#include "sequencer/SequencerGrids.h"
#include "sequencer/SequencerTableHeader.h"
#include "widgets/ThemeColours.h"

namespace
{
// The loops over this list do not ask SongModeGridTraits, so a type that gains a grid has to be
// added here by hand; OneGridPerSongModeType finds it by itself.
constexpr int gridTypes[] = { 4, 5, 7, 8, 10, 12 };

// Builds the event by hand with the right button as its only modifier. The component is both the
// target and the origin of the event, and the press position equals the current one, so it reads
// as a single click without a drag.
juce::MouseEvent rightClickAt (juce::Component& component)
{
    const auto now = juce::Time::getCurrentTime();
    const juce::Point<float> at (5.0f, 5.0f);
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), at,
                             juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier),
                             juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                             juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
                             juce::MouseInputSource::defaultTiltY, &component, &component, now, at, now, 1, false);
}

// Renders the cell into an image through its own paint code, so the host needs no window. The
// middle pixel stays clear of lines drawn along the edges.
juce::Colour centreColourOf (juce::Component& cell)
{
    const auto image = cell.createComponentSnapshot (cell.getLocalBounds(), false);
    return image.getPixelAt (image.getWidth() / 2, image.getHeight() / 2);
}
} // namespace

class SequencerGridsTest : public SequencerFixture
{
protected:
    /** The grid of the type on a host component, as a panel shows it. */
    SequencerMainContentGrid& show (int type, int cellSize = 40)
    {
        // The grid of the last type must go before the controller it works on.
        grid.reset();
        connectType (type);
        grid = SequencerGrids::create (type, cellSize);
        EXPECT_NE (grid, nullptr);
        host.setSize (1900, 900);
        host.addAndMakeVisible (*grid);
        // The reference ends with the next show(), which destroys this grid; a build() keeps the
        // grid but replaces its table, so table and cell pointers have to be fetched again after
        // it.
        return *dynamic_cast<SequencerMainContentGrid*> (grid.get());
    }

    void TearDown() override
    {
        grid.reset();
        SequencerFixture::TearDown();
    }

    SongModeGridCells& cellsOf (SequencerMainContentGrid& content) { return *content.getDrumTable()->getCells(); }

    // Declared before the grid, so it is destroyed after it and a grid never outlives the
    // component it sits on.
    juce::Component host;
    std::unique_ptr<SequencerMainContent> grid;
};

// Walks through types 0 to 12 and lets the traits decide which of them must have a grid; for the
// others create() has to return null instead of an empty grid.
TEST_F (SequencerGridsTest, OneGridPerSongModeType)
{
    for (int type = 0; type <= 12; ++type)
    {
        SCOPED_TRACE (type);
        const bool songModeGrid = SongModeGridTraits::forType (type) != nullptr;
        if (! songModeGrid)
        {
            EXPECT_EQ (SequencerGrids::create (type, 40), nullptr);
            continue;
        }
        auto& content = show (type);
        auto& table = *content.getDrumTable();
        const auto rows = SongModeGridTraits::forType (type)->rows;
        EXPECT_EQ (table.getListBox().getNumRows(), rows);
        EXPECT_EQ (content.getDrumRoll()->keys.size(), rows);
        EXPECT_EQ (table.getNumColumns(), 16);  // the models' default pattern length
        EXPECT_EQ (table.getListBox().getHeader().getNumColumns (true), 16);
        // The extra row is the step header: 16 rows at 40 pixels give 17 * 40 = 680.
        EXPECT_EQ (table.getHeight(), (rows + 1) * 40);
        // Each key sits beside its row, under the step header.
        auto* roll = content.getDrumRoll();
        EXPECT_EQ (content.getLocalArea (roll, roll->getLocalBounds()).getY(), 40);
        // The last row and the last column have the highest valid indices, rows - 1 and 16,
        // because rows count from 0 and columns from 1.
        ASSERT_NE (table.cellAt (rows - 1, 16), nullptr);
        EXPECT_EQ (table.cellAt (rows - 1, 16)->getBounds().getWidth(), 40);
    }
}

TEST_F (SequencerGridsTest, CellsPaintTheirState)
{
    for (int type : gridTypes)
    {
        SCOPED_TRACE (type);
        auto& content = show (type);
        auto& table = *content.getDrumTable();
        auto& cells = cellsOf (content);
        cells.toggle (1, 1);
        cells.toggle (1, 4);
        cells.toggle (0, 2);
        // toggle() is followed by the change message here, and the synchronous form has called the
        // listeners when it returns, so the checks below need no settling.
        cells.getFields().model->sendSynchronousChangeMessage();

        // The tuples are row, column and expected state. The two cells that are off lie on an odd
        // and an even row, which have different backgrounds.
        for (auto [row, column, on] : { std::tuple { 1, 1, true }, { 1, 4, true }, { 0, 2, true }, { 1, 2, false }, { 0, 1, false } })
        {
            SCOPED_TRACE (juce::String (row) + "/" + juce::String (column));
            auto* cell = table.cellAt (row, column);
            ASSERT_NE (cell, nullptr);
            EXPECT_EQ (cell->isOn(), on);
            // A cell that is off shows the shade of its row: 0xff272727 on odd rows such as 1,
            // greyColour900 on even rows such as 0.
            const auto expected = on ? cell->getFillColour() : (row % 2 == 1 ? juce::Colour (0xff272727u) : Zandorvik::greyColour900);
            EXPECT_EQ (centreColourOf (*cell), expected);
            if (on)
            {
                // The expected colour of a cell that is on comes from the cell itself, so the
                // pixel comparison alone would also pass if that fill were the plain background.
                EXPECT_NE (expected, Zandorvik::greyColour900);
            }
        }
    }
}

TEST_F (SequencerGridsTest, AClickWritesTheModelAndRepaintsOnlyItsCell)
{
    for (int type : gridTypes)
    {
        SCOPED_TRACE (type);
        auto& content = show (type);
        auto& table = *content.getDrumTable();
        auto* cell = table.cellAt (3, 5);
        auto* neighbour = table.cellAt (3, 6);
        ASSERT_NE (cell, nullptr);
        const auto index = cellsOf (content).cellIndex (3, 5);

        // The release alone counts as the click; no mouseDown has to come before it.
        cell->mouseUp (mouseEventAt (*cell, { 5, 5 }));
        EXPECT_TRUE (cell->isOn());
        // Just the sign is compared, so a type may store any positive value for a step that is on.
        EXPECT_GT (SongModeGridCells::valueAt (cellsOf (content).getFields().states, index), 0);
        // Equal pointers show that the click updated the existing cells. A rebuild would also
        // leave callers with dangling cell pointers.
        EXPECT_EQ (table.cellAt (3, 5), cell);  // nothing rebuilt
        EXPECT_EQ (table.cellAt (3, 6), neighbour);

        cell->mouseUp (rightClickAt (*cell));  // no step editor yet: opens nothing, changes nothing
        EXPECT_TRUE (cell->isOn());
        cell->mouseUp (mouseEventAt (*cell, { 5, 5 }));
        EXPECT_FALSE (cell->isOn());
        EXPECT_EQ (SongModeGridCells::valueAt (cellsOf (content).getFields().states, index), 0);
    }
}

TEST_F (SequencerGridsTest, StepsPastTheRowLengthAreHiddenAndTakeNoClicks)
{
    for (int type : gridTypes)
    {
        SCOPED_TRACE (type);
        auto& content = show (type);
        auto& cells = cellsOf (content);
        // The fields point into the model of the type, so one test body can write to six different
        // models. Such a write tells nobody, hence the change message further down.
        auto& f = cells.getFields();
        *f.patternLength = 16;
        *f.polymeterScope = 1;
        *f.polymeterGlobal = 1;
        f.lengths->clearQuick();
        // Sixteen entries of 16 steps each, so that the single shorter row set next is the one
        // that differs.
        f.lengths->insertMultiple (0, 16, 16);
        // Grid row 1 takes its length from entry 0 in types 4, 5 and 8, and from entry 1 in types
        // 7, 10 and 12. Either way it now plays 8 steps.
        f.lengths->set (type == 4 || type == 5 || type == 8 ? 0 : 1, 8);  // the row of "BASS DRUM", "TRIG1", "SNARE"
        f.model->sendSynchronousChangeMessage();

        auto* hidden = content.getDrumTable()->cellAt (1, 12);
        ASSERT_NE (hidden, nullptr);
        EXPECT_FALSE (hidden->isShown());
        EXPECT_FALSE (hidden->hitTest (5, 5));
        // Calling the handler directly goes around hitTest, so the cell itself has to refuse the
        // click as well.
        hidden->mouseUp (mouseEventAt (*hidden, { 5, 5 }));
        EXPECT_EQ (SongModeGridCells::valueAt (f.states, cells.cellIndex (1, 12)), 0);
        // Row 1 is odd and would be 0xff272727 if the step were shown; a hidden step falls back to
        // greyColour900.
        EXPECT_EQ (centreColourOf (*hidden), Zandorvik::greyColour900);
        // Step 8 is the last one of the shortened row, so the limit is inclusive.
        EXPECT_TRUE (content.getDrumTable()->cellAt (1, 8)->isShown());
    }
}

TEST_F (SequencerGridsTest, ColumnsFollowTheModelAndAreRebuiltOnlyWhenTheirCountChanges)
{
    auto& content = show (8);
    auto& table = *content.getDrumTable();
    auto& model = core->sequencerController->sequencerData08;

    // Scope 2 is paired with the pattern flag, as scope 1 is with the global flag in
    // ARowLengthTypedIntoAKeyShowsAtOnce; either pair puts the row lengths into effect.
    model.polymeterEnableScope = 2;
    model.polymeterEnablePattern = 1;
    model.polymeterLengths.clearQuick();
    for (int length : { 8, 12, 24, 4, 4, 4, 4, 4, 4, 4, 4 })
        model.polymeterLengths.add ((juce::uint8) length);
    model.sendSynchronousChangeMessage();
    // The longest entry, 24, sets the number of columns, and the table is one cell wider than its
    // columns: 25 * 40 = 1000.
    EXPECT_EQ (table.getNumColumns(), 24);
    EXPECT_EQ (table.getWidth(), 25 * 40);
    EXPECT_TRUE (table.cellAt (0, 24)->isShown());   // "ACCENT" plays the longest row
    // Row 1 uses entry 0, which is 8, so step 9 is the first one past its end.
    EXPECT_FALSE (table.cellAt (1, 9)->isShown());

    // A step change leaves the columns and their cells as they are.
    auto* cell = table.cellAt (2, 3);
    // The model keeps 64 cells per row and counts steps from 0, so row 2, column 3 is entry 2 * 64
    // + 2 = 130.
    model.cells.set (2 * 64 + 2, 1);
    model.sendSynchronousChangeMessage();
    EXPECT_EQ (table.cellAt (2, 3), cell);
    EXPECT_TRUE (cell->isOn());

    // With no lengths at all the columns stay at 24 instead of shrinking to none, but even the
    // first step is hidden.
    model.polymeterLengths.clearQuick();
    model.sendSynchronousChangeMessage();
    EXPECT_EQ (table.getNumColumns(), 24);
    EXPECT_FALSE (table.cellAt (0, 1)->isShown());
}

// The cell reports the pointer to the table, which passes it on to two other components: the
// header marks the column, the roll marks the row. Both use -1 for no mark, since 0 is a valid
// row.
TEST_F (SequencerGridsTest, HoverMarksTheHeaderColumnAndTheRollKey)
{
    auto& content = show (10);
    auto& table = *content.getDrumTable();
    auto* cell = table.cellAt (2, 3);
    cell->mouseEnter (mouseEventAt (*cell, { 5, 5 }));
    EXPECT_EQ (table.getHoverRow(), 2);
    EXPECT_EQ (table.getHeader()->getHighlightedColumn(), 3);
    EXPECT_EQ (content.getDrumRoll()->highlightedRow, 2);
    cell->mouseExit (mouseEventAt (*cell, { 5, 5 }));
    EXPECT_EQ (table.getHeader()->getHighlightedColumn(), -1);
    EXPECT_EQ (content.getDrumRoll()->highlightedRow, -1);
}

TEST_F (SequencerGridsTest, RightClicksPlaceTheKeyboardOfTheTypesWithOne)
{
    for (int type : gridTypes)
    {
        SCOPED_TRACE (type);
        auto& content = show (type);
        std::vector<int> placed;
        // The callback receives a flat cell index rather than a row and a column, which is why the
        // expected values go through cellIndex().
        content.onPlaceKeyboard = [&placed] (juce::Component&, int cellIndex) { placed.push_back (cellIndex); };
        content.getDrumTable()->openStepEditor (3, 5);
        content.getDrumTable()->openStepEditor (0, 1);
        const auto& traits = SongModeGridTraits::forType (type);
        // Cell (0, 1) is the very first one and has index 0. Types without a keyboard must not
        // call back at all.
        const auto expected = traits->hasKeyboard ? std::vector<int> { cellsOf (content).cellIndex (3, 5), 0 }
                                                  : std::vector<int> {};
        EXPECT_EQ (placed, expected);
        EXPECT_EQ (content.getDrumTable()->getOpenStepEditor(), nullptr);
    }

    auto& type5 = show (5);
    std::vector<std::pair<int, int>> menus;
    type5.getDrumTable()->onStepMenu = [&menus] (int row, int column) { menus.emplace_back (row, column); };
    type5.getDrumTable()->openStepEditor (0, 3);  // the accent row has no step menu
    type5.getDrumTable()->openStepEditor (2, 3);
    EXPECT_EQ (menus, (std::vector<std::pair<int, int>> { { 2, 3 } }));
}

TEST_F (SequencerGridsTest, WheelScrollsAsItsTypeSays)
{
    // The tuples are type, start and expected position. One wheel unit moves type 10 back by one
    // cell, 400 - 40 = 360; types 7, 8 and 12 leave the view where it is.
    for (auto [type, startX, expectedX] : { std::tuple { 10, 400, 360 }, { 7, 400, 400 }, { 8, 400, 400 }, { 12, 400, 400 } })
    {
        SCOPED_TRACE (type);
        auto& content = show (type);
        // 64 columns of 40 pixels take 2560, more than the 1900 of the host; a viewport whose
        // content fits would pull the position back to 0.
        cellsOf (content).getFields().patternLength[0] = 64;
        cellsOf (content).getFields().model->sendSynchronousChangeMessage();
        auto& viewport = content.getViewport();
        viewport.setViewPosition (startX, 0);
        // Stops here if the viewport has clamped the start position, because the types that must
        // not move would then fail for the wrong reason.
        ASSERT_EQ (viewport.getViewPositionX(), startX);
        juce::MouseWheelDetails wheel {};
        wheel.deltaY = 1.0f;
        auto& table = *content.getDrumTable();
        table.mouseWheelMove (mouseEventAt (table, { 5, 5 }), wheel);
        EXPECT_EQ (viewport.getViewPositionX(), expectedX);
    }
}

TEST_F (SequencerGridsTest, ZoomRebuildsTheGridOnceAndScrollGoesBackToStepOne)
{
    auto& content = show (7);
    // A SafePointer turns null when its component is deleted, which proves that build() has really
    // dropped the old table.
    juce::Component::SafePointer<juce::Component> oldTable (content.getDrumTable());
    content.build (50);
    EXPECT_EQ (oldTable, nullptr);
    EXPECT_EQ (content.getDrumTable()->getCellSize(), 50);
    EXPECT_EQ (content.getDrumRoll()->keys.size(), 16);

    cellsOf (content).getFields().patternLength[0] = 64;
    cellsOf (content).getFields().model->sendSynchronousChangeMessage();
    content.getViewport().setViewPosition (300, 0);
    content.scrollToFirstStep();
    EXPECT_EQ (content.getViewport().getViewPositionX(), 0);
}

TEST_F (SequencerGridsTest, ARowLengthTypedIntoAKeyShowsAtOnce)
{
    auto& content = show (8);
    auto& model = core->sequencerController->sequencerData08;
    model.polymeterEnableScope = 1;
    model.polymeterEnableGlobal = 1;
    model.polymeterLengths.clearQuick();
    // insertMultiple takes the value before the count: eleven entries of 16 steps each, so step 12
    // starts out visible.
    model.polymeterLengths.insertMultiple (0, 16, 11);
    model.sendSynchronousChangeMessage();
    auto* key = content.getDrumRoll()->keys[1];
    ASSERT_NE (key->getLengthBox(), nullptr);
    EXPECT_TRUE (content.getDrumTable()->cellAt (1, 12)->isShown());

    // Set without a change message, so the callback below has to bring the cells up to date on its
    // own.
    model.polymeterLengths.set (0, 8);
    ASSERT_TRUE (key->onLengthChanged != nullptr);
    // Row 1 reads entry 0, which went from 11 to 8. Step 12 was visible before because the first
    // insert left the entry at 16 or more is not assumed; the check after this call just needs it
    // past 8.
    key->onLengthChanged (1);
    EXPECT_FALSE (content.getDrumTable()->cellAt (1, 12)->isShown());
}

TEST_F (SequencerGridsTest, AChangedLengthCanScrollToTheLastStepOnce)
{
    auto& content = show (10);
    auto& model = core->sequencerController->sequencerData10;
    // Arms a single scroll. It waits for a message that brings a different length, so the message
    // with the same length must not use it up.
    content.scrollToLastStepOnLengthChange();
    model.sendSynchronousChangeMessage();  // same length: no scroll yet
    model.patternLength = 64;
    model.sendSynchronousChangeMessage();
    const auto end = content.getDrumTable()->getWidth() - content.getViewport().getViewWidth();
    ASSERT_GT (end, 0);
    EXPECT_EQ (content.getViewport().getViewPositionX(), end) << "at once";
    // An arrow key before anything queued is handled stands.
    content.scrollByCells (-1, 0);
    // Settling runs whatever was queued by the length change; a late second scroll to the end
    // would undo the arrow key's step of one cell.
    rig.settle();
    EXPECT_EQ (content.getViewport().getViewPositionX(), end - content.getCellSize());

    content.getViewport().setViewPosition (0, 0);
    // The length changes again, but the request has been used, so the view stays at the start.
    model.patternLength = 48;
    model.sendSynchronousChangeMessage();
    rig.settle();
    EXPECT_EQ (content.getViewport().getViewPositionX(), 0);
}

TEST_F (SequencerGridsTest, Type10ClicksFadeToTheirColourInFiveTicks)
{
    auto& content = show (10);
    auto* cell = content.getDrumTable()->cellAt (0, 1);
    ASSERT_NE (cell, nullptr);
    cell->mouseUp (mouseEventAt (*cell, { 5, 5 }));
    // The final colour is the theme colour laid over the grid's grey, as a finished fade leaves
    // it.
    const auto target = Zandorvik::greyColour900.overlaidWith (Zandorvik::themeColour800);
    EXPECT_NE (cell->getFillColour(), target);
    // Four ticks of 16 leave the fade one short of its end; the fifth, at 80, has to land exactly
    // on the target.
    rig.advance (16 * 4);
    EXPECT_NE (cell->getFillColour(), target);
    rig.advance (16);
    EXPECT_EQ (cell->getFillColour(), target);

    // A second click within the fade starts again from the colour shown then.
    cell->mouseUp (mouseEventAt (*cell, { 5, 5 }));
    rig.advance (16);
    // The clicks so far turned the step on, off and now on again. The fade to off was stopped
    // after one tick, and the new one still takes its full five.
    cell->mouseUp (mouseEventAt (*cell, { 5, 5 }));
    rig.advance (16 * 5);
    EXPECT_TRUE (cell->isOn());
    EXPECT_EQ (cell->getFillColour(), target);
}

TEST_F (SequencerGridsTest, TheScrollToStepOneIsRepeatedOnceAfterTheNextModelChange)
{
    auto& content = show (8);
    auto& model = core->sequencerController->sequencerData08;
    model.patternLength = 64;
    model.sendSynchronousChangeMessage();
    content.scrollToFirstStep();
    // Moves the view away after the scroll, as a layout change might; the next model change has to
    // bring it back to 0.
    content.getViewport().setViewPosition (200, 0);
    model.sendSynchronousChangeMessage();
    rig.settle();
    EXPECT_EQ (content.getViewport().getViewPositionX(), 0);

    // The repeat has been spent by now, so a position chosen by the user survives later model
    // changes.
    content.getViewport().setViewPosition (200, 0);
    model.sendSynchronousChangeMessage();
    rig.settle();
    EXPECT_EQ (content.getViewport().getViewPositionX(), 200);
}
