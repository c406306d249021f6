#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A window for others to open over, that notes which parts of it were painted. */
class PaintedWindow : public juce::Component
{
public:
    PaintedWindow()
    {
        setOpaque (true);
        setBounds (200, 150, 900, 600);
        addToDesktop (0);
        setVisible (true);
    }

    void paint (juce::Graphics& g) override
    {
        painted = painted.getUnion (g.getClipBounds());
        g.fillAll (juce::Colours::darkgrey);
    }

    /** Paints what is pending now, without letting the display server's events in. */
    juce::Rectangle<int> paintPending()
    {
        painted = {};
        getPeer()->performAnyPendingRepaintsNow();
        return painted;
    }

    juce::Rectangle<int> painted;
};
