#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A rounded row of the about page: a caption, and a value text (kind 0) or a button (kind 1). */
class AboutItemRow : public juce::Component
{
public:
    explicit AboutItemRow (int rowKind);
    ~AboutItemRow() override;

    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    int kind;
    juce::FlexBox rowLayout, leftLayout, rightLayout;
    juce::Label leftLabel, rightLabel;
    juce::TextButton actionButton;
    juce::Colour backgroundColour;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AboutItemRow)
};
