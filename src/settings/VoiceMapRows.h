#pragma once

#include "settings/RowFamily.h"

/** Voice channel maps (types 58 to 60) and voice note maps (61 to 68): one control per voice named
    in `options`, two to a line. The row's frame sends the changes; this family builds the controls
    and shows the comma-separated map the instrument reports. */
class VoiceMapRows : public RowFamily
{
public:
    bool build (SettingRow& row) override;
    void updateFromNode (SettingRow& row, const juce::ValueTree& node) override;
};
