/*
 * Draws a flat step-number header in which one cell can stand out; highlightColumn keeps the
 * marked column and requests the repaints, and paint picks the colours from it.
 */
#include "sequencer/SequencerTableHeader.h"

#include "widgets/ThemeColours.h"

SequencerTableHeader::SequencerTableHeader (int type, int size) : sequencerType (type), cellSize (size)
{
    setStretchToFitActive (false);
    setPopupMenuActive (false);
}

void SequencerTableHeader::highlightColumn (int column)
{
    // A column outside 1 to the column count becomes -1, so with 16 columns 17 clears the mark.
    const int next = column >= 1 && column <= getNumColumns (false) ? column : -1;
    if (next == highlightedColumn)
        return;
    auto repaintColumn = [this] (int c)
    {
        if (c > 0)
            repaint (getColumnPosition (c - 1));
    };
    // The old cell must be invalidated before the field changes, or it would keep its highlight
    // colours.
    repaintColumn (highlightedColumn);
    highlightedColumn = next;
    repaintColumn (highlightedColumn);
}

void SequencerTableHeader::paint (juce::Graphics& g)
{
    g.fillAll (Zandorvik::greyColour900);
    g.setFont (juce::Font (12.0f));
    for (int i = 0; i < getNumColumns (true); ++i)
    {
        const auto area = getColumnPosition (i);
        // Indices count from 0 and the mark from 1, so cell 4 is current when the mark is 5.
        const bool current = i + 1 == highlightedColumn;
        g.setColour (current ? Zandorvik::themeColour600 : Zandorvik::greyColour800);
        g.fillRect (area.reduced (1, 0));
        g.setColour (current ? Zandorvik::greyColour900 : Zandorvik::greyColour300);
        g.drawText (getColumnName (getColumnIdOfIndex (i, true)), area, juce::Justification::centred, false);
    }
}
