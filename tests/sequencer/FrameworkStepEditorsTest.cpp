/*
 * Opens the step-grid editors for a connected sequencer type, works them as a user would, and
 * checks what reaches the model, the instrument, the dialogs or a file. A test connects a type
 * first, builds its panel through the factory, and then presses cells or buttons through the
 * helpers of the fixture class. A cell press changes the controller's data directly, whereas store
 * and recall send messages, so the checks of those settle the rig before reading what was sent.
 * One table of cases serves both the click test and the export test.
 */
#include <gtest/gtest.h>

#include "app/MouseEvents.h"
#include "sequencer/ChangeCounter.h"
#include "sequencer/SequencerFixture.h"
#include "sequencer/SequencerItemStep.h"
#include "sequencer/SequencerPanels.h"
#include "sequencer/SequencerStepPanel.h"
#include "sequencer/SequnecerPanel_type9.h"

namespace
{
using Bytes = juce::Array<juce::uint8>;

/** One editor's case: the cell clicked (lane, step), where its value lands in the model, what a
    click and then a right click leave there, and the pattern selectors' request bytes. */
struct EditorCase
{
    // Goes to connectType as well as to the factory, so that the connected sequencer and the
    // opened page agree.
    int type;
    int lane, step;
    // A lambda without captures converts to this plain pointer. It returns int whatever the
    // element type of the array is, so one comparison serves the whole table.
    int (*modelValue) (SequencerController&);
    // The right click follows on the same cell and so starts from afterClick: the gate goes from 3
    // to 4 and back to 3.
    int afterClick, afterRightClick;
    /** The image keeps the value; a slide or a velocity of a step without a note it drops. */
    bool keptInFile = true;
};

// Notes are stored as rows counted down from the highest key, so a right click, which lowers the
// pitch, raises the number. Row 36 is the lowest key of type 1: a first click lands in the middle
// at 18, and the next lower key is 19. Type 2 keeps four note slots per step, which puts slot 3 of
// step 31 at 4 x 31 + 3 = 127. The drum types store one row after another, so their index is lane
// x steps + step.
const EditorCase editors[] = {
    // Type 0: the note lane; a first click puts the middle key (code 60, row 60).
    { 0, 0, 2, [] (SequencerController& c) { return c.sequencerData00.notes[2]; }, 60, 61 },
    // Gate lane of type 0 starts at 3 and steps within 0..7.
    { 0, 1, 5, [] (SequencerController& c) { return c.sequencerData00.gates[5]; }, 4, 3 },
    { 1, 2, 3, [] (SequencerController& c) { return (int) c.sequencerData01.slides[3]; }, 1, 0, false },
    { 1, 0, 0, [] (SequencerController& c) { return c.sequencerData01.notes[0]; }, 18, 19 },
    // Velocity of note slot 2 of step 3 is element 4 x 3 + 1.
    { 2, 5, 3, [] (SequencerController& c) { return c.sequencerData02.velocities[13]; }, 1, 0, false },
    { 2, 3, 31, [] (SequencerController& c) { return c.sequencerData02.notes[127]; }, 60, 61 },
    { 3, 8, 15, [] (SequencerController& c) { return c.sequencerData03.cells[8 * 16 + 15]; }, 1, 0 },
    { 6, 15, 23, [] (SequencerController& c) { return c.sequencerData06.cells[15 * 24 + 23]; }, 1, 0 },
    { 11, 12, 31, [] (SequencerController& c) { return c.sequencerData11.cells[12 * 32 + 31]; }, 1, 0 },
};

class SequencerStepEditors : public SequencerFixture
{
protected:
    // The caller owns the panel and gets null when the factory built something other than a step
    // editor.
    std::unique_ptr<SequencerStepPanel> openPanel (int type)
    {
        // release() hands the panel over from the factory's base pointer to the derived one, so it
        // has a single owner throughout.
        std::unique_ptr<SequencerStepPanel> panel (dynamic_cast<SequencerStepPanel*> (SequencerPanels::create (type).release()));
        // An EXPECT, because the ASSERT macros return without a value and cannot stand in a
        // function that returns one.
        EXPECT_NE (panel, nullptr) << type;
        if (panel != nullptr)
            panel->setSize (1400, 900);
        return panel;
    }

