#pragma once

#include <juce_core/juce_core.h>

/** The operating system the application needs, as the about page states it: the one it was
    built for and runs on. */
class SystemRequirement
{
public:
    /** One short line, such as "macOS BigSur(11.7.10) or a later version". */
    static const char* text();
};
