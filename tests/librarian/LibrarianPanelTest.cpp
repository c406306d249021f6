#include "app/MainComponent.h"
#include "librarian/LibrarianCellItem.h"
#include "librarian/LibrarianPanel.h"
#include "librarian/LibrarianTableFixture.h"

class LibrarianPanelTest : public LibrarianTableFixture
{
protected:
    std::unique_ptr<LibrarianPanel> openPage (const juce::String& model, std::array<int, 3> firmware, int height = 700)
    {
        open (model, firmware);
        auto page = std::make_unique<LibrarianPanel>();
        page->setSize (1000, height);
        return page;
    }

    static void move (LibrarianPanel& page, int from, int to)
    {
        auto& grid = page.getTable();
        grid.selectedSlots = { from };
        grid.handleDrop (to, grid.getDragDescription (from));
    }
};

TEST_F (LibrarianPanelTest, TheSidebarListsMovesAndTheirSwaps)
{
    struct Case
    {
        std::array<int, 3> firmware;
        bool swapsShown;
    };
    for (auto c : { Case { { 2, 2, 2 }, true }, Case { { 2, 2, 1 }, false } })
    {
        SCOPED_TRACE (c.swapsShown ? "swaps" : "no swaps");
        auto page = openPage ("QV-Lo 27", c.firmware, 300);
        EXPECT_EQ (page->getPendingStatus().getText(), "No pending changes");
        EXPECT_EQ (page->getSwapList().isVisible(), c.swapsShown);
        EXPECT_EQ (page->getSwapStatus().getText(), c.swapsShown ? "No equivalent swaps" : "");

        move (*page, 0, 1);
        EXPECT_EQ (page->getPendingStatus().getText(), "2 changes pending");
        EXPECT_EQ (page->getPendingList().getText(), "A001 -> A002\nA002 -> A001\n");
        move (*page, 383, 511);
        EXPECT_EQ (page->getPendingStatus().getText(), "4 changes pending");
        if (c.swapsShown)
        {
            EXPECT_EQ (page->getSwapStatus().getText(), "2 swaps");
            EXPECT_EQ (page->getSwapList().getText(), "A001 <-> A002\nC128 <-> D128\n");
            EXPECT_EQ (page->getPendingList().getHeight(), 40);
            EXPECT_EQ (page->getSwapList().getBounds(), juce::Rectangle<int> (16, 225, 188, 40));
        }
        else
            EXPECT_EQ (page->getPendingList().getHeight(), 80);
        page.reset();
        CoreController::deleteInstance();
    }
}

TEST_F (LibrarianPanelTest, ReloadDiscardsTheMovesAndSaysSo)
{
    auto page = openPage ("Kem 27", { 1, 0, 0 });
    move (*page, 0, 1);
    page->reload();
    librarian->dispatchPendingMessages();
    EXPECT_TRUE (page->getBusyOverlay().isVisible());
    EXPECT_TRUE (page->isWatchdogRunning());
    EXPECT_EQ (page->pendingNotice, "Reloaded - 2 changes discarded");
    runUntilIdle();

    EXPECT_TRUE (moves().isEmpty());
    EXPECT_TRUE (swaps().isEmpty());
    EXPECT_TRUE (page->getTable().pendingSlots.isEmpty());
    EXPECT_EQ (page->getTable().effectiveName (0), librarian->getPatchNameByIndex (0));
    EXPECT_FALSE (page->getBusyOverlay().isVisible());
    EXPECT_FALSE (page->isWatchdogRunning());
    EXPECT_EQ (page->getPendingStatus().getText(), "Reloaded - 2 changes discarded");

    // The notice goes after 4 s; a move made before then shows the count instead.
    rig.advance (3000.0, 50.0);
    move (*page, 5, 6);
    EXPECT_EQ (page->getPendingStatus().getText(), "2 changes pending");
    move (*page, 5, 6);
    EXPECT_EQ (page->getPendingStatus().getText(), "Reloaded - 2 changes discarded");
    rig.advance (1200.0, 50.0);
    EXPECT_EQ (page->getPendingStatus().getText(), "No pending changes");

    page->reload();
    runUntilIdle();
    EXPECT_EQ (page->getPendingStatus().getText(), "Patch names reloaded from device");
    EXPECT_TRUE (dialogs.requests.empty());
}

