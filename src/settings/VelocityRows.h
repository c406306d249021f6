#pragma once

#include "settings/RowFamily.h"

/** Velocity rows: note-on and note-off velocity, each "Dynamic" or a constant 1 to 127, and a
    curve (type 79); note-on only (type 80). Every change sends the three bytes note-on,
    note-off and curve with the setting's packet; a "Dynamic" line sends 0. */
class VelocityRows : public RowFamily
{
public:
    bool build (SettingRow& row) override;
    void buttonClicked (SettingRow& row, juce::Button& button) override;
    bool sliderValueChanged (SettingRow& row, juce::Slider& slider) override;
    void comboBoxChanged (SettingRow& row, juce::ComboBox& box) override;
    void updateFromNode (SettingRow& row, const juce::ValueTree& node) override;

private:
    static void buildOnAndOff (SettingRow& row);
    static void buildOnOnly (SettingRow& row);
    static juce::Slider& addConstant (SettingRow& row, std::unique_ptr<juce::Slider>& field, const juce::String& identifier);
    /** Type 79: note-on and note-off byte from each line's choice, and the curve. */
    static void sendOnAndOff (SettingRow& row);
    /** Type 80: [v, v, curve]. */
    static void sendOnOnly (SettingRow& row, int velocity);
    static int onOnlyVelocityOfChoice (const SettingRow& row);
    static void readOnAndOff (SettingRow& row, const juce::ValueTree& node);
    static void readOnOnly (SettingRow& row, const juce::ValueTree& node);
};
