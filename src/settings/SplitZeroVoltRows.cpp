/*
 * Builds and runs setting rows of three layouts: a note list with a default button, toggles with
 * an amount box, and a number box beside bit switches. build picks the layout from the row's
 * control type, and the later callbacks test the same type or compare component pointers to find
 * what was used. User changes go out as one byte through row.send, except for the number box,
 * which sends a controller message through CoreController. updateFromNode works the other way and
 * puts a received value into the controls.
 */
#include "settings/SplitZeroVoltRows.h"

#include "core/CoreController.h"
#include "settings/SettingRow.h"

namespace
{
constexpr int splitType = 83;
constexpr int zeroVoltType = 84;
constexpr int randomHatType = 101;
// List index and note number are the same here. With twelve names per octave, 60 lies five octaves
// into a list that starts at octave minus two, hence C3; 36 lies three octaves into one that
// starts at minus one, hence C2.
constexpr int splitDefaultNote = 60;    // C3
constexpr int zeroVoltDefaultNote = 36; // C2
constexpr int bitSwitchController = 80;
/** The mask travels in one 7-bit byte. */
constexpr int maxSwitches = 7;

// Building, showing and sending all name a switch through this function, so their IDs cannot drift
// apart.
juce::String switchIdentifier (int i) { return "mySwitch" + juce::String (i); }

bool isDataByte (int value) { return value >= 0 && value <= 127; }

// With a flex-grow of 0 the item does not widen to fill the row, and it shrinks no further than
// minWidth.
juce::FlexItem item (juce::Component& component, float minWidth, float rightMargin)
{
    return juce::FlexItem (component).withMinWidth (minWidth).withMinHeight (30).withFlex (0.0f, 1.0f)
        .withMargin (juce::FlexItem::Margin (0.0f, rightMargin, 0.0f, 0.0f));
}

// Needs options filled by typeJudgment beforehand. The zero-volt row starts at 36 without a
// notification, so building it sends no note; the split row gets no selection here.
void buildNoteRow (SettingRow& row)
{
    row.comboBox.reset (row.generateComboBoxByStringArray ("splitvalue", row.options, 100));
    row.addComponentToMainRow (row.wrapComboAsSegmentedIfShort (*row.comboBox));
    if (row.controlType == zeroVoltType)
        row.comboBox->setSelectedItemIndex (zeroVoltDefaultNote, juce::dontSendNotification);

    row.firstButton = std::make_unique<juce::TextButton> (row.controlType == splitType ? "Default" : "default");
    row.firstButton->setSize (100, 30);
    row.firstButton->addListener (&row);
    row.setStyleForButton (*row.firstButton);
    row.addComponentToMainRow (*row.firstButton);
}

void buildRandomHatRow (SettingRow& row)
{
    // The order of the options counts: clicks and updates treat the toggle at index 0 as the
    // disabling one.
    for (const auto& text : row.options)
    {
        auto* toggle = row.generateToggleButtonByString (1234, text, text);
        row.mainBox.items.add (item (*toggle, 100, 0));
    }
    auto* amount = new ValueBox ({}, 0, 127);
    row.ownedComponents.add (amount);
    // Click and update handling fetch the box again by this ID.
    amount->setComponentID ("vb");
    amount->setSize (100, 30);
    amount->addListener (&row);
    row.addAndMakeVisible (amount);
    row.mainBox.items.add (item (*amount, 100, 0));
}

void buildBitSwitchRow (SettingRow& row)
{
    const int minimum = row.setting != nullptr ? row.setting->min : 0;
    const int maximum = row.setting != nullptr ? row.setting->max : 127;
    row.slider = std::make_unique<juce::Slider>();
    // The upper end is kept at least one above the lower, so the range is never empty: 5 and 5
    // become 5 to 6.
    row.slider->setRange (minimum, juce::jmax (maximum, minimum + 1), 1);
    row.slider->setValue (0, juce::dontSendNotification);
    row.setStyleForSliderIncDec (*row.slider);
    row.slider->setTextBoxStyle (juce::Slider::TextBoxLeft, true, 50, 28);
    row.slider->setSize (100, 30);
    row.addAndMakeVisible (*row.slider);
    row.mainBox.items.add (item (*row.slider, 100, 5));

    for (int i = 0; i < row.options.size(); ++i)
    {
        auto* bitSwitch = new CustomSwitch();
        row.switches.add (bitSwitch);
        bitSwitch->setTitle (row.options[i]);
        bitSwitch->setComponentID (switchIdentifier (i));
        bitSwitch->setSize (90, 30);
        // Each click sends the whole mask, not one bit. The callback keeps a reference to the row,
        // so the row must outlive its switches.
        bitSwitch->onClick = [&row] { SplitZeroVoltRows::sendSwitchMask (row); };
        row.addAndMakeVisible (bitSwitch);
        row.mainBox.items.add (item (*bitSwitch, 90, 10));
    }
}

void randomHatToggleClicked (SettingRow& row, juce::Button& toggle)
{
    auto* amount = row.findChildAs<ValueBox> ("vb");
    // A toggle going off is ignored, so moving from one toggle to the other sends a single byte,
    // from the one that came on.
    if (! toggle.getToggleState() || amount == nullptr)
        return;
    const bool disable = &toggle == row.toggleButtons.getFirst();
    amount->setEnabled (! disable);
    row.send ({ (juce::uint8) (disable ? 0 : juce::jlimit (0, 127, amount->value)) });
}

void noteButtonClicked (SettingRow& row)
{
    if (row.controlType == splitType)
    {
        // The split default goes out once: the list then moves without a notification, so
        // comboBoxChanged does not follow.
        row.send ({ (juce::uint8) splitDefaultNote });
        row.comboBox->setSelectedItemIndex (splitDefaultNote, juce::dontSendNotification);
        return;
    }
    // When the choice changes, the queued notification sends the note a second time.
    row.comboBox->setSelectedItemIndex (zeroVoltDefaultNote, juce::sendNotificationAsync);
    row.send ({ (juce::uint8) zeroVoltDefaultNote });
}

// Zero means disabled; any other value is both "on" and the amount. 40 selects the second toggle
// and shows 40, while 0 disables the box but leaves its number for the next enable.
void showRandomHat (SettingRow& row, int value)
{
    auto* amount = row.findChildAs<ValueBox> ("vb");
    if (row.toggleButtons.size() < 2 || amount == nullptr)
        return;
    row.toggleButtons[value != 0 ? 1 : 0]->setToggleState (true, juce::dontSendNotification);
    amount->setEnabled (value != 0);
    if (value != 0)
        amount->setValue (value);
}

// Bit i sets switch i, so a mask of 5 turns on switches 0 and 2. Without a notification, showing a
// mask does not send it back.
void showSwitches (SettingRow& row, int mask)
{
    for (int i = 0; i < row.options.size(); ++i)
        if (auto* bitSwitch = row.findChildAs<juce::Button> (switchIdentifier (i)))
            bitSwitch->setToggleState ((mask >> i) & 1, juce::dontSendNotification);
}
} // namespace

