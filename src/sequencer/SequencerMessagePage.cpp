/*
 * Shows a heading and a short message in the middle of an otherwise empty panel, with the return
 * button at the top right.
 */
#include "sequencer/SequencerMessagePage.h"

#include "widgets/ThemeColours.h"

SequencerMessagePage::SequencerMessagePage (const juce::String& pageText) : text (pageText) {}

void SequencerMessagePage::paint (juce::Graphics& g)
{
    SequnecerPanel::paint (g);
    // Of the block's 80 pixels the heading takes 44, leaving 36 for up to two lines of text.
    auto area = getLocalBounds().withSizeKeepingCentre (getWidth() - 40, 80);
    g.setColour (Zandorvik::themeColour800);
    g.setFont (juce::Font (28.0f, juce::Font::bold));
    g.drawText ("Sequencer", area.removeFromTop (44), juce::Justification::centred, true);
    g.setColour (Zandorvik::greyColour400);
    g.setFont (juce::Font (14.0f));
    g.drawFittedText (text, area, juce::Justification::centred, 2);
}

void SequencerMessagePage::resized()
{
    SequnecerPanel::resized();
    // Placed after the base layout so that this position is the one that stays.
    getReturnButton().setBounds (getWidth() - 120, 20, 100, 30);
}
