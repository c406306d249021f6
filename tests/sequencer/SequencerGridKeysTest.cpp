#include <gtest/gtest.h>

#include "sequencer/SequencerDrumTableGrid.h"
#include "sequencer/SequencerDrumTableSteps.h"
#include "sequencer/SequencerFixture.h"
#include "sequencer/SequencerItemGrid.h"
#include "sequencer/SequencerItemStep.h"
#include "sequencer/SequencerMainContentGrid.h"
#include "sequencer/SequencerPanels.h"
#include "sequencer/SequencerStepPanel.h"
#include "sequencer/SongModePanel.h"
#include "support/OnDisplay.h"
#include "widgets/WidgetParts.h"

namespace
{
/** The page viewport of a song-mode panel. */
struct PageViewport : SongModePanel
{
    static juce::Viewport& of (SongModePanel& panel) { return panel.*(&PageViewport::pageViewport); }
};

/** A sequencer page in a window of its own, driven through the window's peer as the display
    server drives it. */
class SequencerGridKeysTest : public SequencerFixture
{
protected:
    void openPage (int type)
    {
        connectType (type);
        page = SequencerPanels::create (type);
        page->setBounds (0, 0, 1600, 900);
        page->addToDesktop (0);
        page->setVisible (true);
        SequencerModels::withModel<SequencerModels::Kind::songMode> (*core->sequencerController, type, [] (auto& m) {
            // Wider than the view, so that the grid can move along.
            m.patternLength = 64;
            m.sendSynchronousChangeMessage();
        });
        // The window's own focus comes from the display server; a click before it arrives would
        // have its focus handed back to the page when it does.
        page->getPeer()->grabFocus();
        OnDisplay::pumpUntil ([this] { return page->getPeer()->isFocused(); });
        page->grabKeyboardFocus();
        settle();
    }

    void TearDown() override
    {
        page.reset();
        SequencerFixture::TearDown();
    }

    /** Lets what the events set off (the focus change, a scroll bar's move) reach everyone. */
    static void settle() { OnDisplay::drain(); }

    void clickAt (juce::Component& target, juce::Point<int> where)
    {
        auto* peer = page->getPeer();
        const auto at = page->getLocalPoint (&target, where).toFloat();
        const auto time = juce::Time::currentTimeMillis();
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, at, {}, 0.0f, 0.0f, time);
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, at,
                                juce::ModifierKeys::leftButtonModifier, 1.0f, 0.0f, time + 1);
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, at, {}, 0.0f, 0.0f, time + 2);
        settle();
    }

    void click (juce::Component& target) { clickAt (target, target.getLocalBounds().getCentre()); }

    /** A key through the window, and what it sets off (a scroll bar moves its view later). */
    bool press (int key)
    {
        const bool used = page->getPeer()->handleKeyPress (juce::KeyPress (key));
        settle();
        return used;
    }

    std::unique_ptr<SequnecerPanel> page;
};

struct Press
{
    int key;
    int columns, rows;
};
} // namespace

// After a click on a step the arrow keys move a song-mode grid by one cell or one row, as they do
// with the page focused; types 8, 12, 4 and 5 have no vertical keys, so up and down leave it.
TEST_F (SequencerGridKeysTest, AfterAClickOnAStepTheKeysMoveTheGridByCells)
{
    if (! OnDisplay::here())
        return;
    for (int type : { 4, 5, 7, 8, 10, 12 })
    {
        SCOPED_TRACE (type);
        openPage (type);
        auto* grid = WidgetParts::findChildOfType<SequencerMainContentGrid> (*page);
        ASSERT_NE (grid, nullptr);
        auto* cell = grid->getDrumTable()->cellAt (1, 2);
        ASSERT_NE (cell, nullptr);
        click (*cell);
        OnDisplay::pumpUntil ([this] { return juce::Component::getCurrentlyFocusedComponent() != page.get(); });
        ASSERT_NE (juce::Component::getCurrentlyFocusedComponent(), page.get()) << "the click focuses the grid";

        auto& view = grid->getViewport();
        const int size = grid->getCellSize();
        const int vertical = type == 7 || type == 10 ? 1 : 0;
        const Press presses[] = {
            { juce::KeyPress::rightKey, 1, 0 },
            { juce::KeyPress::rightKey, 2, 0 },
            { juce::KeyPress::downKey, 2, vertical },
            { juce::KeyPress::leftKey, 1, vertical },
            { juce::KeyPress::upKey, 1, 0 },
            { juce::KeyPress::leftKey, 0, 0 },
        };
        for (const auto& p : presses)
        {
            EXPECT_TRUE (press (p.key)) << p.key;
            EXPECT_EQ (view.getViewPosition(), juce::Point<int> (p.columns * size, p.rows * size)) << p.key;
        }
        page.reset();
    }
}

