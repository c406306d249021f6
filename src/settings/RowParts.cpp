/*
 * Offers stateless helpers that row families use to add controls to a SettingRow, find them again
 * by identifier, read or set them silently, and send checked bytes. A missing control is not an
 * error: setters do nothing and getters return a fallback or false.
 */
#include "settings/RowParts.h"

#include "settings/SettingRow.h"
#include "widgets/ThemeColours.h"

juce::ToggleButton& RowParts::addOptionToggle (SettingRow& row, juce::OwnedArray<juce::ToggleButton>& list,
                                               juce::FlexBox& box, const juce::String& text, int radioGroup)
{
    // The list owns the toggle; the row's child list and the flex item only refer to it.
    auto* toggle = list.add (new juce::ToggleButton (text));
    toggle->setColour (juce::ToggleButton::textColourId, Zandorvik::greyColour200);
    toggle->setSize (0, 0);
    toggle->setLookAndFeel (row.lookAndFeel.get());
    toggle->setRadioGroupId (radioGroup);
    toggle->addListener (&row);
    row.addAndMakeVisible (toggle);
    box.items.add (juce::FlexItem (*toggle).withMinWidth (100.0f).withMinHeight (30.0f));
    return *toggle;
}

juce::FlexItem RowParts::lineItem (juce::FlexBox& line, float minWidth, float minHeight, float marginAbove,
                                   float marginBelow)
{
    return juce::FlexItem (line).withMinWidth (minWidth).withMinHeight (minHeight)
        .withMargin (juce::FlexItem::Margin (marginAbove, 0.0f, marginBelow, 0.0f));
}

bool RowParts::sendSevenBit (SettingRow& row, int packet, int subPacket, const std::vector<int>& values)
{
    SettingRow::Bytes data;
    for (int value : values)
    {
        // One bad value drops the whole payload: { 5, -1 } sends nothing and returns false.
        if (! juce::isPositiveAndBelow (value, 128))
            return false;
        data.add ((juce::uint8) value);
    }
    row.send (packet, subPacket, data);
    // True means the values were valid; a row without a callback still drops them in send.
    return true;
}

int RowParts::selectedIndexOf (const SettingRow& row, const juce::String& identifier, int fallback)
{
    auto* box = find<juce::ComboBox> (row, identifier);
    // The fallback stands for a missing list. A list with nothing selected returns -1.
    return box != nullptr ? box->getSelectedItemIndex() : fallback;
}

void RowParts::select (SettingRow& row, const juce::String& identifier, int index)
{
    if (auto* box = find<juce::ComboBox> (row, identifier))
        box->setSelectedItemIndex (index, juce::dontSendNotification);
}

void RowParts::show (SettingRow& row, const juce::String& identifier, bool shown)
{
    if (auto* child = row.findChild (identifier))
        child->setVisible (shown);
}

bool RowParts::isOn (const SettingRow& row, const juce::String& identifier)
{
    auto* toggle = find<juce::Button> (row, identifier);
    return toggle != nullptr && toggle->getToggleState();
}

void RowParts::setOn (SettingRow& row, const juce::String& identifier, bool on)
{
    if (auto* toggle = find<juce::Button> (row, identifier))
        toggle->setToggleState (on, juce::dontSendNotification);
}

int RowParts::intProperty (const juce::ValueTree& node, const juce::Identifier& name)
{
    return (int) node.getProperty (name, 0);
}

void RowParts::changeRowHeight (SettingRow& row, int height)
{
    row.rowHeight = height;
    row.setBounds (row.getX(), row.getY(), row.getWidth() > 0 ? row.getWidth() : 760, height);
    // setBounds lays out only when the size changes, so the layout is run here in any case. The
    // page comes last, when the row has its new height.
    row.resized();
    row.relayoutEnclosingPages();
}
