#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A titled collapsible card of setting rows. The panel owns the rows, sets the collapse
    button's text ("+" or "-") and reacts to onToggle; finalize lays the rows out. */
class SequencerSettingsCard : public juce::Component
{
public:
    explicit SequencerSettingsCard (const juce::String& title);
    ~SequencerSettingsCard() override = default;

    /** Appends a row (not owned) and shows it on the card. */
    void addRow (juce::Component* row);
    /** Places title, button and rows for this width and takes (width, height); keeps its position. */
    void finalize (int width);

    void paint (juce::Graphics& g) override;

    juce::Array<juce::Component*> rows;
    bool collapsed = false;
    juce::TextButton collapseButton { "-" };
    juce::Label titleLabel;
    std::function<void()> onToggle;
    const int padding = 6;
    const int titleHeight = 14;
    int height = 0;

    static constexpr int rowHeight = 30;
    static constexpr int rowPitch = 38;
    static constexpr int buttonSize = 18;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SequencerSettingsCard)
};
