#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "widgets/ShowingWatcher.h"

/** A pulsing orange glow drawn around a button; clicks pass through to the button beneath.
    It pulses only while it is showing: hidden, or in a hidden window, it runs no timer. */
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
    /** The pulse is running: the glow is showing. */
    bool isAnimating() const noexcept { return isTimerRunning(); }
    /** One animation step: a hundredth of a pulse. */
    void timerCallback() override;

private:
    void updateAnimation();

    float phase = 0.0f;
    ShowingWatcher showingWatcher { *this, [this] { updateAnimation(); } };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ButtonGlow)
};
