#pragma once

#include "settings/RowFamily.h"

/** MIDI through rows (types 55 to 57) and the local control row (97): on/off pairs of radio
    toggles sent together as three flags. */
class MidiThroughRows : public RowFamily
{
public:
    bool build (SettingRow&) override;
    void buttonClicked (SettingRow&, juce::Button&) override;
    void updateFromNode (SettingRow&, const juce::ValueTree&) override;
};
