#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A pulsing orange glow drawn around a button; clicks pass through to the button beneath. */
class ButtonGlow : public juce::Component,
                   private juce::Timer
{
public:
    ButtonGlow();
    ~ButtonGlow() override;

    void paint (juce::Graphics&) override;

    /** The pulse brightness, 0.25 to 1, at a phase from 0 to below 1. */
    static float intensityAt (float phase);
    /** The alpha byte of a layer (0 outermost to 5 innermost) at an intensity. */
    static juce::uint8 layerAlpha (int layer, float intensity);

    float getPhase() const noexcept { return phase; }
    /** One animation step: a hundredth of a pulse. */
    void timerCallback() override;

private:
    float phase = 0.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ButtonGlow)
};
