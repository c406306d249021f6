#include <gtest/gtest.h>

#include "app/MouseEvents.h"
#include "sequencer/ChangeCounter.h"
#include "sequencer/Dualbutton.h"
#include "sequencer/Floatingkeyboard.h"
#include "sequencer/PatternFile.h"
#include "sequencer/SequencerBlocks.h"
#include "sequencer/SequencerCellPopup.h"
#include "sequencer/SequencerController.h"
#include "sequencer/SequencerDrumKey.h"
#include "sequencer/SequencerDrumRoll.h"
#include "sequencer/SequencerDrumTableGrid.h"
#include "sequencer/SequencerItemGrid.h"
#include "sequencer/SequencerItemStep.h"
#include "sequencer/SequencerMainContentGrid.h"
#include "sequencer/SequencerModels.h"
#include "sequencer/SequencerPanels.h"
#include "sequencer/SequencerSettingsCard.h"
#include "sequencer/SequencerStepEditor.h"
#include "sequencer/SequencerStepMenu05.h"
#include "sequencer/SequencerStepPanel.h"
#include "sequencer/SongModeEdits.h"
#include "sequencer/SongModePanel.h"
#include "sequencer/StepPitchKeys.h"
#include "support/OnDisplay.h"
#include "support/RecordingFileChooserSink.h"
#include "support/ShownPixels.h"
#include "support/SimulatedCoreFixture.h"
#include "support/XDisplay.h"

namespace
{
/** The members of a song-mode page that its edits reach. */
struct SongPage : SongModePanel
{
    static juce::OwnedArray<SequencerSettingsCard>& cards (SongModePanel& p) { return p.*(&SongPage::settingsCards); }
    static SequencerMainContent* grid (SongModePanel& p) { return (p.*(&SongPage::mainContent)).get(); }
};

/** One thing the user does on a page, and its name in a failure. */
struct Edit
{
    juce::String name;
    std::function<void()> run;
    /** A settings list that may stand at a value its edit cannot move (a copy its selector does
        not name, a number at its end): the edit posts a change only when what it shows changed. */
    juce::String shownId = {};
};

juce::ComboBox* listOf (juce::Component& control, const char* id)
{
    for (auto* child : control.getChildren())
        if (child->getComponentID() == id)
            return dynamic_cast<juce::ComboBox*> (child);
    return nullptr;
}

/** Picks the next item of a list (the first after the last), as a click in its menu does. */
void pickNext (juce::ComboBox& list)
{
    const int count = list.getNumItems();
    if (count > 1)
        list.setSelectedItemIndex ((list.getSelectedItemIndex() + 1) % count, juce::sendNotificationSync);
}

/** Steps a number field once, up unless it stands at its maximum, as its buttons do. */
void stepNumber (ValueBox& box)
{
    box.setValue (box.value < box.maxValue ? box.value + 1 : box.value - 1);
    box.triggerValueChangeEvent();
}

/** Steps the number of a list-plus-number control up once, as its "+" button does. */
void stepSecondNumber (TitleCombobox& box)
{
    for (auto* child : box.getChildren())
        if (auto* button = dynamic_cast<juce::TextButton*> (child); button != nullptr && button->onClick)
            return button->onClick();
}

/** Changes the second value of a settings list: its second list or its number. */
void changeSecondValue (TitleCombobox& box)
{
    if (auto* second = listOf (box, "combobox2"))
        pickNext (*second);
    else if (box.getMode() == TitleCombobox::listPlusNumber)
        stepSecondNumber (box);
}

/** The view shows what a redraw of it draws. */
void expectNothingStale (ShownPixels& view, const juce::String& what = {})
{
    const auto stale = view.staleArea();
    EXPECT_TRUE (stale.isEmpty()) << what << " stale at " << stale.toString();
}

void clickStepCell (SequencerItemStep& cell, bool rightClick)
{
    const auto button = rightClick ? juce::ModifierKeys::rightButtonModifier : juce::ModifierKeys::leftButtonModifier;
    cell.mouseDown (mouseEventAt (cell, { 3, 3 }, false, juce::ModifierKeys (button)));
}

/** The registry name of the demo model of each sequencer type that has an editor. */
const std::pair<int, const char*> demoModels[] = {
    { 0, "5-QT" },           { 1, "Pelk" },   { 2, "Dump Synth 33" },    { 3, "SKORP" },
    { 4, "Preset Synth 36" }, { 5, "Preset Synth 26" }, { 6, "XT-41" }, { 7, "VX DRUM" },
    { 8, "Preset Synth 52" }, { 10, "QDR" },   { 11, "GLIMMO 4" },        { 12, "XT-318" },
};

int sequencerTypeOf (const juce::String& model)
{
    for (const auto& [type, name] : demoModels)
        if (model == name)
            return type;
    return -1;
}

/** A demo model's sequencer page, drawn as a window shows it. */
class PatternViewsTest : public SimulatedCoreFixture
{
protected:
    /** Window tests start with it: false when the test ran elsewhere. */
    static bool onDisplay() { return OnDisplay::here(); }

