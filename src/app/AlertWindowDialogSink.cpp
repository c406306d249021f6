/*
 * Turns a message box request into an asynchronous alert window and reports the chosen button as a
 * zero-based index. show() returns before the user answers, so the choice arrives only through the
 * request's callback.
 */
#include "app/AlertWindowDialogSink.h"

namespace
{
// InfoIcon leaves the switch for the final return, which also catches a value outside the enum.
juce::MessageBoxIconType frameworkIcon (MessageBoxIconType icon)
{
    switch (icon)
    {
        case MessageBoxIconType::NoIcon:       return juce::MessageBoxIconType::NoIcon;
        case MessageBoxIconType::QuestionIcon: return juce::MessageBoxIconType::QuestionIcon;
        case MessageBoxIconType::WarningIcon:  return juce::MessageBoxIconType::WarningIcon;
        case MessageBoxIconType::InfoIcon:     break;
    }
    return juce::MessageBoxIconType::InfoIcon;
}
} // namespace

void AlertWindowDialogSink::show (MessageBoxRequest request)
{
    auto buttons = request.buttons.isEmpty() ? juce::StringArray { "OK" } : request.buttons;

    auto options = juce::MessageBoxOptions()
                       .withIconType (frameworkIcon (request.icon))
                       .withTitle (request.title)
                       .withMessage (request.text);
    for (auto& b : buttons)
        options = options.withButton (b);

    const int count = buttons.size();
    // The button count is captured by value because the list is gone when the answer comes. With
    // three buttons the results 1, 2 and 0 become indices 0, 1 and 2.
    juce::AlertWindow::showAsync (options, [count, onResult = std::move (request.onResult)] (int result)
    {
        // The framework numbers the buttons 1, 2, ... and gives the last one 0.
        if (onResult)
            onResult (result == 0 ? count - 1 : result - 1);
    });
}
