#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A two-segment switch: "Song" on its left half, "Setlist" on its right half. The state (true
    for the left half) is set by the creator; a mouse-down in the other half selects it. */
class Dualbutton : public juce::Component
{
public:
    explicit Dualbutton (bool leftSelected = true);
    ~Dualbutton() override = default;

    /** Sets the state without calling onStateChange. */
    void setState (bool leftSelected);
    bool getState() const noexcept { return state; }

    /** Called with the new state after a mouse-down changed it. */
    std::function<void (bool)> onStateChange;

    void paint (juce::Graphics& g) override;
    void mouseDown (const juce::MouseEvent& e) override;

private:
    bool state;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Dualbutton)
};
