/*
 * Drives the device window's main component by entry ids, as the navigation bar would, and checks
 * which page shows, which entry is marked and what it asks of the window around it. Three small
 * models written as JSON give it different sets of functions, mostly opened in demo mode.
 * WindowRequests stands in for the window by logging its callbacks in order, and message boxes end
 * up in the fixture's dialogs. Controller flags are set directly to bring about states such as a
 * running update.
 */
#include "support/SimulatedCoreFixture.h"

#include "app/AboutPanel.h"
#include "app/DemoModeBanner.h"
#include "app/MainComponent.h"
#include "app/MainNavigationBar.h"
#include "librarian/LibrarianController.h"
#include "librarian/LibrarianPanel.h"
#include "samples/SamplePanel.h"
#include "sequencer/SequnecerPanel.h"
#include "settings/GeneralController.h"
#include "settings/GeneralPanel.h"
#include "update/UpdateController.h"
#include "update/UpdatePanel.h"
#include "wavetables/WavetablePanel.h"

namespace
{
// Pastes name, id and functions straight into the JSON without escaping, so they must not contain
// quotes or backslashes. The id becomes the last of the three model id bytes and has to differ
// between models.
juce::String modelJson (const juce::String& name, const juce::String& id, const juce::StringArray& functions)
{
    juce::StringArray entries;
    for (auto& f : functions)
        entries.add ("{\"name\":\"" + f + "\",\"type\":0}");
    return "{\"devices\":[{\"devicename\":\"" + name + "\",\"protocol\":3,\"modelid\":[\"00\",\"01\",\"" + id
           + "\"],\"type\":0}],\"functions\":[" + entries.joinIntoString (",") + "]}";
}

/** What the device window was asked to do, in order. */
struct WindowRequests
{
    // The callbacks hold a pointer to this log, so it must outlive the component's use of them.
    // The fixture's member does, since the components are locals of the tests.
    void attach (MainComponent& m)
    {
        m.onFullScreenRequest = [this] (bool fill) { log.add (fill ? "fill" : "restore"); };
        m.onWindowSizeLockChanged = [this] (bool locked) { log.add (locked ? "lock" : "unlock"); };
        m.onWidePageChanged = [this] (bool wide) { log.add (wide ? "wide" : "narrow"); };
        m.onBackToWelcome = [this] { log.add ("back"); };
    }
    // Empties the log as it returns it, so each comparison covers just the requests made since the
    // previous call.
    juce::StringArray take()
    {
        auto taken = log;
        log.clear();
        return taken;
    }
    juce::StringArray log;
};

juce::Array<juce::Component*> visiblePages (const MainComponent& m)
{
    juce::Array<juce::Component*> shown;
    for (auto* page : m.pages)
        if (page->isVisible())
            shown.add (page);
    return shown;
}

juce::String selectedId (const MainComponent& m)
{
    for (auto* item : m.navigationBar->items)
        if (item->selected)
            return item->button.getComponentID();
    return {};
}
} // namespace

class MainComponentTest : public SimulatedCoreFixture
{
protected:
    void SetUp() override
    {
        // Full lists its functions in an order that differs from both the bar and the page list,
        // so a test that passes cannot owe it to the order in the file.
        writeModel ("full", modelJson ("Full", "70", { "Update", "Sample", "General", "Wavetable", "Sequencer", "Librarian" }));
        writeModel ("seqfirst", modelJson ("SeqFirst", "71", { "Sequencer", "Update" }));
        writeModel ("bare", modelJson ("Bare", "72", { "Sequencer" }));
        load();
    }

    std::unique_ptr<MainComponent> openDemo (const juce::String& model)
    {
        // ASSERT_TRUE works only in functions returning void, so this uses EXPECT_TRUE and goes on
        // after a failure.
        EXPECT_TRUE (core->gotoDemoDeviceByName (model));
        auto m = std::make_unique<MainComponent>();
        // Attached once the component exists, so whatever its constructor does is not in the log.
        requests.attach (*m);
        return m;
    }

    // Also clears the recorded dialogs. Some tests call it for that alone and drop the result.
    juce::StringArray dialogTitles()
    {
        juce::StringArray titles;
        for (auto& r : dialogs.requests)
            titles.add (r.title);
        dialogs.requests.clear();
        return titles;
    }

    WindowRequests requests;
};

