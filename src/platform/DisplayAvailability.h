#pragma once

#include <juce_core/juce_core.h>

/** Whether windows can be created: the framework crashes when a window is made without a display. */
class DisplayAvailability
{
public:
    /** True when a display server accepts a connection (always true on macOS). */
    static bool isDisplayAvailable();

    /** The reason shown when there is no display. */
    static juce::String describeMissingDisplay();
};
