#pragma once

#include "settings/RowFamily.h"

/** Multi-trigger rows (types 74 to 77): radio toggles (74 "Off"/"On", 77 re-trigger or
    multi-trigger mode) or a multi-trigger switch with a slide/legato mode that shows only
    while multi-trigger is off (75). Every change sends two bytes with the setting's packet. */
class MultiTriggerRows : public RowFamily
{
public:
    bool build (SettingRow& row) override;
    void buttonClicked (SettingRow& row, juce::Button& button) override;
    void comboBoxChanged (SettingRow& row, juce::ComboBox& box) override;
    void updateFromNode (SettingRow& row, const juce::ValueTree& node) override;

private:
    static void buildToggles (SettingRow& row);
    static void buildSwitchAndMode (SettingRow& row);
    static void showMode (SettingRow& row, bool shown);
    static void readOnOff (SettingRow& row, int value);
    static void readTriggerMode (SettingRow& row, int value);
    static void readSwitchAndMode (SettingRow& row, int value);
};