TEST_F (MainComponentTest, BuildsTheFixedPagesOfTheFunctionsThenTheAboutPage)
{
    auto m = openDemo ("Full");
    ASSERT_EQ (m->pages.size(), 5);
    EXPECT_EQ (m->pages[0], m->generalPanel.get());
    EXPECT_EQ (m->pages[1], m->updatePanel.get());
    EXPECT_EQ (m->pages[2], m->samplePanel.get());
    EXPECT_EQ (m->pages[3], m->wavetablePanel.get());
    EXPECT_EQ (m->pages[4], m->aboutPanel.get());
    EXPECT_TRUE (visiblePages (*m).isEmpty());
    // The sequencer and librarian pages are left out until first opened, which is why six
    // functions give four pages plus the About page.
    EXPECT_EQ (m->sequencerPanel, nullptr);
    EXPECT_EQ (m->librarianPanel, nullptr);

    // The first component goes before the core switches to another model beneath it.
    m.reset();
    auto bare = openDemo ("Bare");
    ASSERT_EQ (bare->pages.size(), 1);
    EXPECT_EQ (bare->pages[0], bare->aboutPanel.get());
    bare->navigate ("sequencer_bt_id");
    EXPECT_NE (bare->sequencerPanel, nullptr);
    EXPECT_EQ (bare->pages.size(), 2);
}

TEST_F (MainComponentTest, TheDemoBannerTakesTheTopOfTheContentArea)
{
    auto m = openDemo ("Full");
    ASSERT_NE (m->demoBanner, nullptr);
    EXPECT_EQ (m->demoBanner->getBounds(), juce::Rectangle<int> (50, 0, 910, 32));
    // The navigation column takes 50 of the 960 and the banner 32 of the 600, leaving 910 x 568
    // for a page.
    EXPECT_EQ (m->generalPanel->getBounds(), juce::Rectangle<int> (50, 32, 910, 568));

    // Lower than the banner's normal 32: the banner shrinks to the 20 there are and the page gets
    // 0, not a negative height.
    m->setSize (960, 20);
    EXPECT_EQ (m->demoBanner->getHeight(), 20);
    EXPECT_EQ (m->generalPanel->getHeight(), 0);
}

TEST_F (MainComponentTest, OpeningASwitchShowsOnePageAndMarksItsEntry)
{
    auto m = openDemo ("Full");
    struct Case { const char* id; juce::Component* page; const char* selected; };
    const Case cases[] = {
        { "general_bt_id", m->generalPanel.get(), "general_bt_id" },
        { "sample_bt_id", m->samplePanel.get(), "sample_bt_id" },
        { "wavetable_bt_id", m->wavetablePanel.get(), "wavetable_bt_id" },
        { "update_bt_id", m->updatePanel.get(), "update_bt_id" },
        { "about_bt_id", m->aboutPanel.get(), "about_bt_id" },
    };
    for (auto& c : cases)
    {
        m->navigate (c.id);
        ASSERT_EQ (visiblePages (*m).size(), 1) << c.id;
        EXPECT_EQ (visiblePages (*m)[0], c.page) << c.id;
        EXPECT_EQ (selectedId (*m), c.selected);
    }
}

TEST_F (MainComponentTest, GatesRefuseWithTheirMessages)
{
    auto m = openDemo ("Full");
    auto& update = *core->updateController;

    // Each condition is undone before the next is set up, since an earlier one still in force
    // could answer in place of the one under test.
    update.updating = true;
    m->navigate ("back_bt_id");
    EXPECT_EQ (dialogTitles(), juce::StringArray ("Tips"));
    EXPECT_EQ (visiblePages (*m), juce::Array<juce::Component*> { m->updatePanel.get() });
    EXPECT_FALSE (requests.take().contains ("back"));
    update.updating = false;

    core->currentMode = 49;
    m->navigate ("general_bt_id");
    ASSERT_EQ (dialogs.requests.size(), 1u);
    EXPECT_EQ (dialogs.requests[0].text, "Full is in DFU Mode");
    // Empties the list, as the call after the About click does, so that the check for no dialogs
    // concerns the firmware page alone. That page stays reachable in this mode.
    dialogTitles();
    m->navigate ("about_bt_id");
    dialogTitles();
    m->navigate ("update_bt_id");
    EXPECT_TRUE (dialogTitles().isEmpty());
    core->currentMode = 255;

    // A required update: the alert once, every refused click shows the firmware page again.
    update.outdated = true;
    m->navigate ("sample_bt_id");
    m->navigate ("general_bt_id");
    EXPECT_EQ (dialogTitles(), juce::StringArray ("Firmware Update Required"));
    EXPECT_EQ (visiblePages (*m), juce::Array<juce::Component*> { m->updatePanel.get() });
    update.outdated = false;

    core->librarianController->busy = true;
    m->navigate ("back_bt_id");
    m->navigate ("librarian_bt_id");
    EXPECT_EQ (dialogTitles(), juce::StringArray ({ "Library Operation in Progress", "Not available in demo" }));
    // A busy librarian does not block the way to its own page.
    EXPECT_EQ (visiblePages (*m), juce::Array<juce::Component*> { m->librarianPanel.get() });
}

