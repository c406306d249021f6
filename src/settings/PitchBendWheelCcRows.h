#pragma once

#include "settings/RowFamily.h"

/** The pitch-bend row (type 100), the modulation-wheel row (85) and the MIDI CC row (107),
    which takes no room and has no control. */
class PitchBendWheelCcRows : public RowFamily
{
public:
    bool build (SettingRow&) override;
    void comboBoxChanged (SettingRow&, juce::ComboBox&) override;
    bool sliderValueChanged (SettingRow&, juce::Slider&) override;
    void buttonClicked (SettingRow&, juce::Button&) override;
    void updateFromNode (SettingRow&, const juce::ValueTree&) override;
};
