/*
 * Fills and serves the settings rows of control types 31 and 109. build creates the widgets inside
 * the SettingRow it is given, the change handlers turn a user's choice into a message, and
 * updateFromNode writes stored values back into the widgets. Those updates are silent, so showing
 * a value does not send it again. Nothing is kept here between calls: widgets, sub-packet and
 * height live in the row.
 */
#include "settings/GlideRows.h"

#include "core/CoreController.h"
#include "devices/Constants.h"
#include "devices/Tool.h"
#include "settings/GeneralController.h"
#include "settings/RowParts.h"
#include "settings/SettingRow.h"
#include "widgets/ThemeColours.h"

using namespace Zandorvik;

namespace
{
// Both switches of a type 31 row share the row's one subPacket field, so comboBoxChanged puts the
// matching number there before it sends.
constexpr int glideSubPacket = 4;
constexpr int legatoSubPacket = 5;
// Control change 5 is Portamento Time in the MIDI standard.
constexpr int glideTimeController = 5;
const juce::String legatoTitle { "legato glide:" };

/** The node of another setting of the general function, by its name. */
juce::ValueTree nodeNamed (const juce::String& name)
{
    return GeneralController::getValueByIdFromMasterData (Tool::makeValidIdentifier (name));
}

/** The instrument's MIDI receive channel, 0 to 15. A stored "All" or "Out" (16, 17) is no
    channel of a control change: the message then goes out on channel 1. */
int receiveChannel()
{
    // Counted from 0: a stored 9 is returned as 9, and sendGlideTime adds 1 because JUCE numbers
    // channels from 1 to 16.
    const int channel = RowParts::intProperty (nodeNamed (PARAMETER_CHANNEL), "valuein");
    return juce::isPositiveAndBelow (channel, 16) ? channel : 0;
}
} // namespace

//==============================================================================
bool GlideRows::build (SettingRow& row)
{
    // For a type that is neither of these, the row is left untouched and the caller gets false.
    if (row.controlType == 31)
        buildGlideSwitches (row);
    else if (row.controlType == 109)
        buildGlideTime (row);
    else
        return false;
    return true;
}

// Stacks two lines and starts at the full height of 70; updateGlideRowHeight later folds the
// second line away when glide is off.
void GlideRows::buildGlideSwitches (SettingRow& row)
{
    const juce::StringArray offOn { "Off", "On" };
    row.addTitleLabelToFirstRow (row.settingTitle(), 249);
    row.comboBox.reset (row.generateComboBoxByStringArray (PARAMETER_GLIDE, offOn, 100));
    row.addComponentToFirstRow (row.wrapComboAsSegmentedIfShort (*row.comboBox));

    row.addTitleLabelToSecondRow ("Legato Glide:", 249);
    row.secondComboBox.reset (row.generateComboBoxByStringArray (PARAMETER_LEGATOGLIDE, offOn, 100));
    // Keeps whichever component is really on screen, the combo box or its segmented form, because
    // that is the one showLegato has to hide.
    row.comboView1 = &row.wrapComboAsSegmentedIfShort (*row.secondComboBox);
    row.addComponentToSecondRow (*row.comboView1);

    row.setBounds (row.getX(), row.getY(), 760, 70);
    row.rowHeight = 70;
    row.mainBox.flexDirection = juce::FlexBox::Direction::column;
    row.mainBox.items.add (RowParts::lineItem (row.firstRowBox, 800.0f, 30.0f, 2.0f, 3.0f));
    // Must stay the second item: updateGlideRowHeight finds the legato line by index 1.
    row.mainBox.items.add (RowParts::lineItem (row.secondRowBox, 800.0f, 30.0f, 2.0f, 3.0f));
    row.layOutMainBox();
}

