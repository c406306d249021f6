#pragma once

#include "settings/RowFamily.h"

/** Trigger-out source rows (types 28 to 30), the CV set mode row (54), the preference rows (69
    to 71, which take no room and are handled by the row itself) and the quantize rows (72, 73,
    whose number boxes the row sends itself). */
class TriggerCvQuantizeRows : public RowFamily
{
public:
    bool build (SettingRow&) override;
    void comboBoxChanged (SettingRow&, juce::ComboBox&) override;
    void buttonClicked (SettingRow&, juce::Button&) override;
    void updateFromNode (SettingRow&, const juce::ValueTree&) override;
};
