/*
 * Drives the whole sample panel against a simulated core and, outside demo mode, a simulated drum.
 * The controller's state decides which sub-page is attached: the selector asks the controller,
 * whose change message then updates the panel. Clicks and changes take effect through queued
 * messages, so the tests call settle, or advance when the drum also needs time to answer, before
 * they look at the page, the recorded dialogs or the messages the drum received.
 */
#include "samples/SamplePanel.h"

#include "samples/SamplePageFixture.h"
#include "support/RecordingFileChooserSink.h"
#include "support/SimulatedSampleMemory.h"
#include "app/MouseEvents.h"

class SamplePanelTest : public SamplePageFixture
{
protected:
    void open (bool demo)
    {
        // The model comes first, because it brings the sample controller the panel works with.
        openModel (demo);
        page = std::make_unique<SamplePanel>();
        page->setSize (800, 600);
        rig.settle();
    }

    /** Which sub-page is attached: 0, 1, 2, or -1 for none; fails when more than one is. */
    int attachedPage() const
    {
        int found = -1, count = 0;
        const juce::Component* pages[] = { &page->singlePage, &page->multiplePage, &page->librarianPage };
        for (int i = 0; i < 3; ++i)
            if (pages[i]->getParentComponent() == page.get())
            {
                found = i;
                ++count;
            }
        EXPECT_LE (count, 1);
        return found;
    }

    void setStateFromController (int state)
    {
        controller().currentState = state;
        // The change message is asynchronous; the panel has not followed until settle has
        // delivered it.
        controller().sendChangeMessage();
        rig.settle();
    }

    void TearDown() override
    {
        // The panel goes first, while the controller it follows still exists.
        page.reset();
        SamplePageFixture::TearDown();
    }

    RecordingFileChooserSink chooser;
    std::unique_ptr<SamplePanel> page;
};

TEST_F (SamplePanelTest, TheControllersStateChoosesTheOneAttachedSubPage)
{
    open (false);
    EXPECT_EQ (controller().currentState, 0);
    EXPECT_EQ (attachedPage(), 0);
    // The sub-page keeps its height of 580 although the panel is only 600 high, so it reaches down
    // to 661.
    EXPECT_EQ (page->singlePage.getBounds(), juce::Rectangle<int> (0, 81, 800, 580));
    EXPECT_EQ (page->headerLine.getBounds(), juce::Rectangle<int> (20, 70, 760, 1));

    struct Case { int state, attached; };
    // 7 and -1 have no sub-page: nothing is attached, yet the selector still takes the number. The
    // closing 0 shows that the panel finds its way back from there.
    const Case cases[] = { { 1, 1 }, { 2, 2 }, { 7, -1 }, { -1, -1 }, { 0, 0 } };
    for (auto& c : cases)
    {
        drum->received.clear();
        setStateFromController (c.state);
        EXPECT_EQ (attachedPage(), c.attached) << c.state;
        EXPECT_EQ (page->subPageSelector.selectedIndex, c.state) << c.state;
        // Following the controller never calls it back (state 2 would ask for the sample infos).
        EXPECT_TRUE (drum->received.empty()) << c.state;
    }
    // Pages 1 and 2 are detached at this point. Switching removes them from the panel but does not
    // hide them, so their own visible flag stays set.
    EXPECT_TRUE (page->multiplePage.isVisible());
    EXPECT_TRUE (page->librarianPage.isVisible());
}

TEST_F (SamplePanelTest, TheSelectorAsksTheControllerAndSubPagesKeepTheirContents)
{
    open (true);
    // Opens the file directly, without the dialog. The wait covers the worker, and the settle
    // after it delivers the result to the page.
    page->singlePage.openFile (writeWave ("kept.wav", 24000, 1, 500));
    ASSERT_TRUE (controller().waitForConversions (10000));
    rig.settle();
    ASSERT_TRUE (page->singlePage.sendButton.isEnabled());
    page->subPageSelector.onSelect (1);
    rig.settle();
    EXPECT_EQ (controller().currentState, 1);
    EXPECT_EQ (attachedPage(), 1);
    page->subPageSelector.onSelect (0);
    rig.settle();
    EXPECT_EQ (attachedPage(), 0);
    // The same page object is attached again, so the file, the name and the peaks survive the
    // switch.
    EXPECT_EQ (page->singlePage.fileNameLabel.getText(), "kept.wav");
    EXPECT_EQ (page->singlePage.nameEditor.getText(), "kept");
    EXPECT_FALSE (page->singlePage.waveformView.getPeaks().peaks.empty());
}

TEST_F (SamplePanelTest, DemoModeRefusesTheLibrarianBackupAndRestoreButStillSwitches)
{
    open (true);
    page->subPageSelector.onSelect (2);
    page->backupButton.triggerClick();
    // Settling after each click keeps the three refusals in the order the loop below expects.
    rig.settle();
    page->restoreButton.triggerClick();
    rig.settle();
    EXPECT_EQ (attachedPage(), 2);
    ASSERT_EQ (dialogs.requests.size(), 3u);
    const char* features[] = { "The sample librarian", "Sample backup", "Sample restore" };
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ (dialogs.requests[(size_t) i].title, "Not available in demo");
        EXPECT_TRUE (dialogs.requests[(size_t) i].text.startsWith (features[i])) << dialogs.requests[(size_t) i].text;
    }
    // Both buttons refuse before a file dialog opens.
    EXPECT_TRUE (chooser.requests.empty());
    EXPECT_FALSE (controller().backupRunning);
}

