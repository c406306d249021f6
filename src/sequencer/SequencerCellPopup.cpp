/*
 * Shows one step of one row as rows of buttons and an optional list, and writes each choice
 * straight into the controller's step arrays. The controls are built once from the type's layout;
 * showStep then points them at a step, sets which level buttons are visible and colours them. No
 * step value is cached: arrays() is asked again for every read or write, and after a button's
 * write refreshState reads the stored value back to choose the lit button.
 */
#include "sequencer/SequencerCellPopup.h"

#include "core/CoreController.h"
#include "sequencer/SequencerController.h"
#include "sequencer/StepCodes.h"
#include "widgets/ThemeColours.h"

namespace
{
const StepEditorLayout& layoutOf (int sequencerType)
{
    // Static, because the popup keeps a reference to the layout; a type without one gets this
    // default layout instead of a null pointer.
    static const StepEditorLayout none;
    auto* layout = StepEditorLayout::of (sequencerType);
    return layout != nullptr ? *layout : none;
}
} // namespace

SequencerCellPopup::SequencerCellPopup (int type, int stepRow, int cellIndex)
    : sequencerType (type), layout (layoutOf (type)), stepIndex (cellIndex), row (stepRow)
{
    // The controls must exist before showStep, which walks rows to set their visibility and
    // colours.
    buildUI();
    setSize (StepEditorLayout::width, layout.height());
    showStep (stepRow, cellIndex);
}

SequencerCellPopup::~SequencerCellPopup() = default;

juce::Colour SequencerCellPopup::litColour()
{
    return Zandorvik::themeColour800;
}

juce::Colour SequencerCellPopup::unlitColour()
{
    return Zandorvik::greyColour700;
}

void SequencerCellPopup::paint (juce::Graphics& g)
{
    g.fillAll (Zandorvik::greyColour900);
}

void SequencerCellPopup::buildUI()
{
    rows.reserve (layout.rows.size());
    for (size_t k = 0; k < layout.rows.size(); ++k)
    {
        const auto& layoutRow = layout.rows[k];
        const int y = StepEditorLayout::rowY ((int) k);
        // Entry k of rows always belongs to row k of the layout, which getCaption and getButton
        // rely on. The button list starts empty and stays so for a quan row.
        rows.push_back ({ &layoutRow, addRowLabel (layoutRow.caption, y), {} });
        if (layoutRow.kind == StepEditorRow::Kind::quan)
            buildQuanList (y);
        else
            buildButtons (rows.back(), y);
    }
    constexpr int closeX = 6, closeWidth = 250;
    closeButton = makeBtn ("Close", closeX, layout.closeY(), closeWidth);
    closeButton->onClick = [this] { close(); };
}

void SequencerCellPopup::buildButtons (RowControls& controls, int y)
{
    const auto& layoutRow = *controls.layout;
    // A Level row has the most buttons any row of the type shows; the grid row decides how many are shown.
    const int count = layoutRow.kind == StepEditorRow::Kind::level ? 3 : (int) layoutRow.buttons.size();
    for (int k = 0; k < count; ++k)
    {
        // A level row may name fewer than three buttons; the others start with their number, so k
        // = 2 gives "3", until updateLevelVisibility sets the caption of the shown row.
        const juce::String caption = k < (int) layoutRow.buttons.size() ? layoutRow.buttons[(size_t) k].caption
                                                                          : juce::String (k + 1);
        auto* button = makeBtn (caption, StepEditorLayout::firstButtonX + k * StepEditorLayout::buttonWidth, y,
                                StepEditorLayout::buttonWidth);
        // Captures the button's index and not its value, so that a level is looked up at the
        // click, in the levels showStep set last. The layout row is held by reference and must
        // outlive the button.
        button->onClick = [this, &layoutRow, k] { choose (layoutRow, k); };
        controls.buttons.push_back (button);
    }
}

void SequencerCellPopup::buildQuanList (int y)
{
    hasQuan = true;
    // Item ids start at 1 because a ComboBox uses 0 for no selection.
    for (int id = 1; id <= StepCodes::quanItemCount; ++id)
        quanCombo.addItem (StepCodes::quanCaption (id), id);
    quanCombo.setColour (juce::ComboBox::backgroundColourId, Zandorvik::greyColour800);
    quanCombo.setColour (juce::ComboBox::textColourId, juce::Colours::white);
    quanCombo.setColour (juce::ComboBox::arrowColourId, Zandorvik::themeColour800);
    quanCombo.setColour (juce::ComboBox::outlineColourId, Zandorvik::greyColour600);
    quanCombo.setBounds (StepEditorLayout::firstButtonX, y, StepEditorLayout::listWidth, StepEditorLayout::rowHeight);
    quanCombo.onChange = [this] { chooseQuan(); };
    addAndMakeVisible (quanCombo);
}

juce::Label* SequencerCellPopup::addRowLabel (const juce::String& text, int y)
{
    auto* label = labels.add (new juce::Label ({}, text));
    label->setFont (juce::Font (11.5f, juce::Font::plain));
    label->setColour (juce::Label::textColourId, Zandorvik::greyColour300);
    label->setBounds (StepEditorLayout::captionX, y, StepEditorLayout::captionWidth, StepEditorLayout::rowHeight);
    addAndMakeVisible (label);
    return label;
}

