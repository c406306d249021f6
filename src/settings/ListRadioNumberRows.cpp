/*
 * Builds settings rows made of a list, radio toggles, sliders, number boxes or a button, and
 * translates between these widgets and data bytes. The row's controlType picks the branch in
 * build, in the change handlers and in updateFromNode, so these must agree on each type. Lists and
 * sliders subtract valueOffset when sending and add it when showing; radio toggles do the reverse,
 * and type 108 looks its values up instead. Stored values are shown silently, so they are not sent
 * back. Widgets and choices live in the row.
 */
#include "settings/ListRadioNumberRows.h"

#include "core/CoreController.h"
#include "devices/Constants.h"
#include "devices/JsonValueConversion.h"
#include "devices/Tool.h"
#include "settings/GeneralController.h"
#include "settings/SettingRow.h"
#include "widgets/ThemeColours.h"

using namespace Zandorvik;

namespace
{
// One number serves every row: JUCE applies a radio group only among children of the same parent,
// and each row is the parent of its own toggles.
constexpr int radioGroup = 1234;
constexpr int rowHeight = 30;

/** Turns a number box into a horizontal bar with its number on the right. */
void makeHorizontal (juce::Slider& slider, int textWidth, int width)
{
    // Call it after makeNumberBox, whose shared styling and size it replaces. The text box is
    // read-only, so the value is changed on the bar.
    slider.setSliderStyle (juce::Slider::LinearHorizontal);
    slider.setTextBoxStyle (juce::Slider::TextBoxRight, true, textWidth, 28);
    slider.setColour (juce::Slider::backgroundColourId, greyColour700);
    slider.setColour (juce::Slider::thumbColourId, greyColour200);
    slider.setColour (juce::Slider::trackColourId, themeColour600);
    slider.setBounds (0, 0, width, rowHeight);
}

int propertyOr (const SettingRow& row, const char* name, int fallback)
{
    const auto value = row.settingProperty (name);
    // Only a missing property takes the fallback; a stored 0 counts as a value.
    return value.isVoid() ? fallback : JsonValueConversion::toInteger (value);
}

bool keyIs (const SettingRow& row, const juce::String& key)
{
    return row.setting != nullptr && row.setting->type == key;
}

void setValueQuietly (juce::Slider* slider, int value)
{
    if (slider != nullptr)
        slider->setValue (value, juce::dontSendNotification);
}

/** Type 108: the value of the division at this position; 0 outside the list. */
int divisionValue (const SettingRow& row, int position)
{
    return juce::isPositiveAndBelow (position, row.secondOptions.size()) ? row.secondOptions[position].getIntValue() : 0;
}

/** Type 108: the position of the last division whose value is this one; 0 when none is. */
int divisionPosition (const SettingRow& row, int value)
{
    // Runs from the end, so the last of equal values wins. The comparison is by text: with "24",
    // "12", "6" the value 12 gives position 1, but an entry written "012" would not match.
    for (int i = row.secondOptions.size(); --i >= 0;)
        if (row.secondOptions[i] == juce::String (value))
            return i;
    return 0;
}

/** Type 9: the list position and the slider value, each less the offset. */
void sendListWithSlider (SettingRow& row)
{
    // The message carries both settings, so both widgets are read whichever of them changed.
    row.send ({ SettingRow::dataByte (row.comboBox->getSelectedItemIndex() - row.valueOffset),
                SettingRow::dataByte ((int) row.slider->getValue() - row.valueOffset) });
}
} // namespace

//==============================================================================
void ListRadioNumberRows::place (SettingRow& row, juce::Component& component, int minWidth)
{
    // The layout holds only a reference to the component; the row's own members must keep it
    // alive.
    row.addAndMakeVisible (component);
    row.mainBox.items.add (juce::FlexItem (component).withMinWidth ((float) minWidth).withMinHeight ((float) rowHeight));
}

