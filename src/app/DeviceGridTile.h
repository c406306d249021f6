#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** One model in the device browser grid: its thumbnail (or a placeholder) and its name. */
class DeviceGridTile : public juce::Component
{
public:
    DeviceGridTile();

    std::function<void()> onClick;
    juce::String deviceName;
    /** Null until the grid's loader delivers the picture. */
    juce::Image thumbnail;

    /** The box the picture is drawn into, for a tile of this size. */
    static juce::Rectangle<float> pictureArea (int width, int height);

    void paint (juce::Graphics&) override;
    void mouseUp (const juce::MouseEvent&) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DeviceGridTile)
};
