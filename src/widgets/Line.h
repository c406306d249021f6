#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A one-colour filler, used as a separator line. */
class Line : public juce::Component
{
public:
    /** The line's colour; greyColour300 when not set on the line itself. */
    enum ColourIds { lineColourId = 0x2001100 };

    Line();
    ~Line() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    juce::Colour getLineColour() const;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Line)
};
