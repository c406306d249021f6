/*
 * Settles on one temporary folder per process and points the user's XDG folders into it.
 */
#include "support/TestEnvironment.h"

#include <cstdlib>

juce::File TestEnvironment::getRunFolder()
{
    // The static is computed once, so callers share one folder; time and random number keep
    // parallel test processes apart.
    static const juce::File folder = []
    {
        auto f = juce::File::getSpecialLocation (juce::File::tempDirectory)
                     .getChildFile ("voxmaranth-tests-" + juce::String (juce::Time::currentTimeMillis())
                                    + "-" + juce::String (juce::Random::getSystemRandom().nextInt (1 << 30)));
        f.createDirectory();
        return f;
    }();
    return folder;
}

void TestEnvironment::redirectUserFolders()
{
    auto config = getRunFolder().getChildFile ("config");
    auto data = getRunFolder().getChildFile ("data");
    config.createDirectory();
    data.createDirectory();
    // The 1 replaces a value already set in the environment.
    setenv ("XDG_CONFIG_HOME", config.getFullPathName().toRawUTF8(), 1);
    setenv ("XDG_DATA_HOME", data.getFullPathName().toRawUTF8(), 1);
}
