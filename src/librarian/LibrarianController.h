#pragma once

#include <juce_events/juce_events.h>

/** The controller of one function of the connected or demo model; owned by the core. */
class LibrarianController : public juce::ChangeBroadcaster
{
public:
    LibrarianController();
    ~LibrarianController() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LibrarianController)
};
