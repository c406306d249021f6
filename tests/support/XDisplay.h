#pragma once

#include <juce_core/juce_core.h>

/** The display server as window tests see it, beside the framework's own connection. */
namespace XDisplay
{
/** What the framework does only inside an application: thread support, and X errors that do
    not end the process (the framework asks for properties a bare server may lack). Call it
    before the first window. */
void prepareForWindows();

/** Position of a native window in the screen's stacking order (higher is further in front),
    or -1 when it is not a top-level window there. */
int stackingPosition (void* nativeWindow);
} // namespace XDisplay
