#pragma once

#include <juce_core/juce_core.h>

/** Process-wide settings of the test run. */
class TestEnvironment
{
public:
    /** Points $XDG_CONFIG_HOME and $XDG_DATA_HOME at a fresh temporary folder. */
    static void redirectUserFolders();

    /** The temporary root of this test run. */
    static juce::File getRunFolder();

    /** The factor for wall-clock budgets: the sanitized build runs several times slower, more so
        under a fully parallel run. */
    static constexpr double wallClockScale()
    {
       #if VOXMARANTH_SANITIZE
        return 10.0;
       #else
        return 1.0;
       #endif
    }
};
