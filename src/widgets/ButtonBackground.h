#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The background of a drawable button drawn on a button background. The look paints that
    background in the text-button colours, not in the drawable button's own, so both are set. */
class ButtonBackground
{
public:
    /** This colour behind the image, whether the button is on or off. */
    static void setColour (juce::DrawableButton& button, juce::Colour colour);
};
