#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Window tests need a display, which the suite's runs blank out. A window test starts with

        if (! OnDisplay::here())
            return;

    Without a display it then runs itself again in a child process on a virtual display of its
    own and takes over the child's result; with a display it carries on.
*/
namespace OnDisplay
{
bool here();

/** Runs the message loop until the condition holds or the time is up; whether it held. */
bool pumpUntil (const std::function<bool()>& condition, int timeoutMs = 10000);

/** Runs the messages that are waiting, and those they post, until none is left. */
void drain();
} // namespace OnDisplay
