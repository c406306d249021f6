/*
 * Keeps a list of x positions and repaints when setDividers replaces it; nothing is drawn while
 * the height is 0.
 */
#include "sequencer/ColumnDividerContent.h"

#include "widgets/ThemeColours.h"

void ColumnDividerContent::setDividers (juce::Array<int> positions)
{
    dividers = std::move (positions);
    repaint();
}

void ColumnDividerContent::paint (juce::Graphics& g)
{
    if (getHeight() <= 0)
        return;
    g.setColour (Zandorvik::greyColour700);
    for (auto x : dividers)
        g.fillRect (x, 0, 1, getHeight());
}