juce::TextButton* SequencerCellPopup::makeBtn (const juce::String& text, int x, int y, int width)
{
    auto* button = buttons.add (new juce::TextButton (text));
    button->setBounds (x, y, width, StepEditorLayout::rowHeight);
    // The lit state is shown through this colour, which refreshState changes, and not through the
    // button's toggle state.
    button->setColour (juce::TextButton::buttonColourId, unlitColour());
    button->setColour (juce::TextButton::textColourOffId, juce::Colours::white);
    button->setColour (juce::TextButton::textColourOnId, juce::Colours::white);
    addAndMakeVisible (button);
    return button;
}

StepArrays SequencerCellPopup::arrays() const
{
    // Without a controller the result is an empty set, so refreshState and updateLevelVisibility
    // test the on array for null before they read a step.
    auto* controller = CoreController::getInstance()->sequencerController.get();
    return controller != nullptr ? StepArrays::of (*controller, sequencerType) : StepArrays {};
}

void SequencerCellPopup::showStep (int stepRow, int cellIndex)
{
    row = stepRow;
    stepIndex = cellIndex;
    // Must come before the two calls below: the first takes the button count and captions from
    // levels, the second the values to compare with.
    levels = StepLevels::of (sequencerType, row);
    updateLevelVisibility();
    refreshState();
}

void SequencerCellPopup::updateLevelVisibility()
{
    // A level belongs to a step the row sounds: an off step, or one of the other voice of a
    // shared track, offers none.
    const auto steps = arrays();
    const bool shown = levels.isShown() && steps.on != nullptr && levels.ownsStep (StepArrays::read (steps.on, stepIndex));
    for (auto& controls : rows)
    {
        if (controls.layout->kind != StepEditorRow::Kind::level)
            continue;
        controls.caption->setVisible (shown);
        for (int k = 0; k < (int) controls.buttons.size(); ++k)
        {
            auto* button = controls.buttons[(size_t) k];
            // All three buttons were built up front, so a row with fewer levels hides the rest:
            // with buttonCount 2, buttons 0 and 1 show and button 2 does not.
            const bool buttonShown = shown && k < levels.buttonCount;
            if (buttonShown && button->getButtonText() != levels.caption (k))
                button->setButtonText (levels.caption (k));
            button->setVisible (buttonShown);
        }
    }
}

void SequencerCellPopup::refreshState()
{
    // With no arrays to read, the controls keep the look they had.
    const auto steps = arrays();
    if (steps.on == nullptr)
        return;
    for (auto& controls : rows)
    {
        const auto& layoutRow = *controls.layout;
        const int stored = StepArrays::read (steps.find (layoutRow.attribute), stepIndex);
        if (layoutRow.kind == StepEditorRow::Kind::quan)
        {
            // Sent without notification, as onChange would call chooseQuan and write the value
            // back while it is only being displayed.
            quanCombo.setSelectedId (StepCodes::quanItemOfCode (stored), juce::dontSendNotification);
            continue;
        }
        for (int k = 0; k < (int) controls.buttons.size(); ++k)
        {
            // Level buttons are compared with levels and never looked up in layoutRow.buttons,
            // which can be shorter than the three buttons built. In the other rows both lists have
            // the same length, and the row's own isLit decides, given the button's value and the
            // stored one.
            const bool lit = layoutRow.kind == StepEditorRow::Kind::level
                                 ? stored == levels.level (k)
                                 : layoutRow.isLit (layoutRow.buttons[(size_t) k].value, stored);
            controls.buttons[(size_t) k]->setColour (juce::TextButton::buttonColourId, lit ? litColour() : unlitColour());
        }
    }
}

void SequencerCellPopup::choose (const StepEditorRow& layoutRow, int button)
{
    const auto steps = arrays();
    if (layoutRow.kind == StepEditorRow::Kind::level)
    {
        // The grid shows the state and the block sends the level: both take the new level.
        const int level = levels.level (button);
        steps.write (steps.level, stepIndex, level);
        steps.write (steps.on, stepIndex, level);
    }
    else
    {
        steps.write (steps.find (layoutRow.attribute), stepIndex, layoutRow.buttons[(size_t) button].value);
    }
    // The colours come from the arrays again, so the popup shows what was really stored and the
    // previously lit button goes dark.
    refreshState();
}

void SequencerCellPopup::chooseQuan()
{
    // A negative code means that the selected item has none, and nothing is written. The list
    // already shows the choice, so no refresh follows.
    const int code = StepCodes::quanCodeOfItem (quanCombo.getSelectedId());
    const auto steps = arrays();
    if (code >= 0)
        steps.write (steps.quan, stepIndex, code);
}

void SequencerCellPopup::close()
{
    // Outside a call-out box this does nothing. dismiss posts a message, so the popup is not
    // deleted while its own button is still handling the click.
    if (auto* box = findParentComponentOfClass<juce::CallOutBox>())
        box->dismiss();
}

juce::Label* SequencerCellPopup::getCaption (int layoutRow) const
{
    // The index counts layout rows from the top, quan row included; one out of range gives null.
    return juce::isPositiveAndBelow (layoutRow, (int) rows.size()) ? rows[(size_t) layoutRow].caption : nullptr;
}

juce::TextButton* SequencerCellPopup::getButton (int layoutRow, int button) const
{
    if (! juce::isPositiveAndBelow (layoutRow, (int) rows.size()))
        return nullptr;
    const auto& rowButtons = rows[(size_t) layoutRow].buttons;
    // A quan row has no buttons, so any index gives null there. Level buttons that are hidden at
    // the moment are still returned.
    return juce::isPositiveAndBelow (button, (int) rowButtons.size()) ? rowButtons[(size_t) button] : nullptr;
}
