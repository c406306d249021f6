#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "widgets/WindowSizeHints.h"

/** The window of the preset page; it hides instead of closing, then calls its close callback. */
class PresetWindow : public juce::DocumentWindow
{
public:
    PresetWindow();

    void closeButtonPressed() override;

    std::function<void()> onClose;

private:
    WindowSizeHints sizeHints { *this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetWindow)
};
