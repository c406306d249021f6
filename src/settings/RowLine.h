#pragma once

#include "settings/SettingRow.h"

/** One line of a multi-line row: its box, the builders that add to it and the list box field
    that belongs to it (comboBox on the first line, fourthComboBox on the fourth). */
struct RowLine
{
    juce::FlexBox SettingRow::*box;
    void (SettingRow::*addTitle) (juce::String, int);
    void (SettingRow::*addComponent) (juce::Component&);
    std::unique_ptr<juce::ComboBox> SettingRow::*list;

    static constexpr int count = 4;

    /** Line 0 to 3. */
    static const RowLine& at (int index)
    {
        static const RowLine lines[count] = {
            { &SettingRow::firstRowBox, &SettingRow::addTitleLabelToFirstRow, &SettingRow::addComponentToFirstRow, &SettingRow::comboBox },
            { &SettingRow::secondRowBox, &SettingRow::addTitleLabelToSecondRow, &SettingRow::addComponentToSecondRow, &SettingRow::secondComboBox },
            { &SettingRow::thirdRowBox, &SettingRow::addTitleLabelToThirdRow, &SettingRow::addComponentToThirdRow, &SettingRow::thirdComboBox },
            { &SettingRow::fourthRowBox, &SettingRow::addTitleLabelToFourthRow, &SettingRow::addComponentToFourthRow, &SettingRow::fourthComboBox },
        };
        return lines[juce::jlimit (0, count - 1, index)];
    }

    /** Makes the first lineCount lines items of mainBox, each at least 800 x 30. */
    static void stackInMainBox (SettingRow& row, int lineCount, float topMargin = 2.0f, float bottomMargin = 2.0f)
    {
        for (int i = 0; i < juce::jmin (lineCount, count); ++i)
            row.mainBox.items.add (juce::FlexItem (row.*at (i).box)
                                       .withMinWidth (800.0f)
                                       .withMinHeight (30.0f)
                                       .withMargin (juce::FlexItem::Margin (topMargin, 0.0f, bottomMargin, 0.0f)));
    }

    /** A title of width 249 and a list box of these items on this line: the box is kept in the
        line's list field, starts on item firstItem and is shown as segments when it is short. */
    static juce::ComboBox& addTitledList (SettingRow& row, int line, const juce::String& title, const juce::String& identifier,
                                          const juce::StringArray& items, int width, int firstItem = 0)
    {
        const auto& l = at (line);
        (row.*l.addTitle) (title, 249);
        auto& field = row.*l.list;
        field.reset (row.generateComboBoxByStringArray (identifier, items, width));
        if (firstItem != 0)
            field->setSelectedItemIndex (firstItem, juce::dontSendNotification);
        (row.*l.addComponent) (row.wrapComboAsSegmentedIfShort (*field));
        return *field;
    }
};
