#pragma once

#include "settings/RowFamily.h"

/** Preset import and export rows of a definition table: the "csv_patch" row with its scope
    list, and the YF-35's "Current Patch" row. Both start the global-settings controller's
    preset transfers, refused in demo mode. */
class PresetTransferRows : public RowFamily
{
public:
    void buildFromDefinition (SettingRow&) override;
    void comboBoxChanged (SettingRow&, juce::ComboBox&) override;

    /** What the Import buttons run. */
    static void importPresets();
    /** What the Export buttons run. */
    static void exportPresets();

private:
    static void buildPatchRow (SettingRow&);
    static void buildYf35Row (SettingRow&);
};
