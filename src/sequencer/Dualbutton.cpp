/*
 * Draws two labelled halves and tracks which one is selected. A mouse-down in the unselected half
 * changes the state, repaints and then tells the owner, while setState changes it silently, so the
 * owner can update the switch without being called back.
 */
#include "sequencer/Dualbutton.h"

#include "widgets/ThemeColours.h"

Dualbutton::Dualbutton (bool leftSelected) : state (leftSelected) {}

void Dualbutton::setState (bool leftSelected)
{
    if (state == leftSelected)
        return;
    state = leftSelected;
    repaint();
}

void Dualbutton::mouseDown (const juce::MouseEvent& e)
{
    const bool left = e.x < getWidth() / 2;
    if (left == state)
        return;
    state = left;
    repaint();
    // The new state is already stored, so getState() called from the callback agrees with its
    // argument.
    if (onStateChange)
        onStateChange (state);
}

void Dualbutton::paint (juce::Graphics& g)
{
    auto area = getLocalBounds();
    // Halved as in mouseDown, so the drawn border is also the click border: 101 pixels split into
    // 50 and 51.
    const auto leftHalf = area.removeFromLeft (getWidth() / 2);
    const struct
    {
        juce::Rectangle<int> half;
        const char* text;
        bool selected;
    } halves[] = { { leftHalf, "Song", state }, { area, "Setlist", ! state } };
    g.setFont (juce::Font (13.0f));
    for (auto& h : halves)
    {
        g.setColour (h.selected ? Zandorvik::themeColour600 : Zandorvik::greyColour800);
        g.fillRect (h.half);
        g.setColour (h.selected ? Zandorvik::greyColour900 : Zandorvik::greyColour300);
        g.drawText (h.text, h.half, juce::Justification::centred, false);
    }
    g.setColour (Zandorvik::greyColour600);
    g.drawRect (getLocalBounds());
}