TEST_F (SamplePanelTest, ChoosingTheLibrarianAsksForTheSampleInfosOnce)
{
    open (false);
    SimulatedSampleMemory memory (*drum, 16, 12);
    // The simulated memory has to hold its sample before the librarian is chosen, since choosing
    // it sends the request.
    memory.samples = { { "KICK", 16, 4096 } };
    page->subPageSelector.onSelect (2);
    rig.advance (10);
    EXPECT_EQ (attachedPage(), 2);
    EXPECT_EQ (memory.requests (0x30), 1);
    ASSERT_EQ (controller().sampleInfos.size(), 1);
    EXPECT_EQ (controller().sampleInfos[0]["name"].toString(), "KICK");
    // Clicking the selected segment again asks nothing.
    page->subPageSelector.mouseDown (mouseEventAt (page->subPageSelector, { 280, 15 }));
    rig.advance (10);
    EXPECT_EQ (memory.requests (0x30), 1);
}

TEST_F (SamplePanelTest, BackupAsksTheInstrumentForItsSamples)
{
    open (false);
    // Drops what the connection itself sent, so that the first message received is the backup
    // request.
    drum->received.clear();
    page->backupButton.triggerClick();
    rig.settle();
    // The flag is already set before the drum has been given any time to answer.
    EXPECT_TRUE (controller().backupRunning);
    rig.advance (10);
    ASSERT_FALSE (drum->received.empty());
    const auto& request = drum->received.front();
    ASSERT_EQ (request.getRawDataSize(), 11);
    EXPECT_EQ (request.getRawData()[8], 0x77);
    EXPECT_EQ (request.getRawData()[9], 0x31);
}

TEST_F (SamplePanelTest, WhileATransferRunsBackupAndRestoreSayWhyNot)
{
    open (false);
    const auto ars = temp.write ("backups/all.ars", juce::MemoryBlock ("\xF0\x00\xF7", 3));
    // Pointers to members let one loop set the four flags in turn, eight combinations with the two
    // buttons, and the answer must be the same for all of them.
    bool SampleController::*const transfers[] = { &SampleController::backupRunning, &SampleController::restoreRunning,
                                                  &SampleController::uploadStarted, &SampleController::bankImportRunning };
    for (auto running : transfers)
        for (auto* button : { &page->backupButton, &page->restoreButton })
        {
            SCOPED_TRACE (button->getButtonText());
            controller().*running = true;
            dialogs.requests.clear();
            drum->received.clear();
            button->triggerClick();
            rig.settle();
            // Restore may ask for its file before it refuses. It is then given one, and the
            // refusal still has to come before anything is sent.
            if (chooser.isOpen())
                chooser.answer (ars);
            rig.settle();
            ASSERT_EQ (dialogs.requests.size(), 1u);
            EXPECT_EQ (dialogs.requests[0].title, "Please wait");
            EXPECT_EQ (dialogs.requests[0].text, "Another transfer with the device is running. Try again when it is done.");
            EXPECT_TRUE (drum->received.empty()) << "nothing was sent";
            // Cleared again, so the next pass tests its own flag alone.
            controller().*running = false;
        }
}

TEST_F (SamplePanelTest, RestoreOpensAnArsFileAndHandsItToTheController)
{
    open (false);
    // The last path decides the folder in which the dialog starts.
    core->setLastPath (temp.get().getFullPathName());
    page->restoreButton.triggerClick();
    rig.settle();
    ASSERT_EQ (chooser.requests.size(), 1u);
    EXPECT_EQ (chooser.requests[0].title, "Choose a file to open...");
    EXPECT_EQ (chooser.requests[0].pattern, "*.ars");
    EXPECT_FALSE (chooser.requests[0].saving);
    EXPECT_EQ (chooser.requests[0].startFolder, temp.get());

    // One bank message of this model, as a backup holds it.
    juce::MemoryBlock ars;
    const juce::uint8 message[] = { 0xF0, 0x00, 0x3B, 0x6E, 0x00, 0x01, 0x53, 0x00, 0x78, 0x40, 0x00, 0x00, 0x00, 0xF7 };
    ars.append (message, sizeof (message));
    const auto file = temp.write ("backups/all.ars", ars);
    // Only the restore's own message may be counted below, so earlier traffic is dropped.
    drum->received.clear();
    chooser.answer (file);
    rig.advance (10);
    // The folder of the chosen file, "backups", replaces the last path, and the panel has let go
    // of its chooser.
    EXPECT_EQ (core->lastPath, file.getParentDirectory().getFullPathName());
    EXPECT_EQ (page->restoreChooser, nullptr);
    // The drum takes the one message with status 0, which completes the restore.
    ASSERT_EQ (drum->received.size(), 1u);
    // All 14 bytes arrive, including the opening 0xF0 and the closing 0xF7.
    EXPECT_EQ (drum->received.front().getRawDataSize(), (int) sizeof (message));
    EXPECT_FALSE (controller().restoreRunning);
    ASSERT_FALSE (dialogs.requests.empty());
    EXPECT_EQ (dialogs.requests.back().text, "Restore Complete!");
}
