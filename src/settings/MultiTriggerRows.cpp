/*
 * Shows the multi-trigger setting as radio toggles or as a pair of combo boxes, sends each user
 * change as two values and sets the controls again from a received node. The row's controlType
 * selects the path in build, in the change handlers and in updateFromNode, so a new type has to be
 * added to each of them. For type 75 the switch and the mode share one number: switchAndModeByte
 * packs it and readSwitchAndMode unpacks it, and the two must stay inverse.
 */
#include "settings/MultiTriggerRows.h"

#include "devices/Constants.h"
#include "settings/RowParts.h"
#include "settings/SettingRow.h"

using namespace Zandorvik;

namespace
{
// JUCE buttons with the same parent and the same group id exclude each other.
constexpr int toggleGroup = 1234;
const juce::String modeTitle { "mode:" };
const juce::String modeToggle { "multitriger" }; // the identifiers of the type-77 toggles, as the pages know them

/** The first byte of a type-75 change: 1 multi-trigger on; 2 off with legato; 0 off with slide
    (and without a multi-trigger selection). */
int switchAndModeByte (int multiTrigger, int mode)
{
    if (multiTrigger == 1)
        return 1;
    return multiTrigger == 0 && mode == 1 ? 2 : 0;
}
} // namespace

//==============================================================================
bool MultiTriggerRows::build (SettingRow& row)
{
    // Any type outside 74, 75 and 77 returns false with nothing added to the row; that includes
    // 76.
    if (row.controlType == 74 || row.controlType == 77)
        buildToggles (row);
    else if (row.controlType == 75)
        buildSwitchAndMode (row);
    else
        return false;
    return true;
}

void MultiTriggerRows::buildToggles (SettingRow& row)
{
    row.addTitleLabelToRow (row.settingTitle(), 249);
    for (int i = 0; i < row.options.size(); ++i)
    {
        auto& toggle = RowParts::addOptionToggle (row, row.toggleButtons, row.mainBox, row.options[i], toggleGroup);
        // Only type 77 needs identifiers, "multitriger0" and so on, because readTriggerMode finds
        // its toggles by them. Type 74 is read by position in toggleButtons.
        if (row.controlType == 77)
            toggle.setComponentID (modeToggle + juce::String (i));
    }
    row.layOutMainBox();
}

void MultiTriggerRows::buildSwitchAndMode (SettingRow& row)
{
    row.addTitleLabelToFirstRow (row.settingTitle(), 249);
    // The two PARAMETER names serve as identifiers: the change handler and the read-back look the
    // boxes up by them.
    row.comboBox.reset (row.generateComboBoxByStringArray (PARAMETER_MULTITRIGGER, { "Off", "On" }, 100));
    row.addComponentToFirstRow (row.wrapComboAsSegmentedIfShort (*row.comboBox));

    row.addTitleLabelToFirstRow ("Mode:", 100);
    row.secondComboBox.reset (row.generateComboBoxByStringArray (PARAMETER_MULTITRIGGER_MODE, { "Slide", "Legato" }, 100));
    // The wrapper may return another component than the combo box, so the view actually on display
    // is kept. showMode and readSwitchAndMode hide this view.
    row.comboView4 = &row.wrapComboAsSegmentedIfShort (*row.secondComboBox);
    row.addComponentToFirstRow (*row.comboView4);

    row.setBounds (row.getX(), row.getY(), 760, 35);
    row.rowHeight = 35;
    row.mainBox.flexDirection = juce::FlexBox::Direction::column;
    row.mainBox.items.add (RowParts::lineItem (row.firstRowBox, 800.0f, 35.0f, 2.0f, 2.0f));
    row.layOutMainBox();
}

