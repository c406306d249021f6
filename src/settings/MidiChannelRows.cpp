#include "settings/MidiChannelRows.h"

#include <vector>

#include "settings/GeneralController.h"
#include "settings/RowDataBytes.h"
#include "settings/RowLine.h"
#include "settings/SettingRow.h"

namespace
{
constexpr int listBoxWidth = 100;
constexpr int switchGroup = 6789;

/** One channel list: its line's title, identifier, option list, first item and the "MasterData"
    property it shows. */
struct ChannelList
{
    const char* title;
    const char* identifier;
    bool fromSecondOptions;
    int firstItem;
    const char* property;
};

const ChannelList midiIn { "MIDI IN Channel:", "indexin", false, 0, "valuein" };
const ChannelList midiOut { "MIDI OUT Channel:", "indexout", true, 0, "valueout" };
const ChannelList usbIn { "USB IN Channel:", "indexusbin", false, 1, "valueusbin" };
const ChannelList usbOut { "USB OUT Channel:", "indexusbout", true, 0, "valueusbout" };
const ChannelList switchedIn { "MIDI IN Channel", "indexin", true, 0, "valuein" };

/** The lists of a type, one per line (type 14 builds its list after the switches). */
std::vector<ChannelList> listsOf (int type)
{
    switch (type)
    {
        case 14: return { switchedIn };
        case 15: return { midiIn, midiOut };
        case 16: return { midiIn };
        case 17: return { midiIn, midiOut, usbIn, usbOut };
        case 19: return { { "Lower In Channel:", "indexlin", false, 0, "valuein" },
                          { "Lower Output Channel:", "indexlout", true, 0, "valueout" },
                          { "Upper In Channel:", "indexuin", false, 0, "valueusbin" },
                          { "Upper Output Channel:", "indexuout", true, 0, "valueusbout" } };
        default: return {};
    }
}

/** Lines of types 14 to 19; type 16 puts its one line in mainBox itself. */
int linesOf (int type)
{
    static const int lines[] = { 2, 2, 1, 4, 2, 4 };
    return lines[type - 14];
}

int rowHeightOf (int type)
{
    return type == 16 ? 30 : 35 * linesOf (type);
}

const juce::StringArray& itemsOf (const SettingRow& row, const ChannelList& list)
{
    return list.fromSecondOptions ? row.secondOptions : row.options;
}

/** Line 1 of types 14 and 18: the title and the "Enable" / "Disable" switches. */
void addChannelSwitches (SettingRow& row)
{
    row.addTitleLabelToFirstRow ("MIDI Channel", 249);
    row.addTitleLabelToFirstRow ("MIDI Channel Switches", 199);
    row.options = { "Enable", "Disable" };
    for (int i = 0; i < row.options.size(); ++i)
        row.addComponentToFirstRow (*row.generateToggleButtonByString (switchGroup, "midichanelswitch" + juce::String (i), row.options[i]));
}

std::unique_ptr<juce::Slider> channelNumberBox (SettingRow& row, const char* identifier)
{
    auto box = std::make_unique<juce::Slider>();
    box->setComponentID (identifier);
    box->setRange (1.0, 16.0, 1.0);
    box->setValue (1.0, juce::dontSendNotification);
    box->setPopupMenuEnabled (true);
    row.setStyleForSliderIncDec (*box);
    box->setSize (100, 30);
    box->setTextBoxStyle (juce::Slider::TextBoxLeft, false, 50, 28);
    return box;
}

void buildSwitchedList (SettingRow& row)
{
    addChannelSwitches (row);
    row.addTitleLabelToSecondRow ({}, 249);
    row.addTitleLabelToSecondRow (switchedIn.title, 199);
    row.comboBox.reset (row.generateComboBoxByStringArray (switchedIn.identifier, itemsOf (row, switchedIn), listBoxWidth));
    row.addComponentToSecondRow (row.wrapComboAsSegmentedIfShort (*row.comboBox));
}

void buildChannelNumbers (SettingRow& row)
{
    addChannelSwitches (row);
    row.addTitleLabelToSecondRow ({}, 249);
    row.addTitleLabelToSecondRow ("MIDI Channel 1", 110);
    row.slider = channelNumberBox (row, "midi_in_channel");
    row.addComponentToSecondRow (*row.slider);
    row.addTitleLabelToSecondRow ("MIDI Channel 2", 110);
    row.secondSlider = channelNumberBox (row, "midi_in_channel2");
    row.secondSlider->setEnabled (false);
    row.addComponentToSecondRow (*row.secondSlider);
}

juce::String splitTitle (const SettingRow& row, int line, const char* fallback)
{
    const juce::Identifier label ("label_" + juce::String (line + 1));
    return row.setting != nullptr && row.setting->properties.contains (label) ? row.settingProperty (label).toString()
                                                                                 : juce::String (fallback);
}

void buildLists (SettingRow& row)
{
    const auto lists = listsOf (row.controlType);
    for (int i = 0; i < (int) lists.size(); ++i)
    {
        const auto title = row.controlType == 19 ? splitTitle (row, i, lists[i].title) : juce::String (lists[i].title);
        RowLine::addTitledList (row, i, title, lists[i].identifier, itemsOf (row, lists[i]), listBoxWidth, lists[i].firstItem);
    }
}

void buildSingleList (SettingRow& row)
{
    row.addTitleLabelToRow (midiIn.title, 249);
    row.comboBox.reset (row.generateComboBoxByStringArray (midiIn.identifier, row.options, listBoxWidth));
    row.addComponentToMainRow (row.wrapComboAsSegmentedIfShort (*row.comboBox));
}

//==============================================================================
/** The selected position of a list, -1 when it is missing or shows nothing. */
int channelOf (const SettingRow& row, const char* identifier)
{
    auto* box = row.findChildAs<juce::ComboBox> (identifier);
    return box != nullptr ? box->getSelectedItemIndex() : -1;
}

bool isOn (const SettingRow& row, const char* identifier)
{
    auto* toggle = row.findChildAs<juce::ToggleButton> (identifier);
    return toggle != nullptr && toggle->getToggleState();
}

/** 0 while "Enable" is on, 1 otherwise. */
int switchByte (const SettingRow& row) { return isOn (row, "midichanelswitch0") ? 0 : 1; }

int channelNumber (const SettingRow& row) { return row.slider != nullptr ? (int) row.slider->getValue() : 0; }

std::vector<int> listPayload (const SettingRow& row)
{
    auto c = [&row] (const char* identifier) { return channelOf (row, identifier); };
    switch (row.controlType)
    {
        case 14: return { switchByte (row), c ("indexin"), c ("indexin") };
        case 15: return { 1, c ("indexout"), c ("indexin") };
        case 16: return { 1, c ("indexin"), c ("indexin") };
        case 17: return { 1, c ("indexout"), c ("indexin"), c ("indexusbout"), c ("indexusbin") };
        case 19:
        {
            std::vector<int> payload { c ("indexlin"), c ("indexlout"), c ("indexuin"), c ("indexuout") };
            if (row.settingProperty ("label_1").toString() != "Gate RX channel:")
                payload.insert (payload.begin(), 0);
            return payload;
        }
        default: return {};
    }
}

/** Sends the payload; a list that shows no channel (or one beyond a data byte) sends nothing. */
void sendPayload (SettingRow& row, const std::vector<int>& payload)
{
    if (auto data = RowDataBytes::of (payload))
        row.send (*data);
}

void sendChannelNumbers (SettingRow& row)
{
    const int v = channelNumber (row);
    sendPayload (row, { switchByte (row), v, v });
}

/** Both boxes show the same channel when byte 4 of the last global-settings block is 1. */
bool sameChannels()
{
    auto* general = SettingRow::generalController();
    return general != nullptr && general->entireData.size() >= 5 && general->entireData[4] == 1;
}

/** The second number box follows the first. When both show the same channel the second is set
    with a notification, so a change of its value runs this once more and sends again. */
void followAndSend (SettingRow& row)
{
    if (row.secondSlider == nullptr)
        return;
    const int v = channelNumber (row);
    if (sameChannels())
        row.secondSlider->setValue (v, juce::sendNotificationAsync);
    else
        row.secondSlider->setValue (v == 16 ? 15 : v + 1, juce::dontSendNotification);
    sendChannelNumbers (row);
}

void select (SettingRow& row, const char* identifier, const juce::var& index)
{
    if (auto* box = row.findChildAs<juce::ComboBox> (identifier))
        box->setSelectedItemIndex ((int) index, juce::dontSendNotification);
}

void showSwitch (SettingRow& row, bool disabled)
{
    if (auto* toggle = row.findChildAs<juce::ToggleButton> (disabled ? "midichanelswitch1" : "midichanelswitch0"))
        toggle->setToggleState (true, juce::dontSendNotification);
}

void showChannelNumbers (SettingRow& row, const juce::ValueTree& node)
{
    auto* enable = row.findChildAs<juce::ToggleButton> ("midichanelswitch0");
    auto* disable = row.findChildAs<juce::ToggleButton> ("midichanelswitch1");
    auto* first = row.findChildAs<juce::Slider> ("midi_in_channel");
    auto* second = row.findChildAs<juce::Slider> ("midi_in_channel2");
    if (enable == nullptr || disable == nullptr || first == nullptr || second == nullptr)
        return;
    const int mode = (int) node["valuemode"];
    (mode == 0 ? enable : disable)->setToggleState (true, juce::dontSendNotification);
    const int channel = (int) node["valuein"] + 1;
    first->setValue (channel, juce::dontSendNotification);
    second->setValue (sameChannels() ? channel : channel == 16 ? 15 : channel + 1, juce::dontSendNotification);
}
} // namespace

