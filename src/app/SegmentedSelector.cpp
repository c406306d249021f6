/*
 * Joins two text buttons into one selector: a shared radio group keeps them exclusive, and clicks
 * reach the owner through onChange. Neither segment is switched on at construction.
 */
#include "app/SegmentedSelector.h"

#include "widgets/ThemeColours.h"

SegmentedSelector::SegmentedSelector (const juce::String& firstText, const juce::String& secondText)
{
    setupButton (firstButton, firstText, juce::Button::ConnectedOnRight);
    setupButton (secondButton, secondText, juce::Button::ConnectedOnLeft);
}

SegmentedSelector::~SegmentedSelector() = default;

void SegmentedSelector::setupButton (juce::TextButton& button, const juce::String& text, int connectedEdges)
{
    button.setButtonText (text);
    button.setClickingTogglesState (true);
    button.setRadioGroupId (1);
    button.setConnectedEdges (connectedEdges);
    button.setColour (juce::TextButton::buttonColourId, Zandorvik::greyColour800);
    button.setColour (juce::TextButton::buttonOnColourId, Zandorvik::themeColour600);
    button.setColour (juce::TextButton::textColourOffId, Zandorvik::greyColour300);
    button.setColour (juce::TextButton::textColourOnId, Zandorvik::greyColour900);

    const int index = &button == &firstButton ? 0 : 1;
    button.onClick = [this, &button, index]
    {
        // The radio group turning the other button off can fire that button's onClick too; its
        // toggle state is then false, so only the chosen segment reports.
        if (button.getToggleState() && onChange)
            onChange (index);
    };
    addAndMakeVisible (button);
}

void SegmentedSelector::resized()
{
    // The second segment takes the odd pixel: a width of 101 gives 50 and 51.
    const int half = getWidth() / 2;
    firstButton.setBounds (0, 0, half, getHeight());
    secondButton.setBounds (half, 0, getWidth() - half, getHeight());
}
