#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A row of equally wide labelled segments, one of them selected.

    A press on another segment selects it and calls onSelect; setting selectedIndex
    from code (then repaint) calls nothing.
*/
class SegmentedControl : public juce::Component
{
public:
    explicit SegmentedControl (juce::StringArray segments);
    ~SegmentedControl() override;

    /** Called with the new index when the user selects another segment. */
    std::function<void (int)> onSelect;
    juce::StringArray segments;
    /** The selected segment; a value outside the segments selects nothing. */
    int selectedIndex = 0;

    void mouseDown (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;

private:
    float segmentWidth() const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SegmentedControl)
};