    /** Away from every window the tests open, so that nothing shows hovered. Once a window is
        open: the virtual display ends with its last client. */
    static void movePointerAway() { XDisplay::movePointer (1599, 999); }

    void openDemo (const juce::String& model)
    {
        screen.reset();
        page.reset();
        if (core == nullptr)
            loadShipped();
        ASSERT_TRUE (core->gotoDemoDeviceByName (model));
        ASSERT_NE (core->sequencerController, nullptr);
        page = SequencerPanels::create (type());
        page->setBounds (0, 0, 1500, 900);
        screen = std::make_unique<ShownPixels> (*page);
        movePointerAway();
    }

    void TearDown() override
    {
        screen.reset();
        page.reset();
        SimulatedCoreFixture::TearDown();
    }

    int type() const { return core->sequencerController->sequencerType; }
    SequencerController& sequencer() const { return *core->sequencerController; }

    juce::ChangeBroadcaster& model() const
    {
        juce::ChangeBroadcaster* found = nullptr;
        const auto find = [&found] (auto& m) { found = &m; };
        using SequencerModels::Kind;
        if (! SequencerModels::withModel<Kind::songMode> (sequencer(), type(), find))
            SequencerModels::withModel<Kind::singleImage> (sequencer(), type(), find);
        return *found;
    }

    /** Runs an edit: it posts expected change messages of the model (one, when it changes the
        model), and then the page shows what a redraw of it draws. */
    /** expectedMessages below 0: one when the edit changes the model, however it goes. */
    void expectShownAfter (const Edit& edit, int expectedMessages = 1)
    {
        SCOPED_TRACE (edit.name.toStdString());
        const auto before = shownOf (edit.shownId);
        ChangeCounter changes (model());
        edit.run();
        const int expected = edit.shownId.isNotEmpty() ? (shownOf (edit.shownId) != before ? 1 : 0) : expectedMessages;
        if (expected >= 0)
            EXPECT_EQ (changes.count(), expected);
        else
            EXPECT_LE (changes.count(), 1);
        // Fades and deferred scrolls run their course.
        rig.advance (300);
        expectNothingStale (*screen);
    }

    /** What a settings list of a song-mode page shows of the model, as one number. */
    int shownOf (const juce::String& id) const
    {
        SongModeEdits::Shown shown;
        if (id.isNotEmpty())
            SequencerModels::withModel<SequencerModels::Kind::songMode> (sequencer(), type(), [&] (auto& m) { SongModeEdits::shown (m, id, shown); });
        return shown.main * 100000 + shown.value;
    }

    /** Export, cancelled: a single-block pattern's image is written as the button is clicked. */
    void exportCancelled()
    {
        juce::Component* button = nullptr;
        if (auto* stepPage = dynamic_cast<SequencerStepPanel*> (page.get()))
            button = stepPage->findControl ("export");
        else if (auto* songPage = dynamic_cast<SongModePanel*> (page.get()))
            button = songPage->findCompInUI ("export");
        ASSERT_NE (button, nullptr);
        expectShownAfter ({ "a cancelled export", [this, button] {
                               page->buttonClicked (dynamic_cast<juce::Button*> (button));
                               files.answer ({});
                           } },
                          SequencerBlocks::isSongMode (type()) ? 0 : -1);
    }

