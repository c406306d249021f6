#pragma once

#include "settings/RowFamily.h"

/** The split note (type 83), the zero-volt note (84), random hat (101) and the decay-kill bit
    switches with their number box (105). */
class SplitZeroVoltRows : public RowFamily
{
public:
    bool build (SettingRow& row) override;
    void comboBoxChanged (SettingRow& row, juce::ComboBox& box) override;
    bool sliderValueChanged (SettingRow& row, juce::Slider& slider) override;
    void buttonClicked (SettingRow& row, juce::Button& button) override;
    void updateFromNode (SettingRow& row, const juce::ValueTree& node) override;

    /** Sends the switches "mySwitch0", "mySwitch1", ... as one bit mask, bit i for switch i. */
    static void sendSwitchMask (SettingRow& row);
};
