#include "librarian/LibrarianPanel.h"
#include "librarian/LibrarianTableFixture.h"

namespace
{
/** Exchanges, a three-cycle across banks, moves and a chain into blank slots, a round trip
    through Scratch, a dragged selection, and a patch parked in Scratch that lands on a blank slot. */
const std::vector<int> blanks { 10, 20, 70 };
} // namespace

class LibrarianPanelSaveTest : public LibrarianTableFixture
{
protected:
    void rearrange (LibrarianTable& grid)
    {
        const auto move = [&grid] (const juce::Array<int>& cells, int target)
        {
            grid.selectedSlots = cells;
            grid.handleDrop (target, grid.getDragDescription (cells[0]));
        };
        move ({ 0 }, 1);
        move ({ 2 }, 130);
        move ({ 130 }, 300);
        move ({ 3 }, 10);
        move ({ 21 }, 20);
        move ({ 22 }, 21);
        move ({ 40 }, 512);
        move ({ 512 }, 44);
        move ({ 512 }, 40);
        move ({ 60, 61, 62 }, 200);
        move ({ 50 }, 513);
        move ({ 513 }, 70);
        ASSERT_FALSE (grid.hasScratchContent());
    }

    /** The device slot whose patch each bank slot shows; -1 where it shows none. */
    static std::vector<int> shownOrigins (const LibrarianTable& grid)
    {
        std::vector<int> shown (512);
        for (int slot = 0; slot < 512; ++slot)
        {
            const int at = grid.pendingIndexOf (slot);
            shown[(size_t) slot] = grid.isIndexEmpty (slot) ? -1 : at >= 0 ? grid.pendingOrigins[at] : slot;
        }
        return shown;
    }
};

TEST_F (LibrarianPanelSaveTest, SaveLeavesTheInstrumentAsTheGridShowed)
{
    struct Case
    {
        const char* model;
        std::array<int, 3> firmware;
        bool swaps;
    };
    const Case cases[] = {
        { "QV-Lo 27", { 2, 2, 2 }, true },
        { "Kem 27", { 1, 0, 0 }, true },
        { "QV-Lo 27", { 1, 0, 0 }, false },
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.model) + (c.swaps ? " swaps" : " read-then-write"));
        blankSlots = blanks;
        open (c.model, c.firmware);
        const auto before = memory->snapshot();
        LibrarianPanel page;
        page.setSize (1000, 700);
        rearrange (page.getTable());
        const auto shown = shownOrigins (page.getTable());
        const auto movesMade = moveList();
        ASSERT_EQ (movesMade.size(), 17u);

        page.saveToDevice();
        librarian->dispatchPendingMessages();
        EXPECT_TRUE (page.getBusyOverlay().isVisible());
        runUntilIdle();

        EXPECT_TRUE (dialogs.requests.empty()) << dialogs.requests.front().title;
        const auto after = memory->snapshot();
        if (c.swaps)
        {
            for (int slot = 0; slot < 512; ++slot)
            {
                const int origin = shown[(size_t) slot];
                if (origin < 0)
                    EXPECT_EQ (SimulatedPatchMemory::nameOf (after[(size_t) slot]).trim(), "") << slot;
                else
                    EXPECT_TRUE (after[(size_t) slot] == before[(size_t) origin]) << slot << " from " << origin;
            }
        }
        else
        {
            const auto expected = moved (before, movesMade);
            for (int slot = 0; slot < 512; ++slot)
                EXPECT_TRUE (after[(size_t) slot] == expected[(size_t) slot]) << slot;
        }
        // The names shown afterwards are the instrument's.
        const auto names = memoryNames();
        for (int slot = 0; slot < 512; ++slot)
            ASSERT_EQ (page.getTable().effectiveName (slot).trim(), names[slot].trim()) << slot;
        EXPECT_TRUE (moves().isEmpty());
        EXPECT_TRUE (page.getTable().pendingSlots.isEmpty());
        EXPECT_FALSE (page.getBusyOverlay().isVisible());
        EXPECT_FALSE (page.isWatchdogRunning());
        EXPECT_EQ (page.getPendingStatus().getText(), "Saved 17 changes to device");

        dialogs.requests.clear();
        CoreController::deleteInstance();
    }
}

TEST_F (LibrarianPanelSaveTest, ScratchContentIsNeverSaved)
{
    open ("Kem 27");
    LibrarianPanel page;
    auto& grid = page.getTable();
    grid.selectedSlots = { 5 };
    grid.handleDrop (513, grid.getDragDescription (5));
    page.saveToDevice();
    ASSERT_EQ (dialogTitles(), juce::StringArray { "Patches Still in Scratch" });
    EXPECT_TRUE (dialogs.requests[0].text.contains (juce::String (" ") + juce::String::charToString (0x2014) + " drag those"))
        << dialogs.requests[0].text;
    EXPECT_EQ (memory->swapBatchesReceived, 0);
    EXPECT_FALSE (librarian->busy);
}
