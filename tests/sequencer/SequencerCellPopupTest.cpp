/*
 * Opens the step editors of several sequencer types, presses their buttons and checks both what
 * reaches the model's arrays and what the editor then shows. The helpers find rows by caption and
 * buttons by text, so a test names what is on the screen instead of a position. Steps lie in flat
 * arrays with 64 to a track, hence indices such as 2 * 64 + 2. An editor takes over a step when it
 * is created or when showStep is called, so the tests set the arrays before that.
 */
#include "sequencer/SequencerCellPopup.h"
#include "sequencer/SequencerCellPopup04.h"
#include "sequencer/SequencerCellPopup08.h"
#include "sequencer/SequencerCellPopup10.h"
#include "sequencer/SequencerCellPopup12.h"

#include "sequencer/SequencerFixture.h"

namespace
{
/** The layout row of a caption, or -1. */
int rowOf (SequencerCellPopup& editor, const juce::String& caption)
{
    // Hidden captions are found too, which lets a test ask for the Level row while it is not
    // shown. A null caption marks the end of the rows.
    for (int k = 0; editor.getCaption (k) != nullptr; ++k)
        if (editor.getCaption (k)->getText() == caption)
            return k;
    return -1;
}

bool isLit (juce::TextButton* button)
{
    // The lit state is a colour here and not a toggle state, so it is read back from the button's
    // colour.
    return button->findColour (juce::TextButton::buttonColourId) == SequencerCellPopup::litColour();
}

/** The captions of the shown buttons of a row, with "*" after the lit ones. */
juce::StringArray shownButtons (SequencerCellPopup& editor, int layoutRow)
{
    juce::StringArray shown;
    // A null button ends the row. Hidden buttons are left out, so a place in the result is counted
    // among the shown buttons only.
    for (int k = 0; auto* button = editor.getButton (layoutRow, k); ++k)
        if (button->isVisible())
            shown.add (button->getButtonText() + (isLit (button) ? "*" : ""));
    return shown;
}

juce::StringArray captions (SequencerCellPopup& editor)
{
    juce::StringArray texts;
    for (int k = 0; auto* caption = editor.getCaption (k); ++k)
        if (caption->isVisible())
            texts.add (caption->getText());
    return texts;
}
} // namespace

class SequencerCellPopupTest : public SequencerFixture
{
protected:
    void click (SequencerCellPopup& editor, const juce::String& rowCaption, const juce::String& buttonText)
    {
        const int layoutRow = rowOf (editor, rowCaption);
        // A failed assertion leaves this helper but not the test that called it, so the test goes
        // on with its next line.
        ASSERT_GE (layoutRow, 0) << rowCaption.toStdString();
        for (int k = 0; auto* button = editor.getButton (layoutRow, k); ++k)
            if (button->isVisible() && button->getButtonText() == buttonText)
            {
                // JUCE posts a triggered click as a message, so nothing has been written before
                // the rig has settled.
                button->triggerClick();
                rig.settle();
                return;
            }
        FAIL() << "no button " << buttonText << " in " << rowCaption;
    }

    void pickQuan (SequencerCellPopup& editor, const juce::String& caption)
    {
        auto* list = editor.getQuanList();
        ASSERT_NE (list, nullptr);
        // The id is looked up by the item's text, so the tests do not depend on how the ids are
        // numbered. The synchronous notification lets the editor handle the choice before
        // setSelectedId returns.
        for (int i = 0; i < list->getNumItems(); ++i)
            if (list->getItemText (i) == caption)
                list->setSelectedId (list->getItemId (i), juce::sendNotificationSync);
        rig.settle();
    }
};

