#pragma once

#include "settings/RowFamily.h"

/** The digits that follow "mmBus" (case-sensitive) at the start of a cName: "mmBus12Src"
    gives "12"; "mmbus3Src" and "mmBusSrc" give "". */
juce::String modMatrixBusDigits (const juce::String& cName);

/** Modulation-matrix bus rows (type 111): a source list, a destination list and a signed
    amount slider for the three members of one bus sub-group.

    Each member is stored in its own entry of the row's value table and sent the way
    writeCsvEntryValue does; the amount is stored as amount + 128 (0 to 255). The title lists
    come from the user settings of the connected model, read once per model.
*/
class ModMatrixBusRows : public RowFamily
{
public:
    /** A sub-group of exactly three definitions whose "cName" each carry bus digits. */
    static bool isModMatrixBus (const juce::var& definition);

    /** Stores the value in the member's entry and sends it (nothing without a valid "index"). */
    static void writeModMatrixValue (SettingRow& row, const juce::var& member, int value);

    void buildFromDefinition (SettingRow& row) override;
    bool sliderValueChanged (SettingRow&, juce::Slider&) override { return true; }
    void updateFromTable (SettingRow& row, juce::Array<juce::var>& table) override;

private:
    static void takeMembers (SettingRow& row);
    static void buildAmountSlider (SettingRow& row);
    static std::unique_ptr<juce::ComboBox> makeBusList (SettingRow& row, const juce::var& member,
                                                        const juce::StringArray& titles);
};
