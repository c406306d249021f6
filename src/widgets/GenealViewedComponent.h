#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The content inside the scrolling settings pages: a plain grey surface whose owner places the rows. */
class GenealViewedComponent : public juce::Component
{
public:
    GenealViewedComponent() = default;

    void paint (juce::Graphics& g) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GenealViewedComponent)
};
