/*
 * Creates, shows and deletes the viewport and flex box that the derived grids fill. The public
 * constructor passes a plain viewport to the protected one, so both routes share the same setup
 * and ownership.
 */
#include "sequencer/SequencerMainContent.h"

#include "widgets/ThemeColours.h"

SequencerMainContent::SequencerMainContent (int, int) : SequencerMainContent (new juce::Viewport()) {}

SequencerMainContent::SequencerMainContent (juce::Viewport* ownViewport) : viewport (ownViewport), flexBox (new juce::FlexBox())
{
    setOpaque (true);
    addAndMakeVisible (viewport);
}

SequencerMainContent::~SequencerMainContent()
{
    delete flexBox;
    // The viewport deletes what it was given to own.
    delete viewport;
}

void SequencerMainContent::paint (juce::Graphics& g)
{
    g.fillAll (Zandorvik::greyColour900);
}
