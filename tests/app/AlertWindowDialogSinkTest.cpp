/*
 * Opens one real alert window per icon type through the sink, checks the framework icon it got,
 * and closes it to see which button is reported. Without a display the test returns early and
 * checks nothing.
 */
#include <gtest/gtest.h>

#include "app/AlertWindowDialogSink.h"
#include "support/DesktopWindows.h"
#include "support/OnDisplay.h"

TEST (AlertWindowDialogSinkTest, ShowsTheIconAskedForAndReportsThePressedButton)
{
    if (! OnDisplay::here())
        return;

    const std::pair<MessageBoxIconType, juce::MessageBoxIconType> icons[] = {
        { MessageBoxIconType::NoIcon, juce::MessageBoxIconType::NoIcon },
        { MessageBoxIconType::QuestionIcon, juce::MessageBoxIconType::QuestionIcon },
        { MessageBoxIconType::WarningIcon, juce::MessageBoxIconType::WarningIcon },
        { MessageBoxIconType::InfoIcon, juce::MessageBoxIconType::InfoIcon },
    };

    AlertWindowDialogSink sink;
    for (const auto& [ours, framework] : icons)
    {
        // A title of its own for each icon, so that the search cannot find the box of an earlier
        // round.
        const juce::String title ("Box " + juce::String ((int) ours));
        // Stays negative until the callback runs, which is what the second wait looks for.
        int pressed = -1;
        MessageBoxRequest request;
        request.icon = ours;
        request.title = title;
        request.text = "Text";
        request.buttons = { "Yes", "No", "Cancel" };
        request.onResult = [&pressed] (int button) { pressed = button; };
        sink.show (std::move (request));

        juce::AlertWindow* window = nullptr;
        ASSERT_TRUE (OnDisplay::pumpUntil ([&] { return (window = DesktopWindows::find<juce::AlertWindow> (title)) != nullptr; })) << title;
        EXPECT_EQ (window->getAlertType(), framework) << title;
        // The framework's result 2 has to reach the callback as 1, the index of "No" in the
        // request's buttons.
        window->exitModalState (2); // the framework's second button
        ASSERT_TRUE (OnDisplay::pumpUntil ([&] { return pressed >= 0; })) << title;
        EXPECT_EQ (pressed, 1) << title;
    }
}