TEST_F (SequencerCellPopupTest, Type8WritesTheStepAttributes)
{
    auto& model = connectType (8).sequencerData08;
    // TRIG2 at column 3
    const int index = 2 * 64 + 3 - 1;
    // The column counts from 1 and the array from 0, so the index is 2 * 64 + 3 - 1 = 130.
    auto editor = SequencerStepEditor::create (8, 2, index);
    ASSERT_NE (editor, nullptr);
    auto& popup = dynamic_cast<SequencerCellPopup&> (*editor);
    EXPECT_NE (dynamic_cast<SequencerCellPopup08*> (editor.get()), nullptr);
    EXPECT_EQ (popup.getStepIndex(), 130);
    EXPECT_EQ (captions (popup), juce::StringArray ({ "Probability", "Flam", "Repeat", "Repeat Ct." }));
    EXPECT_EQ (popup.getQuanList(), nullptr);
    EXPECT_EQ (popup.getWidth(), 262);
    EXPECT_EQ (popup.getHeight(), 154);

    EXPECT_EQ (shownButtons (popup, rowOf (popup, "Repeat Ct.")), juce::StringArray ({ "1*", "2", "4", "8" }));
    click (popup, "Repeat Ct.", "4");
    // The stored code is the button's position and not its caption: 1, 2, 4 and 8 become 0, 1, 2
    // and 3.
    EXPECT_EQ (model.repeatCounts[130], 2);
    EXPECT_EQ (shownButtons (popup, rowOf (popup, "Repeat Ct.")), juce::StringArray ({ "1", "2", "4*", "8" }));

    EXPECT_EQ (shownButtons (popup, rowOf (popup, "Probability")), juce::StringArray ({ "On", "Off*" }));
    click (popup, "Probability", "On");
    EXPECT_EQ (model.probabilities[130], 1);
    EXPECT_EQ (shownButtons (popup, rowOf (popup, "Probability")), juce::StringArray ({ "On*", "Off" }));
    // Pressing a lit button again leaves it lit; On and Off choose a value and do not toggle it.
    click (popup, "Probability", "On");
    EXPECT_EQ (shownButtons (popup, rowOf (popup, "Probability")), juce::StringArray ({ "On*", "Off" }));

    click (popup, "Flam", "On");
    click (popup, "Repeat", "On");
    click (popup, "Repeat", "Off");
    EXPECT_EQ (model.flams[130], 1);
    EXPECT_EQ (model.repeats[130], 0);
    // nothing else changed
    int set = 0;
    // Counts the entries that are not 0 instead of adding them up. Probability, flam and repeat
    // count of step 130 remain, while repeat has gone back to 0, so a total of 3 means that no
    // other step was touched.
    for (auto* a : { &model.probabilities, &model.flams, &model.repeats, &model.repeatCounts })
        for (int v : *a)
            set += v != 0 ? 1 : 0;
    EXPECT_EQ (set, 3);

    // Row 0 has no step editor in this type, and create answers with null instead of an empty
    // editor.
    EXPECT_EQ (SequencerStepEditor::create (8, 0, 5), nullptr);
}

TEST_F (SequencerCellPopupTest, Type4WritesTheStepsAccentAndAttributes)
{
    auto& model = connectType (4).sequencerData04;
    // Grid row 2 is model row 1: the accent row (model row 11) is shown on top.
    const int index = 1 * 64 + 7 - 1;
    // Column 7 of model row 1 is index 1 * 64 + 7 - 1 = 70. The row passed to create is the grid
    // row, which is one higher than the model row inside the index.
    auto editor = SequencerStepEditor::create (4, 2, index);
    ASSERT_NE (dynamic_cast<SequencerCellPopup04*> (editor.get()), nullptr);
    auto& popup = dynamic_cast<SequencerCellPopup&> (*editor);
    EXPECT_EQ (captions (popup), juce::StringArray ({ "Accent", "Probability", "Flam", "Repeat", "Repeat Ct." }));
    EXPECT_EQ (popup.getQuanList(), nullptr);

    click (popup, "Accent", "On");
    click (popup, "Repeat", "On");
    click (popup, "Repeat Ct.", "8");
    EXPECT_EQ (model.accents[index], 1);
    EXPECT_EQ (model.repeats[index], 1);
    EXPECT_EQ (model.repeatCounts[index], 3);
    EXPECT_EQ (shownButtons (popup, rowOf (popup, "Accent")), juce::StringArray ({ "On*", "Off" }));

    // They travel in the pattern block as the step's bits 1, 4 and 5-6.
    juce::HeapBlock<juce::uint8> block (SequencerData04::patternDataLength, true);
    model.getPatternData (block);
    SequencerData04 copy;
    // The block started zeroed and copy is a new model, so the values pressed above can reach copy
    // only through the block. A repeat count of 3 sets both of its bits.
    ASSERT_TRUE (copy.setPatternData (block, SequencerData04::patternDataLength));
    EXPECT_EQ (copy.accents[index], 1);
    EXPECT_EQ (copy.repeats[index], 1);
    EXPECT_EQ (copy.repeatCounts[index], 3);
    // Probability was not pressed, so the 0 shows that the other attributes do not spill into its
    // place in the block.
    EXPECT_EQ (copy.probabilities[index], 0);

    EXPECT_EQ (SequencerStepEditor::create (4, 0, 11 * 64 + 3), nullptr) << "the accent row has no step attributes";
}