TEST_F (MainComponentTest, PagesBuiltOnFirstUseAreLaidOutBeforeTheyShow)
{
    // A page laid out while showing pays a window-system round trip at every move of its parts.
    struct JoinWatch : juce::ComponentListener
    {
        // Called for changes to the child list in general, so known is what singles out the
        // newcomers. Visibility is noted at the moment of joining, because the page is shown soon
        // after.
        void componentChildrenChanged (juce::Component& parent) override
        {
            for (auto* child : parent.getChildren())
                if (! known.contains (child))
                    joinedVisible.add (child->isVisible());
            known = parent.getChildren();
        }
        juce::Array<juce::Component*> known;
        juce::Array<bool> joinedVisible;
    } watch;
    auto m = openDemo ("Full");
    // The children present from the start are entered first. Otherwise the first change would
    // report them all as new.
    watch.known = m->getChildren();
    m->addComponentListener (&watch);
    // Starts as true so that the test fails if the fill request never comes or comes before the
    // page is built.
    bool sequencerShownAtFill = true;
    m->onFullScreenRequest = [&] (bool fill)
    {
        if (fill && m->sequencerPanel != nullptr)
            sequencerShownAtFill = m->sequencerPanel->isVisible();
    };

    m->navigate ("librarian_bt_id");
    m->navigate ("sequencer_bt_id");
    m->removeComponentListener (&watch);
    EXPECT_EQ (watch.joinedVisible, juce::Array<bool> ({ false, false }));
    EXPECT_FALSE (sequencerShownAtFill) << "the window fills before the sequencer page shows";
    EXPECT_EQ (visiblePages (*m), juce::Array<juce::Component*> { m->sequencerPanel.get() });
}

TEST_F (MainComponentTest, TheSequencerFillsOnlyWhenEnteredAndIsUndoneOnEveryWayOut)
{
    auto m = openDemo ("Full");
    m->navigate ("sequencer_bt_id");
    // Entering asks for three things in this order, and leaving through the bar undoes them with
    // narrow, unlock and restore.
    EXPECT_EQ (requests.take(), juce::StringArray ({ "wide", "fill", "lock" }));

    m->navigate ("sequencer_bt_id");
    EXPECT_TRUE (requests.take().isEmpty()) << "re-entering must not save the filled bounds again";

    m->navigate ("general_bt_id");
    EXPECT_EQ (requests.take(), juce::StringArray ({ "narrow", "unlock", "restore" }));

    m->navigate ("sequencer_bt_id");
    requests.take();
    m->navigate ("librarian_bt_id");
    // No "narrow" here: the librarian is a wide page too, so the width does not change between the
    // two.
    EXPECT_EQ (requests.take(), juce::StringArray ({ "unlock", "restore" }));

    m->navigate ("sequencer_bt_id");
    requests.take();
    m->leaveToWelcome();
    EXPECT_EQ (requests.take(), juce::StringArray ({ "unlock", "restore", "back" }));
}

TEST_F (MainComponentTest, LeavingThePageFromInsideOpensAnotherFirstPage)
{
    auto m = openDemo ("SeqFirst");
    ASSERT_EQ (m->navigationBar->items[0]->button.getComponentID(), "sequencer_bt_id");
    m->showStartPage();
    SimulatedMidiRig::runPendingMessages();
    ASSERT_NE (m->sequencerPanel, nullptr);
    ASSERT_TRUE (m->sequencerPanel->isVisible());

    // The sequencer is this model's first entry, so returning to the plain start page would open
    // it again. Leaving from inside has to pass it over and take the update page.
    m->leaveSequencerPage();
    SimulatedMidiRig::runPendingMessages();
    EXPECT_FALSE (m->sequencerPanel->isVisible());
    EXPECT_EQ (visiblePages (*m), juce::Array<juce::Component*> { m->updatePanel.get() });
}