// Whatever inside the page holds the focus, the arrow keys move the grid and leave the page where
// it is; a text field keeps them for its caret.
TEST_F (SequencerGridKeysTest, WhereverTheFocusIsTheKeysMoveTheGrid)
{
    if (! OnDisplay::here())
        return;
    struct Holder
    {
        const char* what;
        std::function<juce::Component*(SongModePanel&)> find;
        bool gridMoves;
    };
    const Holder holders[] = {
        { "a section list", [] (SongModePanel& p) { return p.findCompInUI ("songsection3"); }, true },
        { "a tool-row button", [] (SongModePanel& p) { return p.findCompInUI ("export"); }, true },
        { "the page's view", [] (SongModePanel& p) { return &PageViewport::of (p); }, true },
        { "the pattern name", [] (SongModePanel& p) { return p.findCompInUI ("textEditor"); }, false },
    };
    for (int type : { 10, 12 })
        for (const auto& holder : holders)
        {
            SCOPED_TRACE (juce::String (type) + ", " + holder.what);
            openPage (type);
            auto& panel = dynamic_cast<SongModePanel&> (*page);
            auto* focus = holder.find (panel);
            ASSERT_NE (focus, nullptr);
            focus->grabKeyboardFocus();
            settle();
            ASSERT_TRUE (focus->hasKeyboardFocus (false));

            auto* grid = WidgetParts::findChildOfType<SequencerMainContentGrid> (*page);
            const int size = grid->getCellSize();
            const int rows = type == 10 ? 1 : 0;
            press (juce::KeyPress::rightKey);
            press (juce::KeyPress::downKey);
            const auto expected = holder.gridMoves ? juce::Point<int> (size, rows * size) : juce::Point<int>();
            EXPECT_EQ (grid->getViewport().getViewPosition(), expected);
            EXPECT_EQ (PageViewport::of (panel).getViewPosition(), juce::Point<int>()) << "the page stays";
            page.reset();
        }
}

// The note and compact drum pages have no grid keys: after a click on a step the arrow keys leave
// the grid where it is, as with the page focused.
TEST_F (SequencerGridKeysTest, StepPagesKeepTheirGridAfterAClick)
{
    if (! OnDisplay::here())
        return;
    for (int type : { 0, 1, 2, 3, 6, 11 })
    {
        SCOPED_TRACE (type);
        openPage (type);
        auto& panel = dynamic_cast<SequencerStepPanel&> (*page);
        auto* cell = panel.getContent().getTable()->getCell (0, 1);
        ASSERT_NE (cell, nullptr);
        click (*cell);
        auto* view = WidgetParts::findChildOfType<juce::Viewport> (panel.getContent());
        ASSERT_NE (view, nullptr);
        const auto before = view->getViewPosition();
        for (int key : { juce::KeyPress::rightKey, juce::KeyPress::downKey, juce::KeyPress::leftKey, juce::KeyPress::upKey })
        {
            press (key);
            EXPECT_EQ (view->getViewPosition(), before) << key;
        }
        page.reset();
    }
}
