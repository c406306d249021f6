#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The strip across the top of a demo's pages: "DEMO MODE", what it means, and "Exit Demo". */
class DemoModeBanner : public juce::Component
{
public:
    DemoModeBanner();
    ~DemoModeBanner() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    /** Called by "Exit Demo"; empty does nothing. */
    std::function<void()> onExit;
    juce::TextButton exitButton;

    /** Where the explanation is drawn in a banner of this size. */
    static juce::Rectangle<int> explanationArea (int width, int height, int buttonWidth);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DemoModeBanner)
};
