#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A two-segment toggle of joined text buttons; exactly one segment is on after a click. */
class SegmentedSelector : public juce::Component
{
public:
    SegmentedSelector (const juce::String& firstText, const juce::String& secondText);
    ~SegmentedSelector() override;

    /** Called after a click with 0 for the first segment or 1 for the second, when that one is on. */
    std::function<void (int)> onChange;

    juce::TextButton firstButton;
    juce::TextButton secondButton;

    void resized() override;

private:
    void setupButton (juce::TextButton& button, const juce::String& text, int connectedEdges);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SegmentedSelector)
};
