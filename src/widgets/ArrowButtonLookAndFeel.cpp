#include "widgets/ArrowButtonLookAndFeel.h"

#include "widgets/ThemeColours.h"

juce::Font ArrowButtonLookAndFeel::getTextButtonFont (juce::TextButton&, int buttonHeight)
{
    return juce::Font ((float) buttonHeight * 0.75f, juce::Font::bold);
}

void ArrowButtonLookAndFeel::attachTo (juce::TextButton& button, const juce::String& caption, const juce::String& tooltip)
{
    button.setName (caption);
    button.setButtonText (caption);
    button.setTooltip (tooltip);
    button.setConnectedEdges (juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight
                              | juce::Button::ConnectedOnTop | juce::Button::ConnectedOnBottom);
    button.setColour (juce::TextButton::buttonColourId, juce::Colours::transparentBlack);
    button.setColour (juce::TextButton::buttonOnColourId, juce::Colours::transparentBlack);
    button.setColour (juce::TextButton::textColourOffId, Zandorvik::themeColour800);
    button.setColour (juce::TextButton::textColourOnId, Zandorvik::themeColour800);
    // The V4 look outlines buttons in this colour.
    button.setColour (juce::ComboBox::outlineColourId, juce::Colours::transparentBlack);
    button.setLookAndFeel (this);
}
