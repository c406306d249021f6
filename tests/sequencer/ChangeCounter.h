#pragma once

#include <juce_events/juce_events.h>

/** Counts the change messages a model posts; delivered when the test asks. */
class ChangeCounter : public juce::ChangeListener
{
public:
    explicit ChangeCounter (juce::ChangeBroadcaster& b) : broadcaster (b) { broadcaster.addChangeListener (this); }
    ~ChangeCounter() override { broadcaster.removeChangeListener (this); }

    /** Delivers what is pending and returns the number of callbacks so far. */
    int count()
    {
        broadcaster.dispatchPendingMessages();
        return changes;
    }

    void changeListenerCallback (juce::ChangeBroadcaster*) override { ++changes; }

private:
    juce::ChangeBroadcaster& broadcaster;
    int changes = 0;
};
