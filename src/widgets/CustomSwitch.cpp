/*
 * Draws the switch from Button's toggle state alone, with no state of its own. clicked() flips
 * that state and repaints, and paintButton() takes the pill and the knob from the two static
 * geometry functions.
 */
#include "widgets/CustomSwitch.h"

#include "widgets/ThemeColours.h"

using namespace Zandorvik;

namespace
{
constexpr float trackWidth = 60.0f;
}

CustomSwitch::CustomSwitch() : juce::Button ("CustomSwitch")
{
}

CustomSwitch::~CustomSwitch() = default;

void CustomSwitch::resized()
{
}

juce::Rectangle<float> CustomSwitch::trackBounds (int width, int height)
{
    return { (float) width - trackWidth, 0.0f, trackWidth, (float) height };
}

// The knob keeps 2 px from the pill's edge in both states: at 100 by 30 it is 26 px wide and
// starts at 42 when off, at 72 when on.
juce::Rectangle<float> CustomSwitch::knobBounds (int width, int height, bool on)
{
    const float diameter = (float) height - 4.0f;
    const float left = on ? (float) width - diameter - 2.0f : (float) width - trackWidth + 2.0f;
    return { left, 2.0f, diameter, diameter };
}

void CustomSwitch::clicked()
{
    // Sent without notification, because the click itself already notifies the listeners.
    setToggleState (! getToggleState(), juce::dontSendNotification);
    repaint();
}

void CustomSwitch::paintButton (juce::Graphics& g, bool, bool)
{
    const bool on = getToggleState();
    const auto track = trackBounds (getWidth(), getHeight());
    g.setColour (on ? themeColour800 : greyColour700);
    g.fillRoundedRectangle (track, track.getHeight() / 2.0f);

    g.setColour (juce::Colours::white);
    g.fillEllipse (knobBounds (getWidth(), getHeight(), on));

    g.setColour (greyColour200);
    g.drawText (getTitle(), juce::Rectangle<float> (0.0f, 0.0f, track.getX(), (float) getHeight()),
                juce::Justification::left, true);
}