//==============================================================================
void MultiTriggerRows::buttonClicked (SettingRow& row, juce::Button& button)
{
    if (row.controlType != 74 && row.controlType != 77)
        return;
    // A button that is not a toggle casts to null, which is not in the list, so the index becomes
    // -1 and nothing is sent.
    const int index = row.toggleButtons.indexOf (dynamic_cast<juce::ToggleButton*> (&button));
    row.selectedIndex = index;
    // Toggles that are switched off send nothing, so changing a radio choice sends only the newly
    // selected option.
    if (index < 0 || ! button.getToggleState())
        return;
    // The option's place in the pair depends on the type: option 1 is sent as { 1, 0 } for type 74
    // and as { 1, 1 } for type 77.
    if (row.controlType == 74)
        RowParts::sendSevenBit (row, row.packet, row.subPacket, { index, 0 });
    else
        RowParts::sendSevenBit (row, row.packet, row.subPacket, { 1, index });
}

void MultiTriggerRows::comboBoxChanged (SettingRow& row, juce::ComboBox& box)
{
    // Both boxes are needed whichever one changed, because the value sent combines them.
    auto* multiTrigger = RowParts::find<juce::ComboBox> (row, PARAMETER_MULTITRIGGER);
    auto* mode = RowParts::find<juce::ComboBox> (row, PARAMETER_MULTITRIGGER_MODE);
    if (row.controlType != 75 || multiTrigger == nullptr || mode == nullptr)
        return;
    const int a = multiTrigger->getSelectedItemIndex();
    if (&box == multiTrigger)
        showMode (row, a == 0); // the mode is offered only while multi-trigger is off
    // For example, "Off" with "Legato" sends { 2, 0 } and "Off" with "Slide" sends { 0, 0 }. With
    // "On" the pair is { 1, 0 } whatever the mode.
    RowParts::sendSevenBit (row, row.packet, row.subPacket, { switchAndModeByte (a, mode->getSelectedItemIndex()), 0 });
}

void MultiTriggerRows::showMode (SettingRow& row, bool shown)
{
    // The view exists only after buildSwitchAndMode, hence the null test.
    if (row.comboView4 != nullptr)
        row.comboView4->setVisible (shown);
    RowParts::show (row, modeTitle, shown);
}

//==============================================================================
void MultiTriggerRows::updateFromNode (SettingRow& row, const juce::ValueTree& node)
{
    const int value = RowParts::intProperty (node, "value");
    if (row.controlType == 74)
        readOnOff (row, value);
    else if (row.controlType == 75)
        readSwitchAndMode (row, value);
    else if (row.controlType == 77)
        readTriggerMode (row, value);
}

void MultiTriggerRows::readOnOff (SettingRow& row, int value)
{
    // Sets every toggle by comparison, so a value beyond the options leaves them all off. Without
    // notification the read value is not sent back.
    for (int i = 0; i < row.toggleButtons.size(); ++i)
        row.toggleButtons[i]->setToggleState (i == value, juce::dontSendNotification);
}

void MultiTriggerRows::readTriggerMode (SettingRow& row, int value)
{
    // Any value other than 0 selects the second toggle. Both must exist, so a row with fewer
    // options is left as it is.
    const auto first = modeToggle + "0", second = modeToggle + "1";
    if (RowParts::find<juce::Button> (row, first) != nullptr && RowParts::find<juce::Button> (row, second) != nullptr)
        RowParts::setOn (row, value != 0 ? second : first, true);
}

void MultiTriggerRows::readSwitchAndMode (SettingRow& row, int value)
{
    // Splits the packed value: 0 is "Off" with "Slide", 1 is "On", and 2 is "Off" with "Legato". A
    // value of 1 carries no mode, so the mode box falls back to "Slide" while it is hidden.
    if (RowParts::find<juce::ComboBox> (row, PARAMETER_MULTITRIGGER) != nullptr)
        RowParts::select (row, PARAMETER_MULTITRIGGER, value == 2 ? 0 : value);
    if (RowParts::find<juce::ComboBox> (row, PARAMETER_MULTITRIGGER_MODE) != nullptr)
    {
        if (row.comboView4 != nullptr)
            row.comboView4->setVisible (value != 1);
        RowParts::select (row, PARAMETER_MULTITRIGGER_MODE, value == 2 ? 1 : 0);
    }
    RowParts::show (row, modeTitle, value != 1);
}