TEST_F (MainComponentTest, AChoiceMadeRightAfterTheFirstPageWasChosenStands)
{
    // The first page is shown at once; a choice right after it, before any message is handled,
    // is not undone by anything still queued.
    auto m = openDemo ("Full");
    m->showStartPage();
    EXPECT_EQ (visiblePages (*m), juce::Array<juce::Component*> { m->generalPanel.get() });
    m->navigate ("sequencer_bt_id");
    SimulatedMidiRig::runPendingMessages();
    ASSERT_NE (m->sequencerPanel, nullptr);
    EXPECT_EQ (visiblePages (*m), juce::Array<juce::Component*> { m->sequencerPanel.get() });
    EXPECT_EQ (selectedId (*m), "sequencer_bt_id");
    EXPECT_TRUE (m->sequencerFillActive);
    EXPECT_EQ (requests.take(), juce::StringArray ({ "wide", "fill", "lock" }));

    // Return from inside the sequencer page, then straight back to it.
    m->leaveSequencerPage();
    EXPECT_EQ (visiblePages (*m), juce::Array<juce::Component*> { m->generalPanel.get() });
    m->navigate ("sequencer_bt_id");
    SimulatedMidiRig::runPendingMessages();
    EXPECT_EQ (visiblePages (*m), juce::Array<juce::Component*> { m->sequencerPanel.get() });
    EXPECT_TRUE (m->sequencerFillActive);
    // Leaving from inside gives unlock and restore before narrow, whereas a click on another entry
    // gives narrow first. The second entry then repeats the full wide, fill, lock.
    EXPECT_EQ (requests.take(), juce::StringArray ({ "unlock", "restore", "narrow", "wide", "fill", "lock" }));
}

TEST_F (MainComponentTest, LeavingTheDeviceWaitsForTheUpdateAndNeedsAWindow)
{
    auto m = openDemo ("Full");
    core->updateController->updating = true;
    m->leaveToWelcome();
    EXPECT_TRUE (requests.take().isEmpty());
    core->updateController->updating = false;

    m->demoBanner->exitButton.onClick();
    EXPECT_EQ (requests.take(), juce::StringArray ("back"));

    // Without this callback nobody could replace the component, so leaving must do nothing and
    // keep the controllers its pages rely on.
    m->onBackToWelcome = nullptr;
    m->leaveToWelcome();
    EXPECT_NE (core->generalController, nullptr) << "without a window nothing is torn down";
}

TEST_F (MainComponentTest, TheToggleIsIgnoredOnAWidePage)
{
    auto m = openDemo ("Full");
    m->toggleNavigationColumn();
    // One toggle leaves the column open, so it starts out collapsed. Opening the librarian
    // collapses it again, and from then on the toggle has no effect.
    EXPECT_FALSE (m->navigationCollapsed);
    m->navigate ("librarian_bt_id");
    EXPECT_TRUE (m->navigationCollapsed);
    EXPECT_TRUE (m->widePageShown);
    m->toggleNavigationColumn();
    EXPECT_TRUE (m->navigationCollapsed);
}

TEST_F (MainComponentTest, TheBusyOverlayFollowsTheCoresProgressOutsideDemoMode)
{
    // A simulated instrument is connected here because openDemo would put the core into demo mode.
    // It is declared before the component and so outlives it.
    SimulatedInstrument synth (rig.ports, core->getDeviceByName ("Full"));
    ASSERT_TRUE (connect (0));
    MainComponent m;

    core->busyProgress = 0.4;
    // The synchronous message runs the listeners before it returns, so the overlay can be checked
    // on the next line.
    core->generalController->sendSynchronousChangeMessage();
    EXPECT_TRUE (m.busyOverlay.isVisible());
    EXPECT_EQ (m.busyOverlay.getBounds(), m.getLocalBounds());
    // A higher child index lies further in front. The overlay has to be above the bar and all
    // pages to cover the whole component.
    const int overlay = m.getIndexOfChildComponent (&m.busyOverlay);
    EXPECT_GT (overlay, m.getIndexOfChildComponent (m.navigationBar.get()));
    for (auto* page : m.pages)
        EXPECT_GT (overlay, m.getIndexOfChildComponent (page));
    core->busyText = "Reading patch 3 of 128";
    // Calling the timer by hand makes the overlay fetch the new text without waiting for a real
    // tick.
    m.busyOverlay.timerCallback();
    EXPECT_EQ (m.busyOverlay.getStatusLabel().getText(), core->busyText) << "the overlay shows the core's status";

    core->busyProgress = 0.0;
    core->generalController->sendSynchronousChangeMessage();
    EXPECT_FALSE (m.busyOverlay.isVisible());
}
