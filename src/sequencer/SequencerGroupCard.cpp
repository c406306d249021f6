/*
 * Draws a rounded card and hosts a title, a toggle button and a content component that it only
 * refers to, so the content must outlive the card. A click is only reported; the collapsed flag
 * stays as it is here.
 */
#include "sequencer/SequencerGroupCard.h"

#include "widgets/ThemeColours.h"

SequencerGroupCard::SequencerGroupCard (const juce::String& title, juce::Component& cardContent) : content (cardContent)
{
    setComponentID (title);
    titleLabel.setText (title, juce::dontSendNotification);
    titleLabel.setFont (juce::Font (13.0f, juce::Font::bold));
    titleLabel.setColour (juce::Label::textColourId, Zandorvik::themeColour600);
    titleLabel.setBorderSize ({});
    addAndMakeVisible (titleLabel);
    collapseButton.setSize (18, 18);
    // onToggle is looked up at each click, so it may be set or replaced after construction.
    collapseButton.onClick = [this]
    {
        if (onToggle)
            onToggle();
    };
    addAndMakeVisible (collapseButton);
    addAndMakeVisible (content);
}

void SequencerGroupCard::paint (juce::Graphics& g)
{
    g.setColour (Zandorvik::greyColour800);
    g.fillRoundedRectangle (getLocalBounds().toFloat(), 4.0f);
}
