#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** One asynchronous message box: what it shows and what is called when it closes. */
struct MessageBoxRequest
{
    juce::MessageBoxIconType icon = juce::MessageBoxIconType::InfoIcon;
    juce::String title;
    juce::String text;
    /** Button texts in order; empty means a single "OK". */
    juce::StringArray buttons;
    /** Called with the position of the pressed button (0 for the first). */
    std::function<void (int)> onResult;
};
