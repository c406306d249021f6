#pragma once

#include "settings/RowFamily.h"

/** Number box, knob bar, slider and list-with-number rows of a definition table:
    41 "csvspinbox", 42 "csvknob", 43 "csvSlider", 44 "csvcombo_spinbox" and 52
    "common_csvspinbox".

    Types 41 to 44 store their number in the entry of the row's own value table and send it
    the way writeCsvEntryValue does (one KEM 27 parameter, or the model's settings block);
    type 52 sends a two-byte command and stores nothing. An "index" outside the table is
    neither written nor shown.
*/
class CsvNumericRows : public RowFamily
{
public:
    /** Packs the two list positions of a csvcombo_spinbox ("A".."T", "1".."20") into one value. */
    static int packLetterAndNumber (int letterIndex, int numberIndex) { return letterIndex * 256 + numberIndex; }

    void buildFromDefinition (SettingRow& row) override;
    bool sliderValueChanged (SettingRow& row, juce::Slider& slider) override;
    void updateFromTable (SettingRow& row, juce::Array<juce::var>& table) override;

private:
    static void buildSpinBox (SettingRow& row, float leftMargin);
    static void buildSlider (SettingRow& row);
    static void buildKnob (SettingRow& row);
    static void buildComboSpinBox (SettingRow& row);
    static void sendCommand (SettingRow& row, int value);
    static void writeLetterAndNumber (SettingRow& row);
};
