#include <gtest/gtest.h>

#include <juce_events/juce_events.h>

#include "support/TestEnvironment.h"

int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);
    // The user's own settings and data folders are never touched by a test run.
    TestEnvironment::redirectUserFolders();
    juce::ScopedJuceInitialiser_GUI framework;
    return RUN_ALL_TESTS();
}
