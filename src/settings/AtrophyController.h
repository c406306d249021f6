#pragma once

#include <juce_core/juce_core.h>

/** The atrophy function's controller: it holds nothing; the atrophy profiles live with the global settings. */
class AtrophyController
{
public:
    AtrophyController();
    ~AtrophyController();

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AtrophyController)
};