TEST_F (SequencerCellPopupTest, Type10LevelsOnlyOnTheRowsOwnOnSteps)
{
    auto& model = connectType (10).sequencerData10;
    // The row and the track inside the index differ: row 5 uses track 4, as 256 / 64 shows, and
    // rows 2 and 3 share track 2. On that shared track 1 and 2 are levels of the closed hat, while
    // 3 is the open hat. TOM 2 shows the stored values 1 to 3 as 4 to 6, so pressing 5 writes 2.
    const struct
    {
        const char* what;
        int row, index, stored;
        juce::StringArray buttons;
        const char* press;
        int written;
    } cases[] = {
        { "TOM 2", 5, 256 + 4, 3, { "4", "5", "6*" }, "5", 2 },
        { "BASS", 0, 0, 3, { "1", "2", "3*" }, "1", 1 },
        { "RIDE", 6, 320 + 7, 2, { "1", "2*" }, "1", 1 },
        { "CLOSED HI-HAT", 2, 128 + 4, 1, { "1*", "2" }, "2", 2 },
        // the open hat on this track's step: not the closed hat's to level
        { "CLOSED HI-HAT over OPEN HI-HAT", 2, 128 + 9, 3, {}, nullptr, 3 },
        { "OPEN HI-HAT", 3, 128 + 9, 3, {}, nullptr, 3 },
        { "BASS off", 0, 11, 0, {}, nullptr, 0 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // stepOn and stepLevel carry the same value for a step, so both are set before the editor
        // opens and both are checked after the click.
        model.stepOn.set (c.index, c.stored);
        model.stepLevel.set (c.index, c.stored);
        SequencerCellPopup10 editor (c.row, c.index);
        EXPECT_EQ (editor.getHeight(), 212);
        const int level = rowOf (editor, "Level");
        EXPECT_EQ (editor.getCaption (level)->isVisible(), ! c.buttons.isEmpty());
        EXPECT_EQ (shownButtons (editor, level), c.buttons);
        // the other rows keep their places
        EXPECT_EQ (editor.getCaption (rowOf (editor, "Probability"))->getY(), 35);
        if (c.press != nullptr)
        {
            click (editor, "Level", c.press);
            // The button number is the caption less the first caption of the row: 5 - 4 = 1 for
            // TOM 2 and 1 - 1 = 0 for the bass.
            EXPECT_TRUE (isLit (editor.getButton (level, juce::String (c.press).getIntValue() - (c.row == 5 ? 4 : 1))));
        }
        EXPECT_EQ (model.stepLevel[c.index], c.written);
        EXPECT_EQ (model.stepOn[c.index], c.written);
    }
}

TEST_F (SequencerCellPopupTest, Type7LevelsPerRowClass)
{
    auto& model = connectType (7).sequencerData07;
    // SNARE stores its caption as it is, whereas RIDE and BASS store the caption plus 1: a stored
    // 2 lights button 1, and pressing 2 writes 3. SIDESTICK and a step that is off show no level
    // buttons and keep their value.
    const struct
    {
        const char* what;
        int row, stored;
        juce::StringArray buttons;
        const char* press;
        int written;
    } cases[] = {
        { "SNARE", 1, 1, { "1*", "2", "3" }, "3", 3 },
        { "RIDE", 8, 2, { "1*", "2" }, "2", 3 },
        { "RIDE back", 8, 3, { "1", "2*" }, "1", 2 },
        { "BASS", 0, 2, { "1*", "2" }, "2", 3 },
        { "SIDESTICK", 2, 3, {}, nullptr, 3 },
        { "SNARE off", 1, 0, {}, nullptr, 0 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const int index = c.row * 64 + 5;
        model.stepOn.set (index, c.stored);
        model.stepLevel.set (index, c.stored);
        auto editor = SequencerStepEditor::create (7, c.row, index);
        auto& popup = dynamic_cast<SequencerCellPopup&> (*editor);
        EXPECT_EQ (shownButtons (popup, rowOf (popup, "Level")), c.buttons);
        if (c.press != nullptr)
            click (popup, "Level", c.press);
        EXPECT_EQ (model.stepLevel[index], c.written);
        EXPECT_EQ (model.stepOn[index], c.written);
    }
}

TEST_F (SequencerCellPopupTest, QuanAndRepeatCountCodes)
{
    // Negative values are stored as 128 plus the amount: -5 becomes 133, -12 becomes 140 and -23
    // becomes 151, which is 0x97. Zero and positive values are stored unchanged.
    const struct
    {
        int type;
        const char* caption;
        int code;
    } cases[] = { { 10, "-5", 133 }, { 10, "0", 0 }, { 10, "7", 7 },  { 7, "-12", 140 },
                  { 12, "-1", 0x81 }, { 12, "-23", 0x97 }, { 12, "23", 23 } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.type) + " " + c.caption);
        auto& controller = connectType (c.type);
        const auto arrays = StepArrays::of (controller, c.type);
        const int index = 70;
        // No item stands for 55, so the list opens with nothing selected, which JUCE reports as id
        // 0. Picking an item is then a real change, even for the caption 0.
        arrays.quan->set (index, 55);
        auto editor = SequencerStepEditor::create (c.type, 1, index);
        auto& popup = dynamic_cast<SequencerCellPopup&> (*editor);
        EXPECT_EQ (popup.getQuanList()->getSelectedId(), 0);
        pickQuan (popup, c.caption);
        EXPECT_EQ (arrays.quan->getUnchecked (index), c.code);

        // and back: a stored code shows its item
        arrays.quan->set (index + 1, c.code);
        popup.showStep (1, index + 1);
        EXPECT_EQ (popup.getQuanList()->getText(), c.caption);

        // The editor has moved from step 70 to step 71, so this also shows that a click after
        // showStep writes to the new step.
        click (popup, "Repeat Ct.", "8");
        EXPECT_EQ (arrays.repeatCount->getUnchecked (index + 1), 3);
    }
}