// Stores the new slider in the given member of the row, which owns it, and returns it for further
// styling. Anything the member held before is destroyed.
juce::Slider& ListRadioNumberRows::makeNumberBox (SettingRow& row, std::unique_ptr<juce::Slider>& field,
                                                  const juce::String& identifier, int min, int max, int value)
{
    field = std::make_unique<juce::Slider>();
    auto& box = *field;
    box.setComponentID (identifier);
    // If the maximum lies below the minimum, the range shrinks to the minimum: 5 to 3 becomes 5 to
    // 5.
    box.setRange (min, juce::jmax (min, max), 1);
    box.setPopupMenuEnabled (true);
    // Set after the range, which limits it, and without notification, so building a row sends
    // nothing.
    box.setValue (value, juce::dontSendNotification);
    row.setStyleForSliderIncDec (box);
    box.setTextBoxIsEditable (false);
    return box;
}

void ListRadioNumberRows::addRadioToggles (SettingRow& row, int toggleWidth)
{
    // Toggles are made in the order of the options: radioClicked and updateFromNode take a
    // toggle's index as the number of its option.
    for (const auto& text : row.options)
        place (row, *row.generateToggleButtonByString (radioGroup, {}, text), toggleWidth);
}

void ListRadioNumberRows::selectPosition (juce::ComboBox* box, int position)
{
    // A position outside the list leaves the current choice as it is, instead of clearing it.
    if (box != nullptr && juce::isPositiveAndBelow (position, box->getNumItems()))
        box->setSelectedItemIndex (position, juce::dontSendNotification);
}

bool ListRadioNumberRows::build (SettingRow& row)
{
    // Added before any widget, because the layout follows the order of adding.
    row.addTitleLabelToRow (row.settingTitle(), 249);
    switch (row.controlType)
    {
        case 0:
        case 106:
        case 108: buildList (row, 200); break;
        case 1: buildList (row, 250); break;
        case 2: buildRadioGroup (row, 100); break;
        case 3: buildRadioGroup (row, 150); break;
        case 4: buildRadioGroup (row, 250); break;
        case 5: buildSlider (row); break;
        case 6: buildNumberBox (row); break;
        case 7: buildDualNumberBoxes (row); break;
        case 8: buildActionButton (row); break;
        case 9: buildListWithSlider (row); break;
        default: break; // 11: the title only
    }
    row.rowHeight = rowHeight;
    row.layOutMainBox();
    return true;
}

void ListRadioNumberRows::buildList (SettingRow& row, int width)
{
    row.comboBox.reset (row.generateComboBoxByStringArray ("myComboBox", row.options, width));
    // A short list may be shown as segments, so the width is taken from the component returned and
    // not from the one requested.
    auto& shown = row.wrapComboAsSegmentedIfShort (*row.comboBox);
    place (row, shown, shown.getWidth());
}

void ListRadioNumberRows::buildRadioGroup (SettingRow& row, int toggleWidth)
{
    addRadioToggles (row, toggleWidth);
    // Gives the group a choice until a stored value arrives; silent, so nothing is sent.
    if (auto* first = row.toggleButtons.getFirst())
        first->setToggleState (true, juce::dontSendNotification);
}

void ListRadioNumberRows::buildSlider (SettingRow& row)
{
    auto& slider = makeNumberBox (row, row.slider, {}, row.setting->min, row.setting->max, 0);
    makeHorizontal (slider, 100, 330);
    place (row, slider, slider.getWidth());
}

void ListRadioNumberRows::buildNumberBox (SettingRow& row)
{
    auto& box = makeNumberBox (row, row.slider, {}, row.setting->min, row.setting->max, 0);
    place (row, box, box.getWidth());
}

// Two number boxes, each with an optional label in front. Their component identifiers tell them
// apart, and their order matches the two bytes that sliderValueChanged sends.
void ListRadioNumberRows::buildDualNumberBoxes (SettingRow& row)
{
    const auto& s = *row.setting;
    if (row.options[0].isNotEmpty())
        row.addTitleLabelToRow (row.options[0], 100);
    auto& first = makeNumberBox (row, row.slider, "dualincdec1", s.min, s.max, s.min);
    place (row, first, first.getWidth());

    if (row.options[1].isNotEmpty())
        row.addTitleLabelToRow (row.options[1], 100);
    // "min2" and "max2" are optional: without them the second box takes the first one's range. It
    // starts at its own minimum.
    const int min2 = propertyOr (row, "min2", s.min);
    auto& second = makeNumberBox (row, row.secondSlider, "dualincdec2", min2, propertyOr (row, "max2", s.max), min2);
    place (row, second, second.getWidth());
}

