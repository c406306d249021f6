/*
 * Builds, sends and shows the velocity rows of types 79 and 80. In type 79 the table choiceLines
 * describes the note-on and the note-off line, so the same loops build and enable both. A click, a
 * slider move or a curve choice ends in one message of three values, with those the event does not
 * supply read from the controls. updateFromNode() goes the other way and sets the controls from
 * the stored node. Identifiers tie the two directions together, so building and looking up must
 * form them alike.
 */
#include "settings/VelocityRows.h"

#include "settings/RowParts.h"
#include "settings/SettingRow.h"

namespace
{
const juce::String onConstant { "velocity_on_constant" };
const juce::String offConstant { "velocity_off_constant" };
const juce::String curveOfOnAndOff { "velocity_curve" };
const juce::String curveOfOnOnly { "velocity_on_curve" };
constexpr int onOnlyToggleGroup = 1234;

/** One choice line of type 79. */
struct ChoiceLine
{
    const char* title;
    const char* suffix; ///< appended to the lower-case option to make a toggle's identifier
    // Each line has its own group, so a choice for note-on does not switch off the one for
    // note-off.
    int radioGroup;
    // This and the pointers below name members of SettingRow without a row; they are bound on use,
    // as in row.*line.constant.
    std::unique_ptr<juce::Slider> SettingRow::*constant;
    const juce::String& constantIdentifier;
    void (SettingRow::*addTitle) (juce::String, int);
    void (SettingRow::*addComponent) (juce::Component&);
    juce::FlexBox SettingRow::*box;
};

const ChoiceLine choiceLines[] = {
    { "Velocity ON", "_ON", 123, &SettingRow::slider, onConstant, &SettingRow::addTitleLabelToFirstRow,
      &SettingRow::addComponentToFirstRow, &SettingRow::firstRowBox },
    { "Velocity Off", "_OFF", 456, &SettingRow::secondSlider, offConstant, &SettingRow::addTitleLabelToSecondRow,
      &SettingRow::addComponentToSecondRow, &SettingRow::secondRowBox },
};

// Both lines offer the same options, so the suffix keeps their toggles apart: "Dynamic" becomes
// "dynamic_ON" and "dynamic_OFF". Only the option is lower-cased, not the suffix.
juce::String toggleIdentifier (const SettingRow& row, int position, const juce::String& suffix)
{
    return row.options[position].toLowerCase() + suffix;
}

/** The last option position whose toggle is on; -1 when none is. */
int chosenPosition (const SettingRow& row, const juce::String& suffix)
{
    int chosen = -1;
    for (int i = 0; i < row.options.size(); ++i)
        if (RowParts::isOn (row, toggleIdentifier (row, i, suffix)))
            chosen = i;
    return chosen;
}

/** 0 for the first choice ("Dynamic"), else the constant of the line. */
int velocityOfChoice (const SettingRow& row, int chosen, const juce::String& constantIdentifier)
{
    // Only position 0 means dynamic. With nothing chosen (-1) the slider still decides, so a
    // slider at 64 gives 64.
    if (chosen == 0)
        return 0;
    if (auto* constant = RowParts::find<juce::Slider> (row, constantIdentifier))
        return (int) constant->getValue();
    // Without a slider the position itself is the value, with -1 raised to 0.
    return juce::jmax (0, chosen);
}

// The two member functions decide which line the curve goes to: the third for type 79, the second
// for type 80. An untitled label fills the title column, and the caption follows the list.
void addCurve (SettingRow& row, const juce::String& identifier, void (SettingRow::*addTitle) (juce::String, int),
               void (SettingRow::*addComponent) (juce::Component&))
{
    (row.*addTitle) ({}, 249);
    // row.comboBox owns the list and must hold it before the next statement dereferences it.
    row.comboBox.reset (row.generateComboBoxByStringArray (identifier, row.secondOptions, 100));
    (row.*addComponent) (row.wrapComboAsSegmentedIfShort (*row.comboBox));
    (row.*addTitle) ("Curve", 100);
}

void finishLines (SettingRow& row, std::initializer_list<juce::FlexBox*> lines)
{
    // Each line takes 35 pixels: 70 for type 80, 105 for type 79. The row keeps its position and
    // changes only its size.
    row.rowHeight = 35 * (int) lines.size();
    row.setBounds (row.getX(), row.getY(), 800, row.rowHeight);
    row.mainBox.flexDirection = juce::FlexBox::Direction::column;
    for (auto* line : lines)
        row.mainBox.items.add (RowParts::lineItem (*line, 800.0f, 30.0f, 2.0f, 3.0f));
    row.layOutMainBox();
}
} // namespace