void GlideRows::buildGlideTime (SettingRow& row)
{
    row.addTitleLabelToRow (row.settingTitle(), 249);

    row.comboBox.reset (row.generateComboBoxByStringArray ("myComboBox", row.options, 200));
    row.addAndMakeVisible (*row.comboBox);
    row.mainBox.items.add (juce::FlexItem (*row.comboBox).withMinWidth (100.0f).withMinHeight (30.0f));

    row.addTitleLabelToRow ("MIDI CC 05", 100);

    row.slider = std::make_unique<juce::Slider>();
    auto& time = *row.slider;
    time.setRange (row.setting->min, row.setting->max, 1.0);
    // Silent, so that building the row sends no control change.
    time.setValue (0.0, juce::dontSendNotification);
    row.setStyleForSliderIncDec (time);
    // These settings follow the shared inc/dec styling so that they have the last word on style,
    // text box and colours.
    time.setSliderStyle (juce::Slider::LinearHorizontal);
    // The true makes the text box read-only: a time cannot be typed in.
    time.setTextBoxStyle (juce::Slider::TextBoxRight, true, 50, 28);
    time.setColour (juce::Slider::backgroundColourId, greyColour700);
    time.setColour (juce::Slider::thumbColourId, greyColour200);
    time.setColour (juce::Slider::trackColourId, themeColour600);
    time.setBounds (0, 0, 250, 30);
    row.addAndMakeVisible (time);
    row.mainBox.items.add (juce::FlexItem (time).withMinWidth (250.0f).withMinHeight (30.0f));
    row.layOutMainBox();
}

//==============================================================================
void GlideRows::comboBoxChanged (SettingRow& row, juce::ComboBox& box)
{
    const int index = box.getSelectedItemIndex();
    // The time can be moved only while the second choice, index 1, is selected.
    if (row.controlType == 109 && row.slider != nullptr)
        row.slider->setEnabled (index == 1);
    if (row.controlType == 31 && &box == row.comboBox.get())
    {
        // Set before the send below, which reads it from the row.
        row.subPacket = glideSubPacket;
        showLegato (row, index != 0);
        updateGlideRowHeight (row, index != 0);
    }
    if (row.controlType == 31 && &box == row.secondComboBox.get())
        row.subPacket = legatoSubPacket;
    // Type 109 arrives here with the row's own sub-packet unchanged.
    RowParts::sendSevenBit (row, row.packet, row.subPacket, { index });
}

bool GlideRows::sliderValueChanged (SettingRow& row, juce::Slider& slider)
{
    if (row.controlType != 109)
        return false;
    sendGlideTime (slider);
    return true;
}

void GlideRows::sendGlideTime (const juce::Slider& slider)
{
    // Does not create the controller: without one, the move of the slider sends nothing.
    auto* core = CoreController::getInstanceIfExists();
    if (core == nullptr)
        return;
    // A control change value has seven bits, so a slider at 200 would send 127.
    const int time = juce::jlimit (0, 127, (int) slider.getValue());
    core->sendMidiMessageNow (juce::MidiMessage::controllerEvent (receiveChannel() + 1, glideTimeController, time));
}

//==============================================================================
void GlideRows::updateFromNode (SettingRow& row, const juce::ValueTree& node)
{
    if (row.comboBox == nullptr)
        return;
    if (row.controlType == 109)
    {
        // A stored 0 with an offset of 1 selects index 1 and so enables the slider.
        const int index = RowParts::intProperty (node, "value") + row.valueOffset;
        row.comboBox->setSelectedItemIndex (index, juce::dontSendNotification);
        if (row.slider != nullptr)
        {
            row.slider->setEnabled (index == 1);
            // The time is not part of this row's node; it comes from the separate "midi_cc" node.
            row.slider->setValue (RowParts::intProperty (nodeNamed ("midi_cc"), "value"), juce::dontSendNotification);
        }
        return;
    }
    if (row.controlType != 31 || row.secondComboBox == nullptr)
        return;
    const int glide = RowParts::intProperty (node, "valueglide");
    row.comboBox->setSelectedItemIndex (glide, juce::dontSendNotification);
    showLegato (row, glide != 0);
    // While glide is off the hidden legato box keeps its earlier choice.
    if (glide != 0)
        row.secondComboBox->setSelectedItemIndex (RowParts::intProperty (node, "valuelegato"), juce::dontSendNotification);
    updateGlideRowHeight (row, glide != 0);
}

// Changes visibility only; both callers follow it with updateGlideRowHeight to adjust the space.
void GlideRows::showLegato (SettingRow& row, bool shown)
{
    RowParts::show (row, legatoTitle, shown);
    if (row.comboView1 != nullptr)
        row.comboView1->setVisible (shown);
}

void GlideRows::updateGlideRowHeight (SettingRow& row, bool shown)
{
    if (row.controlType != 31)
        return;
    // With a minimum height of 0 the hidden line no longer claims its 30 pixels. The size check
    // covers a row whose two lines have not been added.
    if (row.mainBox.items.size() >= 2)
        row.mainBox.items.getReference (1).minHeight = shown ? 30.0f : 0.0f;
    RowParts::changeRowHeight (row, shown ? 70 : 35);
}
