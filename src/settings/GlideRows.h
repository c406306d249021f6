#pragma once

#include "settings/RowFamily.h"

/** Glide rows: type 31, a glide switch (sub-packet 4) over a legato-glide switch (sub-packet 5)
    that shows only while glide is on; type 109, a glide switch and a glide-time slider that
    sends control change 5 straight to the instrument on its receive channel. */
class GlideRows : public RowFamily
{
public:
    bool build (SettingRow& row) override;
    void comboBoxChanged (SettingRow& row, juce::ComboBox& box) override;
    bool sliderValueChanged (SettingRow& row, juce::Slider& slider) override;
    void updateFromNode (SettingRow& row, const juce::ValueTree& node) override;

    /** Type 31 only: shows or hides the legato line (70 or 35 high) and lets the page restack. */
    static void updateGlideRowHeight (SettingRow& row, bool shown);

private:
    static void buildGlideSwitches (SettingRow& row);
    static void buildGlideTime (SettingRow& row);
    static void showLegato (SettingRow& row, bool shown);
    static void sendGlideTime (const juce::Slider& slider);
};
