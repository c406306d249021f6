#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The translucent black layer behind the side panel and the detail card; a press reports to the owner. */
class SidePanelScrim : public juce::Component
{
public:
    SidePanelScrim() = default;

    std::function<void()> onClick;

    void paint (juce::Graphics&) override;
    /** Fades without redrawing the image kept of it over the waves. */
    void alphaChanged() override;
    void mouseDown (const juce::MouseEvent&) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SidePanelScrim)
};