bool MidiChannelRows::build (SettingRow& row)
{
    switch (row.controlType)
    {
        case 14: buildSwitchedList (row); break;
        case 16: buildSingleList (row); break;
        case 18: buildChannelNumbers (row); break;
        default: buildLists (row); break;
    }
    row.rowHeight = rowHeightOf (row.controlType);
    row.setSize (row.getWidth(), row.rowHeight);
    if (row.controlType != 16)
        RowLine::stackInMainBox (row, linesOf (row.controlType));
    row.layOutMainBox();
    return true;
}

void MidiChannelRows::comboBoxChanged (SettingRow& row, juce::ComboBox&)
{
    if (row.controlType == 18)
        return;
    sendPayload (row, listPayload (row));
    // Type 15 reads the globals again after every change, whether it sent or not.
    if (row.controlType == 15)
        if (auto* general = SettingRow::generalController())
            general->readGlobalParameters();
}

bool MidiChannelRows::sliderValueChanged (SettingRow& row, juce::Slider&)
{
    if (row.controlType != 18)
        return false;
    followAndSend (row);
    return true;
}

void MidiChannelRows::buttonClicked (SettingRow& row, juce::Button& button)
{
    // A change of choice notifies the toggle turning off too; only the one now on acts.
    if (! button.getToggleState())
        return;
    const bool enableOn = isOn (row, "midichanelswitch0");
    if (row.controlType == 14)
    {
        if (auto* box = row.findChild ("indexin"))
            box->setEnabled (! enableOn);
        sendPayload (row, listPayload (row));
    }
    else if (row.controlType == 18)
    {
        if (auto* box = row.findChild ("midi_in_channel"))
            box->setEnabled (enableOn);
        sendChannelNumbers (row);
    }
}

void MidiChannelRows::updateFromNode (SettingRow& row, const juce::ValueTree& node)
{
    if (row.controlType == 18)
    {
        showChannelNumbers (row, node);
        return;
    }
    for (const auto& list : listsOf (row.controlType))
        select (row, list.identifier, node[list.property]);
    if (row.controlType == 14)
    {
        const bool disabled = (int) node["valuemode"] != 0;
        showSwitch (row, disabled);
        if (auto* box = row.findChild ("indexin"))
            box->setEnabled (disabled);
    }
}
