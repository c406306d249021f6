#pragma once

#include "settings/RowFamily.h"

/** Switch, toggle and check-box rows of a definition table. Switch and toggle rows edit a bit
    field (control j is bit j of the value entry); the check box edits a flag. */
class CsvSwitchRows : public RowFamily
{
public:
    void buildFromDefinition (SettingRow&) override;
    void updateFromTable (SettingRow&, juce::Array<juce::var>&) override;

    /** The value with bit j (mod 32) set or cleared. */
    static int withBit (int value, int j, bool on);
    /** The width of each toggle button of a row this wide whose widest label is this wide. */
    static int toggleButtonWidth (int rowWidth, int widestLabel);
    /** The width of a check box with this label. */
    static int checkboxWidth (const juce::String& label);

private:
    static void buildSwitches (SettingRow&);
    static void buildToggleButtons (SettingRow&);
    static void buildCheckbox (SettingRow&);
    static void switchClicked (SettingRow&, int j, bool on);
    static void toggleClicked (SettingRow&, int j, bool on);
};
