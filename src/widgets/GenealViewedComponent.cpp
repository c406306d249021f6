/*
 * Fills the component's whole area with greyColour900, beneath its children.
 */
#include "widgets/GenealViewedComponent.h"

#include "widgets/ThemeColours.h"

void GenealViewedComponent::paint (juce::Graphics& g)
{
    g.fillAll (Zandorvik::greyColour900);
}
