#pragma once

#include "settings/RowFamily.h"

/** The plain rows: list boxes, radio groups, sliders, number boxes, a command button, a list beside a slider, the clock-in polarity and the arpeggiator clock division.

    Lists send their position less the setting's offset, radio groups their position plus it,
    sliders and number boxes their value less it; every byte is kept to 0..127.
*/
class ListRadioNumberRows : public RowFamily
{
public:
    bool build (SettingRow& row) override;
    void comboBoxChanged (SettingRow& row, juce::ComboBox& box) override;
    bool sliderValueChanged (SettingRow& row, juce::Slider& slider) override;
    void buttonClicked (SettingRow& row, juce::Button& button) override;
    void updateFromNode (SettingRow& row, const juce::ValueTree& node) override;

    // Shared with the other registry rows built the same way.
    /** One item of mainBox, at least minWidth wide and 30 high, no margins. */
    static void place (SettingRow& row, juce::Component& component, int minWidth);
    /** A number box with arrow keys over min..max showing value, kept in `field`. */
    static juce::Slider& makeNumberBox (SettingRow& row, std::unique_ptr<juce::Slider>& field,
                                        const juce::String& identifier, int min, int max, int value);
    /** One radio toggle per option, each placed at least toggleWidth wide. */
    static void addRadioToggles (SettingRow& row, int toggleWidth);
    /** Selects a shown position without notification; a position the list lacks is ignored. */
    static void selectPosition (juce::ComboBox* box, int position);

private:
    void buildList (SettingRow& row, int width);
    void buildRadioGroup (SettingRow& row, int toggleWidth);
    void buildSlider (SettingRow& row);
    void buildNumberBox (SettingRow& row);
    void buildDualNumberBoxes (SettingRow& row);
    void buildActionButton (SettingRow& row);
    void buildListWithSlider (SettingRow& row);

    void radioClicked (SettingRow& row, juce::Button& toggle);
    void storeMidiMode (SettingRow& row, int value);
    void trigTimeChanged (SettingRow& row, juce::Slider& box);
};
