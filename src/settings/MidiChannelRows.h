#pragma once

#include "settings/RowFamily.h"

/** MIDI receive and transmit channel rows (types 14 to 19): channel lists, the channel-switch
    toggles and the two channel number boxes of type 18. */
class MidiChannelRows : public RowFamily
{
public:
    bool build (SettingRow&) override;
    void comboBoxChanged (SettingRow&, juce::ComboBox&) override;
    bool sliderValueChanged (SettingRow&, juce::Slider&) override;
    void buttonClicked (SettingRow&, juce::Button&) override;
    void updateFromNode (SettingRow&, const juce::ValueTree&) override;
};