//==============================================================================
bool VelocityRows::build (SettingRow& row)
{
    if (row.controlType == 79)
        buildOnAndOff (row);
    else if (row.controlType == 80)
        buildOnOnly (row);
    else
        return false;
    return true;
}

// The slider is owned by the row's field passed in; the returned reference is for placing it and
// lasts as long as that field keeps it. The range starts at 1 because 0 is what a dynamic line
// sends.
juce::Slider& VelocityRows::addConstant (SettingRow& row, std::unique_ptr<juce::Slider>& field, const juce::String& identifier)
{
    field = std::make_unique<juce::Slider>();
    field->setRange (1.0, 127.0, 1.0);
    field->setValue (1.0, juce::dontSendNotification);
    field->setComponentID (identifier);
    row.setStyleForSliderIncDec (*field);
    return *field;
}

void VelocityRows::buildOnAndOff (SettingRow& row)
{
    for (const auto& line : choiceLines)
    {
        (row.*line.addTitle) (line.title, 249);
        for (int i = 0; i < row.options.size(); ++i)
        {
            auto* toggle = row.generateToggleButtonByString (line.radioGroup, toggleIdentifier (row, i, line.suffix), row.options[i]);
            (row.*line.box).items.add (juce::FlexItem (*toggle).withMinWidth (100.0f).withMinHeight (30.0f));
        }
        (row.*line.addComponent) (addConstant (row, row.*line.constant, line.constantIdentifier));
    }
    addCurve (row, curveOfOnAndOff, &SettingRow::addTitleLabelToThirdRow, &SettingRow::addComponentToThirdRow);
    finishLines (row, { &row.firstRowBox, &row.secondRowBox, &row.thirdRowBox });
}

void VelocityRows::buildOnOnly (SettingRow& row)
{
    row.addTitleLabelToFirstRow (row.settingTitle(), 249);
    // These identifiers carry no suffix, as there is only one line to choose from;
    // onOnlyVelocityOfChoice() and readOnOnly() look them up in the same form.
    for (const auto& option : row.options)
        RowParts::addOptionToggle (row, row.toggleButtons, row.firstRowBox, option, onOnlyToggleGroup)
            .setComponentID (option.toLowerCase());
    row.addComponentToFirstRow (addConstant (row, row.slider, onConstant));
    addCurve (row, curveOfOnOnly, &SettingRow::addTitleLabelToSecondRow, &SettingRow::addComponentToSecondRow);
    finishLines (row, { &row.firstRowBox, &row.secondRowBox });
}

//==============================================================================
void VelocityRows::buttonClicked (SettingRow& row, juce::Button& button)
{
    if (row.controlType == 79)
    {
        // A constant is editable while its line is not on "Dynamic" (also while nothing is chosen yet).
        for (const auto& line : choiceLines)
            if (auto* constant = (row.*line.constant).get())
                constant->setEnabled (chosenPosition (row, line.suffix) != 0);
        sendOnAndOff (row);
    }
    else if (row.controlType == 80)
    {
        int velocity = 0;
        if (auto* constant = RowParts::find<juce::Slider> (row, onConstant))
        {
            // The clicked button decides here, not the toggle states: the first toggle gives 0 and
            // locks the slider, another one gives the slider's value.
            const bool dynamic = ! row.toggleButtons.isEmpty() && &button == row.toggleButtons.getFirst();
            constant->setEnabled (! dynamic);
            velocity = dynamic ? 0 : (int) constant->getValue();
        }
        sendOnOnly (row, velocity);
    }
}

