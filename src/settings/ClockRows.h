#pragma once

#include "settings/RowFamily.h"

/** Clock source, rate, polarity, division and MIDI clock out rows (types 20 to 27, 82, 110).

    Each clock quantity is a list whose component identifier is its registry key; a change is
    sent at once with the quantity's id as the first id (27 source, 26 rate, 25 polarity,
    19 division). Type 110 has a clock and an arpeggiator-note radio pair instead. */
class ClockRows : public RowFamily
{
public:
    bool build (SettingRow& row) override;
    void comboBoxChanged (SettingRow& row, juce::ComboBox& box) override;
    void buttonClicked (SettingRow& row, juce::Button& button) override;
    void updateFromNode (SettingRow& row, const juce::ValueTree& node) override;

    /** Type 21 only: shows or hides the rate and polarity lines (105 or 35 high) and lets the
        page restack its rows. */
    static void updateClock01RowHeights (SettingRow& row, bool shown);

private:
    static void buildClockLines (SettingRow& row);
    static void buildMidiClockOut (SettingRow& row);
    static void sendMidiClockOut (SettingRow& row, juce::Button& button);
    static void readMidiClockOut (SettingRow& row, const juce::ValueTree& node);
    /** The TRIG rule: the rate and polarity lines show while the source is "TRIG". */
    static void showSyncLines (SettingRow& row, bool shown);
};