    // Calls the panel's listener method directly, so the handler has run when this returns and no
    // message loop is needed.
    static void click (SequencerStepPanel& panel, const juce::String& id)
    {
        auto* button = dynamic_cast<juce::Button*> (panel.findControl (id));
        // A failed ASSERT leaves this helper but not the calling test, which goes on with its next
        // line.
        ASSERT_NE (button, nullptr) << id;
        panel.buttonClicked (button);
    }

    // The returned pointer is borrowed: the cell stays with the panel's table.
    static SequencerItemStep* cell (SequencerStepPanel& panel, int lane, int step)
    {
        return panel.getContent().getTable()->getCell (lane, step);
    }

    /** Clicks the cell (a right click when rightClick) as the user does. */
    static void clickCell (SequencerItemStep& item, bool rightClick)
    {
        const auto button = rightClick ? juce::ModifierKeys::rightButtonModifier : juce::ModifierKeys::leftButtonModifier;
        // No mouse-up follows, so a cell has to change its value on the press itself.
        item.mouseDown (mouseEventAt (item, { 3, 3 }, false, juce::ModifierKeys (button)));
    }
};

TEST_F (SequencerStepEditors, AClickAndARightClickOnACellWriteItsStepInTheModel)
{
    for (auto& e : editors)
    {
        // Connecting has to come before the panel is opened: without a sequencer controller the
        // factory gives a message page instead of an editor.
        auto& sequencer = connectType (e.type);
        auto panel = openPanel (e.type);
        ASSERT_NE (panel, nullptr);
        auto* item = cell (*panel, e.lane, e.step);
        ASSERT_NE (item, nullptr) << e.type;
        clickCell (*item, false);
        EXPECT_EQ (e.modelValue (sequencer), e.afterClick) << e.type << " lane " << e.lane;
        // Pressed on the same cell without a reset, so this step starts from the value the left
        // click has just left.
        clickCell (*item, true);
        EXPECT_EQ (e.modelValue (sequencer), e.afterRightClick) << e.type << " lane " << e.lane;
    }
}

// Row 36 is the bottom of type 1's range. One key lower turns it into -1, the value of a step
// without a note, and a further right click stays there instead of wrapping round or starting
// again at the middle key.
TEST_F (SequencerStepEditors, ANoteGoesToNoneBelowTheLowestKey)
{
    auto& sequencer = connectType (1);
    auto panel = openPanel (1);
    auto* note = cell (*panel, 0, 4);
    sequencer.sequencerData01.notes.set (4, 36); // the lowest key
    clickCell (*note, true);
    EXPECT_EQ (sequencer.sequencerData01.notes[4], -1);
    clickCell (*note, true);
    EXPECT_EQ (sequencer.sequencerData01.notes[4], -1);
}

TEST_F (SequencerStepEditors, StoreSendsTheControllersPayloadsAndRecallAsksForTheSelectedPattern)
{
    for (int type : { 0, 1, 2, 3, 6, 11 })
    {
        auto& sequencer = connectType (type);
        auto panel = openPanel (type);
        // Gives the pattern a value of its own, so that the payloads compared below don't come
        // from an untouched model.
        clickCell (*cell (*panel, 0, 1), false);
        // Worked out before the press, as the yardstick for what the button sends.
        const auto expected = sequencer.storePayloads (type);
        click (*panel, "store");
        rig.settle();
        const auto stored = sent (0x78);
        // Stops the test on a wrong count, because the loop below indexes stored by the size of
        // expected.
        ASSERT_EQ ((int) stored.size(), expected.size()) << type;
        for (int i = 0; i < expected.size(); ++i)
            EXPECT_EQ (stored[(size_t) i], expected[i]) << type;

        // The selectors write the model; showing the page recalls that pattern.
        auto* patternBox = dynamic_cast<TitleCombobox*> (panel->findControl ("pattern"));
        ASSERT_NE (patternBox, nullptr) << type;
        patternBox->value = 5;
        // The test sets the box's value itself and then tells the panel, which takes the new
        // pattern number into the model.
        panel->titleComboboxChanged (patternBox, 0);
        // Drops the store messages too, so the next type in the loop starts its count of them from
        // nothing.
        instrument->received.clear();
        rig.advance (1000);
        panel->requestData();
        rig.settle();
        const auto requests = sent (0x77);
        // Exactly one request also shows that changing the selector asked for nothing on its own.
        ASSERT_EQ (requests.size(), 1u) << type;
        ASSERT_EQ (requests[0].size(), 2) << type;
        // The second byte carries the pattern: the 5 chosen in the box arrives as 5.
        EXPECT_EQ (requests[0][1], 5) << type;

        instrument->received.clear();
        rig.advance (1000);
        click (*panel, "recall");
        rig.settle();
        EXPECT_EQ (sent (0x77).size(), 1u) << type;
    }
}

TEST_F (SequencerStepEditors, AStoreRefusedWhileTheLastOneWaitsIsReported)
{
    auto& sequencer = connectType (11);
    auto panel = openPanel (11);
    // Set by hand to stand for a store that has not finished. The button must then send nothing
    // and report the refusal once.
    sequencer.isStorePending = true;
    click (*panel, "store");
    rig.settle();
    EXPECT_TRUE (sent (0x78).empty());
    EXPECT_EQ (texts(), std::vector<juce::String> { SequencerController::storeRefusedText });
}

TEST_F (SequencerStepEditors, ExportThenImportThroughTheButtonsGivesThePatternBack)
{
    const auto folder = temp.file ("patterns");
    folder.createDirectory();
    for (auto& e : editors)
    {
        // These values are dropped from the image when their step has no note, so an import could
        // not bring them back.
        if (! e.keptInFile)
            continue;
        auto& sequencer = connectType (e.type);
        auto panel = openPanel (e.type);
        clickCell (*cell (*panel, e.lane, e.step), false);
        // Type and lane are both in the name, so the two type 0 cases get the separate files
        // type0-0.seq and type0-1.seq.
        const auto file = folder.getChildFile ("type" + juce::String (e.type) + "-" + juce::String (e.lane) + ".seq");
        click (*panel, "export");
        // The button asks for a file first, and the export is finished by this answer.
        files.answer (file);
        ASSERT_TRUE (file.existsAsFile()) << e.type;

        clickCell (*cell (*panel, e.lane, e.step), true);
        // Makes sure the right click really moved the value away. Otherwise the last check would
        // pass even if the import did nothing.
        ASSERT_NE (e.modelValue (sequencer), e.afterClick);
        click (*panel, "import");
        files.answer (file);
        EXPECT_EQ (e.modelValue (sequencer), e.afterClick) << e.type << " lane " << e.lane;
    }
}

TEST_F (SequencerStepEditors, DemoModeRefusesStoreAndRecallWithItsBox)
{
    for (int type : { 0, 1, 2, 3, 6, 11 })
    {
        connectType (type);
        core->disconnectMidiDevices();
        ASSERT_TRUE (core->gotoDemoDeviceByName (modelName (type)));
        auto panel = openPanel (type);
        // Clears what connecting and switching to demo mode may have raised, so the next check
        // sees just the page's own request.
        dialogs.requests.clear();
        panel->requestData();
        EXPECT_TRUE (dialogs.requests.empty()) << "showing the page in demo mode asks nothing";
        for (auto* id : { "store", "recall" })
        {
            click (*panel, id);
            ASSERT_EQ (dialogs.requests.size(), 1u) << type << id;
            EXPECT_EQ (dialogs.requests[0].title, "Not available in demo");
            EXPECT_TRUE (dialogs.requests[0].text.startsWith (juce::String ("Sequencer ") + (id[0] == 's' ? "Store" : "Recall")));
            dialogs.requests.clear();
        }
        // A refused button must leave neither flag set, since a pending store would make a later
        // one be refused.
        EXPECT_FALSE (core->sequencerController->isStorePending);
        EXPECT_FALSE (core->sequencerController->isWaitingForData);
    }
}

TEST_F (SequencerStepEditors, SettingsWriteTheModelAndAModelChangeShowsItAgain)
{
    auto& sequencer = connectType (3);
    auto panel = openPanel (3);
    auto* lastStep = dynamic_cast<ValueBox*> (panel->findControl ("last_step"));
    ASSERT_NE (lastStep, nullptr);
    lastStep->value = 8;
    panel->valueBoxValueChanged (lastStep);
    EXPECT_EQ (sequencer.sequencerData03.lastStep, 8);
    // The model's change message redraws the grid.
    sequencer.sequencerData03.dispatchPendingMessages();
    // lastStep counts steps from one and cells count from zero: with 8, cell 7 is the last in use.
    EXPECT_TRUE (cell (*panel, 0, 7)->isInUse());
    EXPECT_FALSE (cell (*panel, 0, 8)->isInUse());

    sequencer.sequencerData03.scale = 2;
    sequencer.sequencerData03.lastStep = 12;
    // Writing the fields directly tells no listener, so the message is sent by hand once both are
    // set.
    sequencer.sequencerData03.sendSynchronousChangeMessage();
    EXPECT_EQ (lastStep->value, 12);
    EXPECT_EQ (dynamic_cast<TitleCombobox*> (panel->findControl ("scale"))->value, 2);
    EXPECT_TRUE (cell (*panel, 0, 11)->isInUse()) << "the table listens to the model too";
}

// A store writes the image as an export does: the steps left without a note are sent as rests,
// and the page's model says so at once, with one change message.
TEST_F (SequencerStepEditors, AStoreOfANoteTypeShowsTheRestsItSends)
{
    for (int type : { 0, 1 })
    {
        auto& sequencer = connectType (type);
        auto panel = openPanel (type);
        // Reads the model again at each call. The cast gives both branches the type int, as the
        // two rests arrays differ in element type.
        auto restOfFirstStep = [&sequencer, type] {
            return type == 0 ? sequencer.sequencerData00.rests[0] : (int) sequencer.sequencerData01.rests[0];
        };
        auto& model = type == 0 ? static_cast<juce::ChangeBroadcaster&> (sequencer.sequencerData00)
                                : static_cast<juce::ChangeBroadcaster&> (sequencer.sequencerData01);
        ASSERT_EQ (restOfFirstStep(), 0) << type;
        // Attached after the page is built, so changes made while opening it are not counted.
        ChangeCounter changes (model);
        click (*panel, "store");
        EXPECT_EQ (changes.count(), 1) << type;
        EXPECT_EQ (restOfFirstStep(), 1) << type;
        click (*panel, "store");
        // The count is a running total, so 1 here means that the second press added none.
        EXPECT_EQ (changes.count(), 1) << type << ": a second store changes nothing";
    }
}

TEST_F (SequencerStepEditors, DumpAndMergeOnlyWhereTheTypeHasABankFile)
{
    for (int type : { 0, 1, 2, 3, 6, 11 })
    {
        connectType (type);
        auto panel = openPanel (type);
        // Type 2 has a pattern editor but no bank layout, so its page offers neither button.
        const bool bank = type != 2;
        EXPECT_EQ (panel->findControl ("dump") != nullptr, bank) << type;
        EXPECT_EQ (panel->findControl ("merge") != nullptr, bank) << type;
    }
}

TEST_F (SequencerStepEditors, TypeNineSaysItHoldsNoPattern)
{
    connectType (9);
    // Built straight from the factory, because openPanel expects a step editor and this page is
    // not one.
    auto panel = SequencerPanels::create (9);
    auto* page = dynamic_cast<SequnecerPanel_type9*> (panel.get());
    ASSERT_NE (page, nullptr);
    EXPECT_TRUE (page->getText().contains ("holds no pattern"));
    page->requestData();
    EXPECT_TRUE (sent (0x77).empty());
}
} // namespace
