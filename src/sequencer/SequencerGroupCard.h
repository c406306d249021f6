#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A titled collapsible card around one content component (not owned). The panel places the
    title, the button and the content, sets the button's text and reacts to onToggle. */
class SequencerGroupCard : public juce::Component
{
public:
    SequencerGroupCard (const juce::String& title, juce::Component& content);
    ~SequencerGroupCard() override = default;

    void paint (juce::Graphics& g) override;

    juce::Component& content;
    bool collapsed = false;
    juce::Label titleLabel;
    juce::TextButton collapseButton { "-" };
    std::function<void()> onToggle;
    int height = 0;
    const int padding = 6;
    const int titleHeight = 14;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SequencerGroupCard)
};
