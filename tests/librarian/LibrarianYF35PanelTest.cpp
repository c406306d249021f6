/*
 * Runs the YF-35 page over a simulated, connected YF-35 and checks its layout, the names it shows,
 * moving names by drag and drop, and its Save and Reload buttons. Names live in one flat list
 * owned by the librarian controller; cells read it and a drop changes it, so tests look at both
 * the list and the cells. The index of a name is (column - 2) * 20 + row, with column 1 holding
 * row numbers. The device has to be connected before the page is made and must outlast it.
 */
#include "librarian/LibrarianCellItemYF35.h"
#include "librarian/LibrarianController.h"
#include "librarian/LibrarianYF35Panel.h"

#include "support/SimulatedCoreFixture.h"

/** The YF-35 page over a connected YF-35 and its librarian's name list. */
class LibrarianYF35PanelTest : public SimulatedCoreFixture
{
protected:
    // The order matters: the model is written before load reads it, the simulated instrument looks
    // its device up in the loaded core, and the controller is expected once the connection stands.
    // A fatal failure here keeps the test body from running.
    void SetUp() override
    {
        writeModel ("yf35", R"({"devices":[{"devicename":"YF-35","protocol":5,"modelid":["00","01","41"]}],
                                "functions":[{"name":"Librarian_YF35"}]})");
        load();
        synth = std::make_unique<SimulatedInstrument> (rig.ports, core->getDeviceByName ("YF-35"));
        ASSERT_TRUE (connect());
        ASSERT_NE (core->librarianController, nullptr);
        // Points into the controller and owns nothing, so it is valid only as long as the
        // controller is.
        names = &core->librarianController->yf35PatchNames;
        page = std::make_unique<LibrarianYF35Panel>();
    }

    void TearDown() override
    {
        // The page goes first, because it works on the core that the base class takes down.
        page.reset();
        SimulatedCoreFixture::TearDown();
    }

    // Takes the row first, while getCellComponent takes the column first. The table owns the
    // component returned.
    LibrarianCellItemYF35& cell (int row, int column)
    {
        auto* found = dynamic_cast<LibrarianCellItemYF35*> (page->getTable().getCellComponent (column, row));
        // ASSERT macros need a void function; an exception also ends the test and is reported as a
        // failure.
        if (found == nullptr)
            throw std::runtime_error ("no cell");
        // Brings the cell's text up to date with the name list, which a drop may have changed.
        found->refreshText();
        return *found;
    }

    // Follows JUCE's own order for a drop: the target is asked first, and itemDropped runs only if
    // it accepts.
    bool drop (LibrarianCellItemYF35& from, LibrarianCellItemYF35& onto)
    {
        juce::DragAndDropTarget::SourceDetails details (from.getText(), &from, {});
        if (! onto.isInterestedInDragSource (details))
            return false;
        onto.itemDropped (details);
        return true;
    }

    std::unique_ptr<SimulatedInstrument> synth;
    juce::StringArray* names = nullptr;
    std::unique_ptr<LibrarianYF35Panel> page;
};

TEST_F (LibrarianYF35PanelTest, ShowsRowNumbersAndTheNameListByColumn)
{
    // One column of row numbers, twenty for the 400 names, and a last one that lies outside the
    // list.
    EXPECT_EQ (page->getTable().getHeader().getNumColumns (true), 22);
    // Integer division: 790 / 22 gives 35, and 990 / 22 below gives 45.
    EXPECT_EQ (page->getTable().getHeader().getColumnWidth (1), (800 - 10) / 22);
    EXPECT_EQ (page->getTable().getRowHeight(), 30);

    const std::tuple<int, int, const char*> cases[] = {
        { 0, 1, "1" },          { 19, 1, "20" },    { 0, 2, "" },        { 0, 3, "CosmicDawn" },
        { 19, 4, "Time" },      { 0, 5, "Purple" },   { 9, 5, "ZeroG" },   { 10, 5, "" },       { 19, 21, "" },      { 0, 22, "" },
    };
    for (auto [row, column, text] : cases)
        EXPECT_EQ (cell (row, column).getText(), text) << row << ", " << column;

    // A wider and lower page: the columns share its width, and the table scrolls within it.
    page->setSize (1000, 500);
    EXPECT_EQ (page->getTable().getHeader().getColumnWidth (22), (1000 - 10) / 22);
    EXPECT_LE (page->getTable().getBottom(), 500);
    // Twenty rows of 30 pixels need 600, more than the page's height of 500.
    EXPECT_TRUE (page->getTable().getVerticalScrollBar().isVisible());
}