TEST_F (SequencerCellPopupTest, Type12VoiceAccentAndAttributes)
{
    auto& model = connectType (12).sequencerData12;
    const int index = 3 * 64 + 9;
    // By the coding of negative values this would be minus zero, for which the list has no item,
    // so nothing is selected.
    model.stepQuan.set (index, 0x80);
    SequencerCellPopup12 editor (3, index);
    EXPECT_EQ (editor.getHeight(), 241);
    EXPECT_EQ (captions (editor),
               juce::StringArray ({ "Voice", "Accent", "Probability", "Flam", "Repeat", "Repeat Ct.", "Quan" }));
    EXPECT_EQ (editor.getQuanList()->getSelectedId(), 0);
    EXPECT_EQ (shownButtons (editor, rowOf (editor, "Voice")), juce::StringArray ({ "1*", "2" }));

    const struct
    {
        const char* row;
        const char* button;
        juce::Array<int>* array;
        int value, litButton;
    } cases[] = {
        { "Voice", "2", &model.stepVoice, 1, 1 },          { "Accent", "On", &model.stepAccent, 1, 0 },
        { "Probability", "On", &model.stepProbability, 1, 0 }, { "Flam", "On", &model.stepFlam, 1, 0 },
        { "Repeat", "On", &model.stepRepeat, 1, 0 },       { "Repeat Ct.", "2", &model.stepRepeatCount, 1, 1 },
        { "Accent", "Off", &model.stepAccent, 0, 1 },      { "Voice", "1", &model.stepVoice, 0, 0 },
    };
    // One editor takes all the presses in order, and the last two cases set Accent and Voice back
    // to 0. litButton counts from the left, so On is 0 and Off is 1; an unlit button would give
    // -1.
    for (const auto& c : cases)
    {
        click (editor, c.row, c.button);
        EXPECT_EQ (c.array->getUnchecked (index), c.value) << c.row << " " << c.button;
        EXPECT_EQ (shownButtons (editor, rowOf (editor, c.row)).indexOf (juce::String (c.button) + "*"), c.litButton)
            << c.row << " " << c.button;
    }
    // Changing the attributes must not switch the step itself on.
    EXPECT_EQ (model.stepOn[index], 0);
}

