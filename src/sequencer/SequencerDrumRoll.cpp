/*
 * Builds a column of drum-row keys and keeps at most one of them highlighted. The constructor
 * makes one key per name, adds it to the layout and sets the size last, so that the layout already
 * holds its items when resized() places them.
 */
#include "sequencer/SequencerDrumRoll.h"

#include "widgets/ThemeColours.h"

SequencerDrumRoll::SequencerDrumRoll (int width, int height, juce::StringArray names, int type, int keyHeight)
    : rollWidth (width), rowHeight (height), itemHeight (keyHeight < 0 ? height : keyHeight), sequencerType (type)
{
    layout.flexDirection = juce::FlexBox::Direction::column;
    for (int row = 0; row < names.size(); ++row)
    {
        auto* key = keys.add (new SequencerDrumKey (names[row], type, row));
        addAndMakeVisible (key);
        layout.items.add (juce::FlexItem (*key).withWidth ((float) rollWidth).withHeight ((float) itemHeight));
    }
    setSize (rollWidth, itemHeight * names.size());
}

SequencerDrumRoll::~SequencerDrumRoll() = default;

void SequencerDrumRoll::highlightRow (int row)
{
    if (row == highlightedRow)
        return;
    // An OwnedArray returns null for an index out of range, so row -1 paints nothing; going from
    // row 2 to -1 only restores key 2.
    auto paintKey = [this] (int r, juce::Colour colour)
    {
        if (auto* key = keys[r])
        {
            key->backgroundColour = colour;
            key->repaint();
        }
    };
    paintKey (highlightedRow, Zandorvik::greyColour900);
    highlightedRow = row;
    paintKey (highlightedRow, Zandorvik::themeColour800.withAlpha ((juce::uint8) 0x80));
}

void SequencerDrumRoll::resized()
{
    layout.performLayout (getLocalBounds());
}
