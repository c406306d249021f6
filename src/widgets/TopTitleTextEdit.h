#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A text field with its title above it, both the full width. */
class TopTitleTextEdit : public juce::Component
{
public:
    explicit TopTitleTextEdit (const juce::String& title);
    ~TopTitleTextEdit() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    juce::Label title;
    juce::TextEditor editor;

private:
    juce::String titleText;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TopTitleTextEdit)
};