void ListRadioNumberRows::buildActionButton (SettingRow& row)
{
    row.firstButton = std::make_unique<juce::TextButton>();
    auto& button = *row.firstButton;
    button.setComponentID ("customActionButton");
    // Without an option text the button repeats the row's title.
    button.setButtonText (row.options[0].isNotEmpty() ? row.options[0] : row.settingTitle());
    button.setBounds (0, 0, 200, rowHeight);
    row.setStyleForButton (button);
    // The row is the listener; buttonClicked recognises the button by comparing it with
    // row.firstButton.
    button.addListener (&row);
    place (row, button, 200);
}

void ListRadioNumberRows::buildListWithSlider (SettingRow& row)
{
    row.comboBox.reset (row.generateComboBoxByStringArray ("comboBoxSliderCombo", row.options, 200));
    place (row, *row.comboBox, 100);

    const auto label = row.settingProperty ("sliderlabel").toString();
    // The label is added between list and slider, so it has to come before the slider is placed.
    if (label.isNotEmpty())
        row.addTitleLabelToRow (label, 100);

    const auto& s = *row.setting;
    auto& slider = makeNumberBox (row, row.slider, "comboBoxSliderSlider", s.min, s.max, s.min);
    makeHorizontal (slider, 50, 250);
    place (row, slider, slider.getWidth());
}

//==============================================================================
void ListRadioNumberRows::comboBoxChanged (SettingRow& row, juce::ComboBox& box)
{
    const int i = box.getSelectedItemIndex();
    if (i < 0)
        return; // nothing chosen, nothing to send
    const int value = i - row.valueOffset;
    switch (row.controlType)
    {
        case 0:
            // This setting sends a second byte, fixed at 0, after its value.
            if (keyIs (row, PARAMETER_PITCHBEND2))
                row.send ({ SettingRow::dataByte (value), 0 });
            else
                row.send ({ SettingRow::dataByte (value) });
            break;
        case 1: row.send ({ SettingRow::dataByte (value) }); break;
        // Sent less the offset, as it is read back with it.
        case 106: row.send ({ 0, SettingRow::dataByte (value) }); break;
        // Sends the number written in the second option list, not the position: choosing an entry
        // "12" sends 12.
        case 108: row.send ({ SettingRow::dataByte (divisionValue (row, i)) }); break;
        case 9:
            // The list may report a change before the slider exists; the pair is sent only when
            // both are there.
            if (row.slider != nullptr)
                sendListWithSlider (row);
            break;
        default: break;
    }
}

bool ListRadioNumberRows::sliderValueChanged (SettingRow& row, juce::Slider& slider)
{
    // Used by types 5 and 6; types 7 and 9 read their two widgets afresh.
    const int value = (int) slider.getValue() - row.valueOffset;
    switch (row.controlType)
    {
        case 5: row.send ({ SettingRow::dataByte (value) }); return true;
        case 6:
            // Tested before the packet number, so the trigger time takes its own path whatever
            // packet the row uses.
            if (keyIs (row, PARAMETER_TRIGTIME))
                trigTimeChanged (row, slider);
            else if (row.packet == 17)
                row.send ({ SettingRow::dataByte (value), 0 });
            else
                row.send ({ SettingRow::dataByte (value) });
            return true;
        case 7:
            // Both boxes are sent in fixed order, whichever one moved.
            row.send ({ SettingRow::dataByte ((int) row.slider->getValue() - row.valueOffset),
                        SettingRow::dataByte ((int) row.secondSlider->getValue() - row.valueOffset) });
            return true;
        case 9:
            if (row.comboBox != nullptr)
                sendListWithSlider (row);
            return true;
        default: return false;
    }
}