TEST_F (LibrarianYF35PanelTest, ANewCellComesPlacedInItsColumn)
{
    // Moving a cell the window shows costs a round trip to the display, so the row must find
    // nothing to move when it takes a new cell in.
    auto& table = page->getTable();
    for (auto [row, column] : { std::pair { 0, 1 }, { 7, 5 }, { 19, 22 } })
    {
        // With no existing component passed in, a new one is made, and the caller has to delete
        // it.
        std::unique_ptr<juce::Component> made (page->refreshComponentForCell (row, column, false, nullptr));
        ASSERT_NE (made, nullptr);
        // A cell is a child of its row component, so its y is 0 there, whereas getCellPosition
        // counts from the table. Row 19 shows the difference.
        EXPECT_EQ (made->getBounds(), table.getCellPosition (column, row, false).withY (0)) << row << ", " << column;
        EXPECT_EQ (made->getBounds(), table.getCellComponent (column, row)->getBounds()) << row << ", " << column;
    }
}

TEST_F (LibrarianYF35PanelTest, ADropMovesANameIntoAnEmptyCellOnly)
{
    auto& cosmic = cell (0, 3);
    auto& neon = cell (1, 3);
    auto& empty = cell (4, 2);

    EXPECT_FALSE (drop (cosmic, neon)) << "the target holds a name";
    // Index (22 - 2) * 20 + 0 = 400 is one past the end of the list.
    EXPECT_FALSE (drop (cosmic, cell (0, 22))) << "column 22 lies outside the list";
    EXPECT_FALSE (drop (cosmic, cell (3, 1))) << "row numbers take no drop";

    juce::Component stranger;
    juce::DragAndDropTarget::SourceDetails outside ("Stray", &stranger, {});
    // The drag source isn't one of the page's cells, so there is no name to take from it.
    EXPECT_FALSE (empty.isInterestedInDragSource (outside));

    ASSERT_TRUE (drop (cosmic, empty));
    EXPECT_EQ ((*names)[4], "CosmicDawn");
    // The source was row 0, column 3, which is index 20; the target, row 4, column 2, is index 4.
    EXPECT_EQ ((*names)[20], "");
    EXPECT_EQ (cell (0, 3).getText(), "");
    EXPECT_EQ (cell (4, 2).getText(), "CosmicDawn");
    // The old entry is blanked, not removed; removing it would shift the names behind it into
    // other cells.
    EXPECT_EQ (names->size(), 400);
}

TEST_F (LibrarianYF35PanelTest, SaveAndReloadOnlyShowTheirBoxes)
{
    const auto before = synth->received.size();
    page->getSaveButton().triggerClick();
    page->getReloadButton().triggerClick();
    // triggerClick only posts the click, so the messages must be processed before the boxes exist.
    rig.settle();

    ASSERT_EQ (dialogs.requests.size(), 2u);
    // Title, text and button of each box, in the order of the clicks.
    const std::array<std::array<const char*, 3>, 2> expected { { { "A", "B", "C" }, { "D", "E", "F" } } };
    for (size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_EQ (dialogs.requests[i].icon, MessageBoxIconType::InfoIcon);
        EXPECT_EQ (dialogs.requests[i].title, expected[i][0]);
        EXPECT_EQ (dialogs.requests[i].text, expected[i][1]);
        EXPECT_EQ (dialogs.requests[i].buttons, juce::StringArray { expected[i][2] });
    }
    // Neither button sends the instrument anything.
    EXPECT_EQ (synth->received.size(), before);
}
