#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** An on/off switch: a 60 px pill with a round knob at the right, the component's
    title as its caption on the left. A click flips it before the click notification. */
class CustomSwitch : public juce::Button
{
public:
    CustomSwitch();
    ~CustomSwitch() override;

    void resized() override;

    /** The pill of a switch of this size. */
    static juce::Rectangle<float> trackBounds (int width, int height);
    /** The knob of a switch of this size in the given state. */
    static juce::Rectangle<float> knobBounds (int width, int height, bool on);

protected:
    void clicked() override;
    void paintButton (juce::Graphics&, bool highlighted, bool down) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CustomSwitch)
};
