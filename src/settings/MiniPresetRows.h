#pragma once

#include "settings/RowFamily.h"

/** Mini-preset rows (types 86, 87), preset-upload rows (98, 99) and the factory-reset row (103).

    The rows only offer the choice and start the work: each button calls one operation of the
    global-settings controller, behind the demo refusal where the row has one. Questions are
    answered later, so their answers look the controller up again when they arrive.
*/
class MiniPresetRows : public RowFamily
{
public:
    bool build (SettingRow& row) override;
    void comboBoxChanged (SettingRow& row, juce::ComboBox& box) override;
    void buttonClicked (SettingRow& row, juce::Button& button) override;

    /** The factory-preset restore question; "Yes" confirms and restores. */
    static void showAlertWindow();
};
