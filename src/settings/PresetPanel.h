#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class PresetController;

/** The content of the preset window: the "Return" bar, the preset buttons and one setting row per
    row of the preset controller's table. Without a controller it stays empty. */
class PresetPanel : public juce::Component
{
public:
    /** Sized to the main display's user area. */
    explicit PresetPanel (PresetController* controller);
    ~PresetPanel() override;

    /** The window's close callback (not owned; the window outlives the panel's use of it). */
    void setCloseCallback (std::function<void()>* callback) { closeCallback = callback; }

    void resized() override;
    void paint (juce::Graphics& g) override;

    /** "Return": hides the window that holds the panel, then runs the close callback. */
    void returnToDevice();

    /** Every button and row, in the order built. */
    juce::OwnedArray<juce::Component> components;

private:
    juce::TextButton& addButton (const juce::String& text, juce::FlexBox& bar, juce::FlexItem::Margin margin);
    void buildLayouts();

    std::function<void()>* closeCallback = nullptr;
    int displayWidth = 800;
    int displayHeight = 600;
    juce::FlexBox page;
    juce::FlexBox returnBar;
    juce::FlexBox buttonBar;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetPanel)
};