void ListRadioNumberRows::trigTimeChanged (SettingRow& row, juce::Slider& box)
{
    // The instrument has no trigger times from 11 to 24: the box jumps over them. The jump's own
    // notification runs this again and sends the same value once more.
    const int reached = (int) box.getValue();
    // Stepping up from 10 reaches 11 and lands on 25; stepping down from 25 reaches 24 and lands
    // on 10.
    if (reached == 11)
        box.setValue (25, juce::sendNotificationAsync);
    else if (reached == 24)
        box.setValue (10, juce::sendNotificationAsync);
    // setValue changes the value at once and defers only the notification, so after a jump this
    // already sends the new time.
    row.send ({ 0, SettingRow::dataByte ((int) box.getValue() - row.valueOffset) });
}

void ListRadioNumberRows::buttonClicked (SettingRow& row, juce::Button& button)
{
    // The demo check comes last in the chain, so it runs only for a click on the row's own action
    // button.
    if (row.controlType >= 2 && row.controlType <= 4)
        radioClicked (row, button);
    else if (row.controlType == 8 && &button == row.firstButton.get()
             && ! CoreController::getInstance()->rejectInDemo (button.getButtonText()))
        row.send ({ SettingRow::dataByte (propertyOr (row, "value", row.setting->defaultValue)) });
}

void ListRadioNumberRows::radioClicked (SettingRow& row, juce::Button& toggle)
{
    // A change of choice clicks the toggle that turns off first, then the one that turns on;
    // only the second sends.
    const int t = row.toggleButtons.indexOf (dynamic_cast<juce::ToggleButton*> (&toggle));
    // A button that is not one of the row's toggles has no index here.
    if (t < 0)
        return;
    // Recorded even when nothing is sent. In a change of choice the toggle turning on is clicked
    // last, so its index remains.
    row.selectedIndex = t;
    if (! row.sendValue || ! toggle.getToggleState())
        return;
    // The reverse of updateFromNode: with an offset of 1, toggle 0 sends 1, and a stored 1 selects
    // toggle 0.
    const int value = t + row.valueOffset;
    row.send ({ SettingRow::dataByte (value) });
    if (keyIs (row, PARAMETER_MIDIMODE))
        storeMidiMode (row, value);
}

void ListRadioNumberRows::storeMidiMode (SettingRow& row, int value)
{
    // After the send: the read that follows must find the new mode in the instrument.
    auto* general = SettingRow::generalController();
    auto node = GeneralController::getValueByIdFromMasterData (Tool::makeValidIdentifier (row.setting->name));
    if (general == nullptr || ! node.isValid())
        return;
    // Written directly to the shared node, with no undo manager.
    node.setProperty ("value", value, nullptr);
    // Only a node that carries an "index" is passed on to the global parameters.
    if (node.hasProperty ("index"))
        general->setGlobalParametersWithIndex ((int) node["index"], value);
}

//==============================================================================
void ListRadioNumberRows::updateFromNode (SettingRow& row, const juce::ValueTree& node)
{
    // A missing property reads as 0. The second value matters only to types 7 and 9.
    const int value = (int) node["value"];
    const int value2 = (int) node["value2"];
    const int offset = row.valueOffset;
    switch (row.controlType)
    {
        case 0:
        case 1:
        case 106: selectPosition (row.comboBox.get(), value + offset); break;
        case 2:
        case 3:
        case 4:
            // Every toggle is set, so a value that fits none of them leaves the whole group off.
            for (int i = 0; i < row.toggleButtons.size(); ++i)
                row.toggleButtons[i]->setToggleState (i == value - offset, juce::dontSendNotification);
            break;
        case 5:
        case 6: setValueQuietly (row.slider.get(), value + offset); break;
        case 7:
            setValueQuietly (row.slider.get(), value + offset);
            setValueQuietly (row.secondSlider.get(), value2 + offset);
            break;
        case 9:
            // The first value is the list position and the second the slider, the same order in
            // which sendListWithSlider sends them.
            selectPosition (row.comboBox.get(), value + offset);
            setValueQuietly (row.slider.get(), value2 + offset);
            break;
        // The node holds the division's value, so its position is looked up; no offset is
        // involved.
        case 108: selectPosition (row.comboBox.get(), divisionPosition (row, value)); break;
        default: break; // 8, 11: nothing to show
    }
}