    /** The page shows what a page built afresh on the same model shows. */
    void expectSameAsANewPage()
    {
        auto fresh = SequencerPanels::create (type());
        fresh->setBounds (page->getBounds());
        ShownPixels freshScreen (*fresh);
        const auto differing = ShownPixels::differingArea (screen->shown(), freshScreen.redrawn(), {});
        EXPECT_TRUE (differing.isEmpty()) << "unlike a new page at " << differing.toString();
    }

    std::vector<Edit> stepPageEdits (SequencerStepPanel& stepPage)
    {
        std::vector<Edit> edits;
        auto& table = *stepPage.getContent().getTable();
        auto& c = sequencer();
        const int lastStep = stepPage.layout.stepsInUse (c) - 1;
        for (int lane = 0; lane < table.lanes.size(); ++lane)
            for (int step : { 0, lastStep })
                edits.push_back ({ table.lanes[lane].name + " at step " + juce::String (step + 1), [&table, &c, lane, step] {
                                      const auto& l = table.lanes.getReference (lane);
                                      const int value = l.get (c, step);
                                      // Up, unless up changes nothing (a number at its maximum).
                                      clickStepCell (*table.getCell (lane, step), SequencerStepLayouts::stepped (l, value, 1) == value);
                                  } });
        for (const auto* fields : { &stepPage.layout.selectors, &stepPage.layout.settings })
            for (const auto& field : *fields)
                edits.push_back ({ field.id, [&stepPage, id = field.id] {
                                      auto* control = stepPage.findControl (id);
                                      if (auto* number = dynamic_cast<ValueBox*> (control))
                                          stepNumber (*number);
                                      else if (auto* list = listOf (*control, "combobox1"))
                                          pickNext (*list);
                                  } });
        return edits;
    }

    std::vector<Edit> songPageEdits (SongModePanel& songPage)
    {
        std::vector<Edit> edits;
        auto* grid = dynamic_cast<SequencerMainContentGrid*> (SongPage::grid (songPage));
        auto* table = grid->getDrumTable();
        for (int row = 0; row < table->getNumRows(); ++row)
            edits.push_back ({ "the grid's row " + juce::String (row) + " at step 1", [table, row] {
                                  auto* cell = table->cellAt (row, 1);
                                  cell->mouseUp (mouseEventAt (*cell, { 3, 3 }));
                              } });
        for (auto* key : grid->getDrumRoll()->keys)
            if (auto* box = key->getLengthBox())
                edits.push_back ({ "the length of " + key->name, [box] { stepNumber (*box); } });
        for (auto* card : SongPage::cards (songPage))
            for (auto* row : card->rows)
                if (auto* box = dynamic_cast<TitleCombobox*> (row))
                {
                    const auto id = box->getComponentID();
                    edits.push_back ({ id + " list", [box] { pickNext (*listOf (*box, "combobox1")); }, id });
                    edits.push_back ({ id + " value", [box] { changeSecondValue (*box); }, id });
                }
        for (auto* id : { "song", "pattern", "next_song" })
            if (auto* box = dynamic_cast<TitleCombobox*> (songPage.findCompInUI (id)))
                edits.push_back ({ id, [box] { pickNext (*listOf (*box, "combobox1")); } });
        for (int k = 0; k < SongModePanel::numSections; ++k)
        {
            auto* section = dynamic_cast<juce::ComboBox*> (songPage.findCompInUI ("songsection" + juce::String (k)));
            auto* repeat = dynamic_cast<ValueBox*> (songPage.findCompInUI ("patternrepeat" + juce::String (k)));
            edits.push_back ({ "section " + juce::String (k + 1), [section] { pickNext (*section); } });
            edits.push_back ({ "repeat " + juce::String (k + 1), [repeat] { stepNumber (*repeat); } });
        }
        if (auto* songOrSetlist = dynamic_cast<Dualbutton*> (songPage.findCompInUI ("dualbutton")))
            edits.push_back ({ "song or setlist", [songOrSetlist] {
                                  const int x = songOrSetlist->getState() ? songOrSetlist->getWidth() - 3 : 3;
                                  songOrSetlist->mouseDown (mouseEventAt (*songOrSetlist, { x, 3 }));
                              } });
        if (auto* name = dynamic_cast<juce::TextEditor*> (songPage.findCompInUI ("textEditor")))
        {
            edits.push_back ({ "the pattern name", [name] {
                                  name->setText ("Walk " + juce::String (name->getText().length()), true);
                                  // The editor tells of its new text through a posted message.
                                  OnDisplay::drain();
                              } });
            edits.push_back ({ "a name past 16 characters", [name] {
                                  name->setText ("Walk in the park at noon", true);
                                  OnDisplay::drain();
                                  EXPECT_EQ (name->getText(), "Walk in the park at noon") << "stays as typed until Return";
                                  name->onReturnKey();
                                  EXPECT_EQ (name->getText(), "Walk in the park");
                              } });
        }
        return edits;
    }

