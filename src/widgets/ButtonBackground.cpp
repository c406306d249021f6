#include "widgets/ButtonBackground.h"

void ButtonBackground::setColour (juce::DrawableButton& button, juce::Colour colour)
{
    for (int id : { (int) juce::DrawableButton::backgroundColourId, (int) juce::DrawableButton::backgroundOnColourId,
                    (int) juce::TextButton::buttonColourId, (int) juce::TextButton::buttonOnColourId })
        button.setColour (id, colour);
}
