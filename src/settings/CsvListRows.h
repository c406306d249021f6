#pragma once

#include "settings/RowFamily.h"

/** List rows of a definition table:
    45 "csvCombo" (the value entry at "index" is the selected position; help texts in a tooltip),
    51 "common_csvcombo" (sends [cmd, position] at once),
    53 "common_csvcombo_ex" (an Enable/Disable pair and a note, sent as [cmd, note number] or [cmd, 0]). */
class CsvListRows : public RowFamily
{
public:
    void buildFromDefinition (SettingRow& row) override;
    void comboBoxChanged (SettingRow& row, juce::ComboBox& box) override;
    void buttonClicked (SettingRow& row, juce::Button& button) override;
    void updateFromTable (SettingRow& row, juce::Array<juce::var>& table) override;

    /** Packet and sub-packet of the commands of types 51 and 53. */
    static constexpr int commandPacket = 0x74;
    static constexpr int commandSubPacket = 0x10;
    /** The note number of a note position (C = 0) and an octave position (octave "0" = 0). */
    static constexpr int noteNumber (int note, int octave) { return note + 12 * octave + 12; }

private:
    static void initializeToCSVComboBox (SettingRow& row);
    static void initializeToCommonCSVComboBox (SettingRow& row);
    static void initializeToCommonCSVComboBoxEx (SettingRow& row);

    static void csvComboChanged (SettingRow& row, juce::ComboBox& box);
    static void sendNoteOfLists (SettingRow& row);
    static void setHelpTooltip (SettingRow& row, int position);

    static void refreshCsvCombo (SettingRow& row);
    static void refreshAtrophyNames (SettingRow& row);
    static void refreshCommonCombo (SettingRow& row);
    static void refreshCommonComboEx (SettingRow& row);
};