    std::unique_ptr<SequnecerPanel> page;
    std::unique_ptr<ShownPixels> screen;
    RecordingFileChooserSink files;
};

/** One demo model's editor, in a test process of its own on a display. */
class PatternViewsOfModel : public PatternViewsTest,
                            public ::testing::WithParamInterface<std::pair<int, const char*>>
{
protected:
    int modelType() const { return GetParam().first; }
    const char* modelName() const { return GetParam().second; }
};

std::string testNameOf (const ::testing::TestParamInfo<std::pair<int, const char*>>& info)
{
    return juce::String (info.param.second).retainCharacters ("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789").toStdString();
}

// After an export, every cell of every lane and every setting of a note or compact drum editor,
// or every grid row, row length, settings card, song and pattern list, section, repeat, switch
// and name of a song-mode editor: an edit posts one change message of the model, and the page
// shows what a redraw of it draws (the grid's other lanes too), and then what a new page shows.
TEST_P (PatternViewsOfModel, EachEditPostsOneChangeAndThePageShowsTheModel)
{
    if (! onDisplay())
        return;
    openDemo (modelName());
    exportCancelled();
    if (auto* stepPage = dynamic_cast<SequencerStepPanel*> (page.get()))
    {
        for (const auto& edit : stepPageEdits (*stepPage))
            expectShownAfter (edit);
        expectSameAsANewPage();
        return;
    }
    auto* songPage = dynamic_cast<SongModePanel*> (page.get());
    ASSERT_NE (songPage, nullptr);
    for (const auto& edit : songPageEdits (*songPage))
        expectShownAfter (edit);
    expectSameAsANewPage();
    // Last: a new length moves the grid's view to its end, where a new page starts at step 1.
    expectShownAfter ({ "the pattern length", [songPage] { stepNumber (*dynamic_cast<ValueBox*> (songPage->findCompInUI ("pattern_length"))); } });
}

INSTANTIATE_TEST_SUITE_P (EveryDemoModel, PatternViewsOfModel, ::testing::ValuesIn (demoModels), testNameOf);

using SongModeViewsOfModel = PatternViewsOfModel;

// A choice in a step editor (the type-5 step menu) or on the keyboard posts one change and the
// page shows it; a change made elsewhere (a click in the grid, another view of the step, a pitch
// written by another view) shows in them as in ones opened afresh.
TEST_P (SongModeViewsOfModel, StepEditorsAndTheKeyboardShowTheStepAsTheModelHoldsIt)
{
    if (! onDisplay())
        return;
    openDemo (modelName());
    auto* table = dynamic_cast<SequencerMainContentGrid*> (SongPage::grid (*dynamic_cast<SongModePanel*> (page.get())))->getDrumTable();
    const int row = table->getTraits().firstRowWithoutStepEditor ? 1 : 0;
    const int index = table->getCells()->cellIndex (row, 1);
    auto toggleInGrid = [table, row] {
        auto* cell = table->cellAt (row, 1);
        cell->mouseUp (mouseEventAt (*cell, { 3, 3 }));
    };

    if (modelType() == 5)
    {
        // Each result changes the step: on, then off again; the counts up and down.
        for (int result : { 4, 3, 6, 5, 8, 7, 10, 9, 12, 11 })
            expectShownAfter ({ "menu result " + juce::String (result), [result] {
                                   SequencerStepMenu05::applyResult (SequencerStepMenu05::cellIndexOf (1, 1), result);
                               } });
        return;
    }

    auto editor = SequencerStepEditor::create (modelType(), row, index);
    auto* popup = dynamic_cast<SequencerCellPopup*> (editor.get());
    ASSERT_NE (popup, nullptr);
    ShownPixels popupScreen (*popup);
    for (int k = 0; popup->getCaption (k) != nullptr; ++k)
        for (int b = 0; auto* button = popup->getButton (k, b); ++b)
            if (button->isVisible() && button->findColour (juce::TextButton::buttonColourId) != SequencerCellPopup::litColour())
            {
                expectShownAfter ({ popup->getCaption (k)->getText() + " " + button->getButtonText(), [button] { button->onClick(); } });
                expectNothingStale (popupScreen, "the step editor");
            }

    // Elsewhere: the grid, and another view of the step (as a recall or an import writes it).
    auto other = SequencerStepEditor::create (modelType(), row, index);
    auto* otherPopup = dynamic_cast<SequencerCellPopup*> (other.get());
    auto chooseInOther = [otherPopup] {
        for (int k = 0; otherPopup->getCaption (k) != nullptr; ++k)
            for (int b = 0; auto* button = otherPopup->getButton (k, b); ++b)
                if (button->isVisible() && button->findColour (juce::TextButton::buttonColourId) != SequencerCellPopup::litColour())
                    return button->onClick();
    };
    for (int round = 0; round < 4; ++round)
    {
        if (round % 2 == 0)
            expectShownAfter ({ "the step switched in the grid", toggleInGrid });
        else
            expectShownAfter ({ "a choice in another view of the step", chooseInOther });
        auto fresh = SequencerStepEditor::create (modelType(), row, index);
        ShownPixels freshScreen (*fresh);
        const auto differing = ShownPixels::differingArea (popupScreen.shown(), freshScreen.redrawn(), {});
        EXPECT_TRUE (differing.isEmpty()) << "unlike a new step editor at " << differing.toString() << ", round " << round;
    }

    if (! table->getTraits().hasKeyboard)
        return;
    Floatingkeyboard keyboard (modelType());
    keyboard.setStep (index);
    ShownPixels keyboardScreen (keyboard);
    expectShownAfter ({ "a key", [&keyboard] { keyboard.pressKey (12); } });
    expectNothingStale (keyboardScreen, "the keyboard");
    table->getCells()->setPitchAt (index, StepPitchKeys::pitchOfKey (30));
    model().dispatchPendingMessages();
    EXPECT_EQ (keyboard.litKey(), 30);
    expectNothingStale (keyboardScreen, "the keyboard, after a pitch written elsewhere,");
}

std::vector<std::pair<int, const char*>> songModeModels()
{
    std::vector<std::pair<int, const char*>> models;
    for (const auto& model : demoModels)
        if (SequencerBlocks::isSongMode (model.first))
            models.push_back (model);
    return models;
}

INSTANTIATE_TEST_SUITE_P (EverySongModeModel, SongModeViewsOfModel, ::testing::ValuesIn (songModeModels()), testNameOf);

// Writing a type-0 or type-1 image marks the steps without a note as rests in the model: the
// grid shows them lit at once, after a cancelled export too. A note put on such a step keeps its
// rest, and the next export's bytes say what the grid shows.
TEST_F (PatternViewsTest, AnExportShowsTheRestsItWritesAndTheNextExportSaysWhatTheGridShows)
{
    if (! onDisplay())
        return;
    for (const auto* name : { "5-QT", "Pelk" })
    {
        SCOPED_TRACE (name);
        openDemo (name);
        auto& stepPage = *dynamic_cast<SequencerStepPanel*> (page.get());
        auto& table = *stepPage.getContent().getTable();
        auto& c = sequencer();
        auto laneNamed = [&table] (const char* laneName) {
            for (int lane = 0; lane < table.lanes.size(); ++lane)
                if (table.lanes[lane].name == laneName)
                    return lane;
            return -1;
        };
        const int restLane = laneNamed ("Rest"), noteLane = laneNamed ("Note");
        ASSERT_GE (restLane, 0);
        ASSERT_GE (noteLane, 0);
        const int steps = stepPage.layout.stepsInUse (c);
        const auto& rest = table.lanes.getReference (restLane);
        const auto& note = table.lanes.getReference (noteLane);
        for (int s = 0; s < steps; ++s)
            ASSERT_TRUE (note.get (c, s) < 0 && rest.get (c, s) == 0) << "an empty pattern without rests, step " << s;

        auto exportTo = [&] (const juce::File& file) {
            stepPage.buttonClicked (dynamic_cast<juce::Button*> (stepPage.findControl ("export")));
            files.answer (file);
            model().dispatchPendingMessages();
        };
        exportTo ({});
        expectNothingStale (*screen, "the cancelled export's rests show");
        for (int s = 0; s < steps; ++s)
            EXPECT_EQ (rest.get (c, s), 1) << s;

        expectShownAfter ({ "a note on step 1", [&] { clickStepCell (*table.getCell (noteLane, 0), false); } });
        EXPECT_GE (note.get (c, 0), 0);
        EXPECT_EQ (rest.get (c, 0), 1) << "a note leaves the rest as it is";

        const auto file = temp.file (juce::String (name) + ".seq");
        exportTo (file);
        expectNothingStale (*screen);
        PatternFile saved;
        ASSERT_TRUE (PatternFile::load (file, 1, saved).wasOk());
        SequencerController::Bytes image;
        SequencerController::twoBytesToOneByte (saved.blocks[0], image);
        auto check = [&] (auto& readBack) {
            ASSERT_TRUE (readBack.setData (image.begin(), image.size()));
            for (int s = 0; s < steps; ++s)
                EXPECT_EQ (readBack.rests[s] != 0, rest.get (c, s) != 0) << "step " << s;
        };
        if (sequencerTypeOf (name) == 0)
        {
            SequencerData00 readBack;
            check (readBack);
        }
        else
        {
            SequencerData01 readBack;
            check (readBack);
        }
    }
}

// In a real window, demo Pelk: right after an export, and again after a click on its Note, what
// the display server shows of step 1's column is what a redraw of the page draws there.
TEST_F (PatternViewsTest, OnTheDisplayStepOneShowsItsRestAfterAnExportAndAfterANote)
{
    if (! onDisplay())
        return;
    loadShipped();
    ASSERT_TRUE (core->gotoDemoDeviceByName ("Pelk"));
    page = SequencerPanels::create (type());
    page->setBounds (0, 0, 1500, 900);
    page->addToDesktop (0);
    page->setVisible (true);
    movePointerAway();
    auto& stepPage = *dynamic_cast<SequencerStepPanel*> (page.get());
    auto& table = *stepPage.getContent().getTable();

    juce::Rectangle<int> column;
    for (int lane = 0; lane < table.lanes.size(); ++lane)
        column = column.getUnion (page->getLocalArea (table.getCell (lane, 0), table.getCell (lane, 0)->getLocalBounds()));
    auto* window = page->getPeer()->getNativeHandle();
    auto columnShown = [&] {
        const auto shown = XDisplay::pixelsOf (window, column);
        return shown.isValid() && ShownPixels::differingArea (shown, page->createComponentSnapshot (column, false), {}).isEmpty();
    };
    auto clickAt = [this] (juce::Component& target) {
        auto* peer = page->getPeer();
        const auto at = page->getLocalPoint (&target, target.getLocalBounds().getCentre()).toFloat();
        const auto time = juce::Time::currentTimeMillis();
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, at, {}, 0.0f, 0.0f, time);
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, at, juce::ModifierKeys::leftButtonModifier, 1.0f, 0.0f, time + 1);
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, at, {}, 0.0f, 0.0f, time + 2);
        OnDisplay::drain();
    };
    ASSERT_TRUE (OnDisplay::pumpUntil (columnShown)) << "the page as it opened";

    clickAt (*stepPage.findControl ("export"));
    ASSERT_TRUE (files.isOpen());
    files.answer (temp.file ("pelkB.seq"));
    EXPECT_EQ (sequencer().sequencerData01.rests[0], 1);
    EXPECT_TRUE (OnDisplay::pumpUntil (columnShown)) << "after the export";

    clickAt (*table.getCell (0, 0));
    EXPECT_GE (sequencer().sequencerData01.notes[0], 0);
    EXPECT_TRUE (OnDisplay::pumpUntil (columnShown)) << "after the note";
    page->removeFromDesktop();
}
} // namespace
