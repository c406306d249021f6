/*
 * Builds one control per voice and fills the controls from a comma-separated map. The type decides
 * between a list of channels 1 to 16 and a number box from 0 to 127. Each control is created under
 * its voice's name, by which updateFromNode() finds it again to set the piece at the same
 * position. The row is the listener of every control.
 */
#include "settings/VoiceMapRows.h"

#include "devices/ToolCsvCells.h"

#include "settings/SettingRow.h"

namespace
{
constexpr int lineHeight = 35;

bool isChannelMap (int type) { return type >= 58 && type <= 60; }

juce::StringArray channelNames()
{
    juce::StringArray names;
    for (int channel = 1; channel <= 16; ++channel)
        names.add (juce::String (channel));
    return names;
}

juce::Component* makeVoiceControl (SettingRow& row, const juce::String& voice)
{
    if (isChannelMap (row.controlType))
    {
        auto* list = new TitleCombobox (voice, channelNames(), false);
        list->addListener (&row);
        return list;
    }
    auto* number = new ValueBox (voice, 0, 127);
    number->addListener (&row);
    return number;
}

} // namespace

bool VoiceMapRows::build (SettingRow& row)
{
    const int voices = row.options.size();
    // Two controls share a line, rounded up: 5 voices make 3 lines, 105 pixels.
    row.rowHeight = lineHeight * ((voices + 1) / 2);

    row.addTitleLabelToRow (row.settingTitle(), 249);
    // The title was added last, so this is its item. The reference must not be used after the next
    // item is added, as the array may move its contents.
    auto& titleItem = row.mainBox.items.getReference (row.mainBox.items.size() - 1);
    titleItem.height = (float) row.rowHeight;
    titleItem.minHeight = (float) row.rowHeight;

    // Wrapping forms the lines: each control takes 210 pixels with its margin, so the box's 436
    // hold two.
    row.firstRowBox.flexWrap = juce::FlexBox::Wrap::wrap;
    row.firstRowBox.alignContent = juce::FlexBox::AlignContent::spaceAround;
    row.firstRowBox.justifyContent = juce::FlexBox::JustifyContent::flexStart;

    for (const auto& voice : row.options)
    {
        auto* control = makeVoiceControl (row, voice);
        row.ownedComponents.add (control);
        control->setSize (200, 30);
        row.addAndMakeVisible (control);
        row.firstRowBox.items.add (juce::FlexItem (*control).withMinWidth (200).withMinHeight (30).withFlex (0.0f, 1.0f)
                                       .withMargin (juce::FlexItem::Margin (0.0f, 10.0f, 0.0f, 0.0f)));
    }
    row.mainBox.items.add (juce::FlexItem (row.firstRowBox).withMinWidth (436).withMinHeight ((float) row.rowHeight)
                               .withFlex (0.0f, 1.0f).withMargin (juce::FlexItem::Margin (2.0f, 4.0f, 4.0f, 0.0f)));
    row.setSize (760, row.rowHeight);
    return true;
}

void VoiceMapRows::updateFromNode (SettingRow& row, const juce::ValueTree& node)
{
    const auto pieces = Zandorvik::Tool::commaPieces (node["value"].toString());
    for (int p = 0; p < row.options.size(); ++p)
    {
        // Text that does not start with a number reads as 0.
        const int value = pieces[p].getIntValue();
        auto* control = row.findChild (row.options[p]);
        if (auto* list = dynamic_cast<TitleCombobox*> (control))
            list->setValue (value);
        else if (auto* number = dynamic_cast<ValueBox*> (control))
            number->setValue (value);
    }
}