//==============================================================================
bool SplitZeroVoltRows::build (SettingRow& row)
{
    row.addTitleLabelToRow (row.settingTitle(), 249);
    if (row.controlType == splitType || row.controlType == zeroVoltType)
        buildNoteRow (row);
    else if (row.controlType == randomHatType)
        buildRandomHatRow (row);
    else
        buildBitSwitchRow (row);
    row.layOutMainBox();
    return true;
}

void SplitZeroVoltRows::comboBoxChanged (SettingRow& row, juce::ComboBox& box)
{
    // Only the note rows have a list; a cleared list has no note to send.
    const int note = box.getSelectedItemIndex();
    // With nothing selected the index is -1 and fails this test.
    if (isDataByte (note))
        row.send ({ (juce::uint8) note });
}

// Returns false for a slider that is not this row's. A value of 200 goes out as 127; without a
// CoreController nothing is sent, yet the result is still true.
bool SplitZeroVoltRows::sliderValueChanged (SettingRow& row, juce::Slider& slider)
{
    if (&slider != row.slider.get())
        return false;
    // A control-change data byte carries seven bits.
    const int value = juce::jlimit (0, 127, (int) slider.getValue());
    if (auto* core = CoreController::getInstanceIfExists())
        core->sendMidiMessageNow (juce::MidiMessage::controllerEvent (1, bitSwitchController, value));
    return true;
}

void SplitZeroVoltRows::buttonClicked (SettingRow& row, juce::Button& button)
{
    if (row.controlType == randomHatType)
        randomHatToggleClicked (row, button);
    else if (&button == row.firstButton.get())
        noteButtonClicked (row);
}

void SplitZeroVoltRows::updateFromNode (SettingRow& row, const juce::ValueTree& node)
{
    // A missing value converts to 0: random hat shows as disabled, a note row shows its first
    // entry and the switches all go off.
    const int value = (int) node["value"];
    if (row.controlType == randomHatType)
        showRandomHat (row, value);
    else if (row.controlType == splitType || row.controlType == zeroVoltType)
        row.comboBox->setSelectedItemIndex (value, juce::dontSendNotification);
    else
        showSwitches (row, value);
}

// Rebuilds the mask from the toggle states, counting a switch that is not found as off. Switches 0
// and 3 on give 1 + 8 = 9.
void SplitZeroVoltRows::sendSwitchMask (SettingRow& row)
{
    int mask = 0;
    for (int i = 0; i < juce::jmin (row.options.size(), maxSwitches); ++i)
        if (auto* bitSwitch = row.findChildAs<juce::Button> (switchIdentifier (i)); bitSwitch != nullptr && bitSwitch->getToggleState())
            mask |= 1 << i;
    row.send ({ (juce::uint8) mask });
}
