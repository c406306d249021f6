#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class GeneralController;

/** The atrophy page: the atrophy profiles the instrument reported with its global settings.
    It keeps nothing itself and repaints when the global settings controller changes. */
class AtrophyPanel : public juce::Component,
                     private juce::ChangeListener
{
public:
    AtrophyPanel();
    ~AtrophyPanel() override;

    void paint (juce::Graphics& g) override;
    void resized() override {}

    /** The profile names as the page shows them; empty without a controller. */
    juce::StringArray profileNames() const;

private:
    void changeListenerCallback (juce::ChangeBroadcaster*) override { repaint(); }
    GeneralController* controller() const;

    GeneralController* listened = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AtrophyPanel)
};
