#pragma once

#include <juce_core/juce_core.h>

/** The icon of a message box. The same names as the framework's, which the UI's sink maps
    them to, so that the headless code can ask for a box without the GUI modules. */
enum class MessageBoxIconType
{
    NoIcon,
    QuestionIcon,
    WarningIcon,
    InfoIcon
};

/** One asynchronous message box: what it shows and what is called when it closes. */
struct MessageBoxRequest
{
    MessageBoxIconType icon = MessageBoxIconType::InfoIcon;
    juce::String title;
    juce::String text;
    /** Button texts in order; empty means a single "OK". */
    juce::StringArray buttons;
    /** Called with the position of the pressed button (0 for the first). */
    std::function<void (int)> onResult;
};