TEST_F (SequencerCellPopupTest, RetargetingShowsTheNewStepAndItsLevelRow)
{
    auto& model = connectType (10).sequencerData10;
    model.stepOn.set (0, 3);
    model.stepLevel.set (0, 3);
    model.stepOn.set (128 + 2, 3);
    model.stepLevel.set (128 + 2, 3);
    model.stepProbability.set (128 + 2, 1);
    SequencerCellPopup10 editor (0, 0);
    // The number stays valid for the whole test, since a hidden Level row keeps its place in the
    // layout.
    const int level = rowOf (editor, "Level");
    EXPECT_EQ (shownButtons (editor, level).size(), 3);
    editor.showStep (3, 128 + 2);
    EXPECT_EQ (editor.getStepIndex(), 130);
    EXPECT_EQ (editor.getRow(), 3);
    EXPECT_FALSE (editor.getCaption (level)->isVisible());
    EXPECT_TRUE (shownButtons (editor, level).isEmpty());
    EXPECT_EQ (shownButtons (editor, rowOf (editor, "Probability")), juce::StringArray ({ "On*", "Off" }));
    editor.showStep (5, 256);
    EXPECT_TRUE (shownButtons (editor, level).isEmpty());
    model.stepOn.set (256, 1);
    model.stepLevel.set (256, 1);
    // The model was changed behind the editor's back, so the same step is shown again to take over
    // the new values. The stored 1 appears as button 4 on this row.
    editor.showStep (5, 256);
    EXPECT_EQ (shownButtons (editor, level), juce::StringArray ({ "4*", "5", "6" }));
}

TEST_F (SequencerCellPopupTest, StepsOutsideTheModelAreNeitherReadNorWritten)
{
    for (int type : { 7, 8, 10, 12 })
    {
        auto& controller = connectType (type);
        const auto arrays = StepArrays::of (controller, type);
        // This is a copy of the array and not a reference; otherwise the comparison at the end
        // would compare the array with itself.
        const auto before = *arrays.probability;
        // One before the first step, one past the last and one far beyond, so both ends of the
        // range check are covered.
        for (int index : { -1, arrays.probability->size(), 100000 })
        {
            auto editor = SequencerStepEditor::create (type, 1, index);
            auto& popup = dynamic_cast<SequencerCellPopup&> (*editor);
            click (popup, "Probability", "On");
            click (popup, "Repeat Ct.", "8");
            // Off stays lit although On was pressed, because there is no stored value behind such
            // a step.
            EXPECT_EQ (shownButtons (popup, rowOf (popup, "Probability")), juce::StringArray ({ "On", "Off*" }));
        }
        EXPECT_EQ (*arrays.probability, before) << type;
        // Button 8 would store 3, so the absence of any 3 shows that the click wrote nothing.
        EXPECT_EQ (arrays.repeatCount->indexOf (3), -1) << type;
    }
}

TEST_F (SequencerCellPopupTest, WithoutAControllerNothingIsWritten)
{
    connectType (12);
    // The controller is gone before the editor is made, so the editor has to cope without one both
    // when it opens and at each press.
    core->sequencerController.reset();
    SequencerCellPopup12 editor (1, 64);
    click (editor, "Accent", "On");
    click (editor, "Voice", "2");
    pickQuan (editor, "-3");
    EXPECT_FALSE (isLit (editor.getButton (rowOf (editor, "Accent"), 0)));
}

TEST_F (SequencerCellPopupTest, CloseDismissesTheCallOutAroundTheEditor)
{
    connectType (8);
    juce::Component parent;
    parent.setBounds (0, 0, 800, 600);
    // Declared ahead of the box so that it outlives it, as the box holds a reference to the editor
    // and does not own it.
    SequencerCellPopup08 editor (1, 64);
    {
        // The inner scope destroys the box before the last click, which then finds the editor
        // without a call-out around it.
        juce::CallOutBox box (editor, { 100, 100, 30, 30 }, &parent);
        ASSERT_TRUE (box.isVisible());
        editor.getCloseButton().triggerClick();
        rig.settle();
        EXPECT_FALSE (box.isVisible());
    }
    // alone, Close does nothing
    editor.getCloseButton().triggerClick();
    rig.settle();
}