bool VelocityRows::sliderValueChanged (SettingRow& row, juce::Slider& slider)
{
    // Type 79 reads both lines again, so a slider moved on one line leaves the other's value as
    // chosen. Type 80 sends the slider's value directly, without asking the toggles.
    if (row.controlType == 79)
        sendOnAndOff (row);
    else if (row.controlType == 80)
        sendOnOnly (row, (int) slider.getValue());
    else
        return false;
    return true;
}

void VelocityRows::comboBoxChanged (SettingRow& row, juce::ComboBox&)
{
    if (row.controlType == 79)
        sendOnAndOff (row);
    else if (row.controlType == 80)
        sendOnOnly (row, onOnlyVelocityOfChoice (row));
}

// A curve change brings no velocity with it, yet the message needs one, so it is worked out from
// the toggles and the slider.
int VelocityRows::onOnlyVelocityOfChoice (const SettingRow& row)
{
    return velocityOfChoice (row, chosenPosition (row, {}), onConstant);
}

void VelocityRows::sendOnAndOff (SettingRow& row)
{
    const auto& on = choiceLines[0];
    const auto& off = choiceLines[1];
    // The order is fixed: note-on, note-off, curve. Note-on constant at 100, note-off dynamic and
    // the third curve give 100, 0, 2.
    RowParts::sendSevenBit (row, row.packet, row.subPacket,
                            { velocityOfChoice (row, chosenPosition (row, on.suffix), on.constantIdentifier),
                              velocityOfChoice (row, chosenPosition (row, off.suffix), off.constantIdentifier),
                              RowParts::selectedIndexOf (row, curveOfOnAndOff, 0) });
}

void VelocityRows::sendOnOnly (SettingRow& row, int velocity)
{
    RowParts::sendSevenBit (row, row.packet, row.subPacket,
                            { velocity, velocity, RowParts::selectedIndexOf (row, curveOfOnOnly, 0) });
}

//==============================================================================
void VelocityRows::updateFromNode (SettingRow& row, const juce::ValueTree& node)
{
    if (row.controlType == 79)
        readOnAndOff (row, node);
    else if (row.controlType == 80)
        readOnOnly (row, node);
}

void VelocityRows::readOnAndOff (SettingRow& row, const juce::ValueTree& node)
{
    // In the order of choiceLines, so that k picks the stored value and its line together.
    const int stored[] = { RowParts::intProperty (node, "valueonconstant"), RowParts::intProperty (node, "valueoffconstant") };
    for (int k = 0; k < 2; ++k)
    {
        const auto& line = choiceLines[k];
        // Reading relies on the order of the options: position 0 is the dynamic toggle, position 1
        // the constant one. If either is not found, the toggles are left alone.
        const auto dynamic = toggleIdentifier (row, 0, line.suffix), constant = toggleIdentifier (row, 1, line.suffix);
        if (RowParts::find<juce::Button> (row, dynamic) != nullptr && RowParts::find<juce::Button> (row, constant) != nullptr)
            RowParts::setOn (row, stored[k] != 0 ? constant : dynamic, true);
        if (auto* slider = RowParts::find<juce::Slider> (row, line.constantIdentifier))
        {
            // The slider's range holds a stored 0 at 1, and the slider is then disabled; a stored
            // 90 shows 90 and can be edited.
            slider->setValue (stored[k], juce::dontSendNotification);
            slider->setEnabled (stored[k] != 0);
        }
    }
    RowParts::select (row, curveOfOnAndOff, RowParts::intProperty (node, "valuecurve"));
}

void VelocityRows::readOnOnly (SettingRow& row, const juce::ValueTree& node)
{
    // One property is enough, since sendOnOnly() sends the same velocity for note-on and note-off.
    const int on = RowParts::intProperty (node, "valueonconstant");
    // A stored 0 switches the first toggle on and the others off; another value does the reverse.
    for (int i = 0; i < row.options.size(); ++i)
        RowParts::setOn (row, row.options[i].toLowerCase(), i == 0 ? on == 0 : on != 0);
    if (auto* constant = RowParts::find<juce::Slider> (row, onConstant))
    {
        // A stored constant shows "Constant", so its value is editable again.
        if (on >= 1)
            constant->setValue (on, juce::dontSendNotification);
        constant->setEnabled (on >= 1);
    }
    RowParts::select (row, curveOfOnOnly, RowParts::intProperty (node, "valuecurve"));
}
