#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A list with its title above it, both the full width. */
class TopTitleComboBox : public juce::Component
{
public:
    explicit TopTitleComboBox (const juce::String& title);
    ~TopTitleComboBox() override;

    void resized() override;

    juce::Label title;
    juce::ComboBox comboBox;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TopTitleComboBox)
};
