/*
 * Builds the controls of three row types, sends their values when the user changes them and shows
 * values that arrive in a node. Every entry point checks the row's controlType first, because the
 * state lives in the SettingRow and not in this class. The pitch-bend controls are found again by
 * the component ids given while building, so those strings must agree throughout. Values from a
 * node are set without notification, so showing them does not send them back.
 */
#include "settings/PitchBendWheelCcRows.h"

#include "settings/RowDataBytes.h"
#include "settings/RowLine.h"
#include "settings/SettingRow.h"

namespace
{
constexpr int modulationWheel = 85;
constexpr int pitchBend = 100;
constexpr int midiCc = 107;

void buildPitchBend (SettingRow& row)
{
    row.addTitleLabelToFirstRow ("Pitch Bend", 249);
    row.addTitleLabelToFirstRow ("Pitch Bend Mode", 199);
    row.options = { "Fixed", "Settable" };
    // The index becomes part of the id: "pitchbend0" is Fixed and "pitchbend1" is Settable.
    for (int i = 0; i < row.options.size(); ++i)
        row.addComponentToFirstRow (*row.generateToggleButtonByString (6789, "pitchbend" + juce::String (i), row.options[i]));

    // An empty label as wide as the title above keeps the second line's columns under those of the
    // first.
    row.addTitleLabelToSecondRow ({}, 249);
    row.addTitleLabelToSecondRow ("Pitch Bend Semitones", 199);
    row.slider = std::make_unique<juce::Slider>();
    row.slider->setComponentID ("pitchbend2");
    // Reads the setting without a check; build() comes here only when the row has one.
    row.slider->setRange (row.setting->min, row.setting->max, 1.0);
    row.slider->setPopupMenuEnabled (true);
    row.slider->setValue (0.0, juce::dontSendNotification);
    row.setStyleForSliderIncDec (*row.slider);
    row.slider->setTextBoxIsEditable (false);
    row.addComponentToSecondRow (*row.slider);

    row.rowHeight = 70;
    row.setSize (row.getWidth(), row.rowHeight);
    RowLine::stackInMainBox (row, 2);
    row.layOutMainBox();
}

void buildModulationWheel (SettingRow& row)
{
    row.addTitleLabelToRow (row.settingTitle(), 249);
    row.comboBox.reset (row.generateComboBoxByStringArray ("modulation_wheel", row.options, 200));
    row.addComponentToMainRow (row.wrapComboAsSegmentedIfShort (*row.comboBox));
    row.layOutMainBox();
}

juce::ToggleButton* toggle (const SettingRow& row, const char* identifier)
{
    return row.findChildAs<juce::ToggleButton> (identifier);
}

/** Semitones, then the mode: 0 while "Fixed" is on, 1 otherwise. */
void sendPitchBend (SettingRow& row)
{
    if (row.slider == nullptr)
        return;
    // With the slider at 7, Fixed sends 7, 0 and Settable sends 7, 1. A missing Fixed toggle
    // counts as Settable.
    auto* fixed = toggle (row, "pitchbend0");
    const int mode = fixed != nullptr && fixed->getToggleState() ? 0 : 1;
    if (auto data = RowDataBytes::of ({ (int) row.slider->getValue(), mode }))
        row.send (*data);
}

/** The number that the chosen item stands for: the leading number of its value text. */
int wheelNumber (const SettingRow& row, int position)
{
    // A text such as "12 abc" gives 12. No selection (position -1), a position past the list or a
    // text without a leading number gives 0.
    return juce::isPositiveAndBelow (position, row.secondOptions.size()) ? row.secondOptions[position].getIntValue() : 0;
}

void showPitchBend (SettingRow& row, const juce::ValueTree& node)
{
    auto* fixed = toggle (row, "pitchbend0");
    auto* settable = toggle (row, "pitchbend1");
    auto* semitones = row.findChildAs<juce::Slider> ("pitchbend2");
    if (fixed == nullptr || settable == nullptr || semitones == nullptr)
        return;
    // Same coding as the mode sent: non-zero is Settable. A node without this property reads as 0,
    // hence Fixed. The semitones can be changed only in Settable mode.
    const bool isSettable = (int) node["valuemode"] != 0;
    (isSettable ? settable : fixed)->setToggleState (true, juce::dontSendNotification);
    semitones->setEnabled (isSettable);
    semitones->setValue ((int) node["value"], juce::dontSendNotification);
}

void showModulationWheel (SettingRow& row, const juce::ValueTree& node)
{
    if (row.comboBox == nullptr)
        return;
    const auto stored = node["value"].toString();
    int position = 0;
    // The whole text must match, not just its leading number. The search runs from the end, so the
    // last of several equal texts wins: for "0", "1", "1" and a stored "1" the position is 2.
    // Without a match the first item is shown.
    for (int i = row.secondOptions.size(); --i >= 0;)
        if (row.secondOptions[i] == stored)
        {
            position = i;
            break;
        }
    row.comboBox->setSelectedItemIndex (position, juce::dontSendNotification);
}
} // namespace

bool PitchBendWheelCcRows::build (SettingRow& row)
{
    // A pitch-bend row without a setting matches no branch and returns false, like a type this
    // class does not handle.
    if (row.controlType == pitchBend && row.setting != nullptr)
        buildPitchBend (row);
    else if (row.controlType == modulationWheel)
        buildModulationWheel (row);
    else if (row.controlType == midiCc)
        row.rowHeight = 0;
    else
        return false;
    return true;
}

void PitchBendWheelCcRows::comboBoxChanged (SettingRow& row, juce::ComboBox& box)
{
    if (row.controlType != modulationWheel)
        return;
    // The number comes from secondOptions at the chosen position, while the box was filled from
    // options, so both lists must keep the same order.
    if (auto data = RowDataBytes::of ({ wheelNumber (row, box.getSelectedItemIndex()) }))
        row.send (*data);
}

// The result tells whether the change was handled here; for other row types it is false and
// nothing is sent.
bool PitchBendWheelCcRows::sliderValueChanged (SettingRow& row, juce::Slider&)
{
    if (row.controlType != pitchBend)
        return false;
    sendPitchBend (row);
    return true;
}

void PitchBendWheelCcRows::buttonClicked (SettingRow& row, juce::Button& button)
{
    // A change of choice notifies the toggle turning off too; only the one now on acts.
    if (row.controlType != pitchBend || ! button.getToggleState() || row.slider == nullptr)
        return;
    const bool isFixed = &button == toggle (row, "pitchbend0");
    row.slider->setEnabled (! isFixed);
    // The slider's value goes out with the mode even when Fixed has just disabled the slider.
    sendPitchBend (row);
}

// The MIDI CC row has nothing to show, so its nodes are ignored.
void PitchBendWheelCcRows::updateFromNode (SettingRow& row, const juce::ValueTree& node)
{
    if (row.controlType == pitchBend)
        showPitchBend (row, node);
    else if (row.controlType == modulationWheel)
        showModulationWheel (row, node);
}
