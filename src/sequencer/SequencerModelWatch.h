#pragma once

#include <juce_events/juce_events.h>

#include <functional>

class SequencerController;

/** Follows the pattern model of a sequencer type in the core's sequencer controller: calls back on
    each of its change messages, for a view that shows the model and lives apart from the page (a
    step editor's call-out, the floating keyboard). The controller goes when the device is left,
    possibly before the view; the watch then lets go without touching it. */
class SequencerModelWatch : private juce::ChangeListener
{
public:
    SequencerModelWatch (int sequencerType, std::function<void()> onChange);
    ~SequencerModelWatch() override;

    /** The model followed; null without a controller, or once it has gone. */
    juce::ChangeBroadcaster* getModel() const;

private:
    void changeListenerCallback (juce::ChangeBroadcaster*) override;

    SequencerController* controller = nullptr;
    juce::ChangeBroadcaster* model = nullptr;
    std::function<void()> onChange;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SequencerModelWatch)
};
