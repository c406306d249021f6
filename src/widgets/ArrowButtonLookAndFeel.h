#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The look of the "<" and ">" step buttons of the number fields: bold captions
    at three quarters of the button's height. */
class ArrowButtonLookAndFeel : public juce::LookAndFeel_V4
{
public:
    juce::Font getTextButtonFont (juce::TextButton&, int buttonHeight) override;

    /** Makes a step button: caption, tooltip, square corners, amber text on nothing, this look. */
    void attachTo (juce::TextButton& button, const juce::String& caption, const juce::String& tooltip);
};
