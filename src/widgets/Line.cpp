/*
 * Fills the whole component; a line colour set only on a parent or the look-and-feel has no
 * effect.
 */
#include "widgets/Line.h"

#include "widgets/ThemeColours.h"

Line::Line() = default;
Line::~Line() = default;

juce::Colour Line::getLineColour() const
{
    return isColourSpecified (lineColourId) ? findColour (lineColourId) : Zandorvik::greyColour300;
}

void Line::paint (juce::Graphics& g)
{
    g.fillAll (getLineColour());
}

void Line::resized()
{
}
