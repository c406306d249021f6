/*
 * Fills its area with transparent white, leaving what lies behind visible.
 */
#include "sequencer/SequencerDrumTable.h"

void SequencerDrumTable::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::transparentWhite);
}