TEST_F (LibrarianPanelTest, SavingNothingSendsNothingAndAFailureShowsNoNotice)
{
    auto page = openPage ("Kem 27", { 1, 0, 0 });
    page->saveToDevice();
    runUntilIdle();
    EXPECT_EQ (memory->swapBatchesReceived, 0);
    EXPECT_EQ (page->getPendingStatus().getText(), "No pending changes");

    memory->refusedSwapBatch = 1;
    move (*page, 0, 1);
    page->saveToDevice();
    runUntilIdle();
    EXPECT_EQ (dialogTitles(), juce::StringArray { "Some Patches Were Not Saved" });
    EXPECT_EQ (page->getPendingStatus().getText(), "No pending changes");
    EXPECT_TRUE (page->pendingNotice.isEmpty());
    // The refusal changed nothing, and the names were read again.
    EXPECT_EQ (librarian->getPatchNameByIndex (0), memoryNames()[0]);
    EXPECT_EQ (page->getTable().effectiveName (0), memoryNames()[0]);
}

TEST_F (LibrarianPanelTest, TheWatchdogReadsTheNamesWhenTheOverlayOutlivesTheWork)
{
    auto page = openPage ("QV-Lo 27", { 1, 0, 0 });
    core->busyProgress = 1.1;
    librarian->sendSynchronousChangeMessage();
    EXPECT_TRUE (page->getBusyOverlay().isVisible());
    librarian->patchNamesQVLO.clear();

    rig.advance (9900.0, 50.0);
    EXPECT_TRUE (librarian->patchNamesQVLO.isEmpty());
    rig.advance (200.0, 50.0);
    runUntilIdle();
    EXPECT_EQ (librarian->patchNamesQVLO.size(), 512);
    EXPECT_FALSE (page->getBusyOverlay().isVisible());
    EXPECT_FALSE (page->isWatchdogRunning());
}

TEST_F (LibrarianPanelTest, TheDemoRefusesTheInstrumentButShowsTheGrid)
{
    registerModels();
    ASSERT_TRUE (core->gotoDemoDeviceByName ("Kem 27"));
    MainComponent main;
    main.setSize (1200, 800);
    main.gotoLibrarianWindow (0);
    ASSERT_EQ (dialogTitles(), juce::StringArray { "Not available in demo" });
    EXPECT_TRUE (dialogs.requests[0].text.startsWith ("The librarian needs a connected Kem 27"));
    ASSERT_NE (main.librarianPanel, nullptr);
    EXPECT_TRUE (main.librarianPanel->isVisible());
    auto* demoLibrarian = core->librarianController.get();
    EXPECT_FALSE (demoLibrarian->busy);
    EXPECT_EQ (demoLibrarian->namesBank, -1);

    // A second visit reads nothing and asks nothing.
    main.gotoLibrarianWindow (0);
    EXPECT_EQ (dialogs.requests.size(), 1u);

    auto& page = *main.librarianPanel;
    page.setSize (1000, 700);
    for (int slot : { 0, 511, 512, 639 })
    {
        auto* cell = page.getTable().getCellForSlot (slot);
        ASSERT_NE (cell, nullptr) << slot;
        EXPECT_TRUE (cell->name.trim().isEmpty());
    }
    page.reload();
    page.saveToDevice();
    ASSERT_EQ (dialogs.requests.size(), 3u);
    EXPECT_TRUE (dialogs.requests[1].text.startsWith ("Reloading patch names needs"));
    EXPECT_TRUE (dialogs.requests[2].text.startsWith ("Save to Device needs"));
}

TEST_F (LibrarianPanelTest, APageOutlivingItsConnectionDoesNothing)
{
    auto page = openPage ("Kem 27", { 1, 0, 0 });
    move (*page, 0, 1);
    core->busyProgress = 1.1;
    librarian->sendSynchronousChangeMessage();
    core->resetControllers();
    core->busyProgress = 0.0;

    page->reload();
    page->saveToDevice();
    page->timerCallback();
    EXPECT_FALSE (page->getBusyOverlay().isVisible());
    EXPECT_FALSE (page->isWatchdogRunning());
    EXPECT_TRUE (dialogs.requests.empty());
    page->getTable().handleDrop (5, page->getTable().getDragDescription (1));
    EXPECT_EQ (page->getPendingStatus().getText(), "No pending changes");
    page.reset();
}

TEST_F (LibrarianPanelTest, AnOperationThatKeepsTheMovesKeepsThemShown)
{
    auto page = openPage ("Kem 27", { 1, 0, 0 });
    const auto first = librarian->getPatchNameByIndex (0);
    move (*page, 0, 1);
    // An export ends: idle again, the moves untouched.
    core->busyProgress = 0.0;
    librarian->sendSynchronousChangeMessage();
    EXPECT_EQ (page->getTable().effectiveName (1), first);
    EXPECT_EQ (page->getPendingStatus().getText(), "2 changes pending");
    EXPECT_EQ (moves().size(), 2);
}
