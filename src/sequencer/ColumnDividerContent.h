#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Draws 1-pixel vertical divider lines over its whole height at the x positions its owner gives. */
class ColumnDividerContent : public juce::Component
{
public:
    ColumnDividerContent() = default;
    ~ColumnDividerContent() override = default;

    void setDividers (juce::Array<int> positions);
    void paint (juce::Graphics& g) override;

    juce::Array<int> dividers;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ColumnDividerContent)
};
