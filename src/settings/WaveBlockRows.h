#pragma once

#include "settings/RowFamily.h"

class GeneralController;

/** Rows of the wavetable synthesizer's parameter block: list, radio box, two lists through a formula, number box.

    Each row edits the entry at its "index" of the general controller's wave block (two entries
    of seven bits, high first, with "bytes"), then sends the whole block. Writing is the inverse
    of the read-back: "offset" is taken off the value, and "offset2" off the second list's
    position of a two-list row.
*/
class WaveBlockRows : public RowFamily
{
public:
    bool build (SettingRow& row) override;
    void comboBoxChanged (SettingRow& row, juce::ComboBox& box) override;
    bool sliderValueChanged (SettingRow& row, juce::Slider& slider) override;
    void buttonClicked (SettingRow& row, juce::Button& button) override;
    void updateFromNode (SettingRow& row, const juce::ValueTree& node) override;

private:
    void buildTwoLists (SettingRow& row);
    void buildNumberBox (SettingRow& row);
    /** The value of a two-list row: the row's formula of the two positions; 0 when it fails. */
    static int evaluateFormula (SettingRow& row, GeneralController& general, int first, int second);
    /** Stores the instrument's value at the row's entry (or entries), then sends the block. */
    static void write (SettingRow& row, int deviceValue);
};
