#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Base of the grids' step tables: the model of their juce::TableListBox and a listener of the
    pattern model, whose change messages make the table refresh. */
class SequencerDrumTable : public juce::Component,
                           public juce::TableListBoxModel,
                           public juce::ChangeListener
{
public:
    SequencerDrumTable() = default;
    ~SequencerDrumTable() override = default;

    void changeListenerCallback (juce::ChangeBroadcaster*) override {}
    juce::Component* refreshComponentForCell (int, int, bool, juce::Component* existing) override { return existing; }
    int getNumRows() override { return 0; }
    void paintRowBackground (juce::Graphics&, int, int, int, bool) override {}
    void paintCell (juce::Graphics&, int, int, int, int, bool) override {}

    void paint (juce::Graphics& g) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SequencerDrumTable)
};
