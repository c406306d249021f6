#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** The viewport of a song-mode grid: tells its grid whenever the part of the table in view moves
    or changes size, so that the drum roll beside it can follow the rows. */
class SequencerGridViewport : public juce::Viewport
{
public:
    SequencerGridViewport() = default;

    void visibleAreaChanged (const juce::Rectangle<int>& area) override;

    /** Called with the area of the table in view, in the table's coordinates. */
    std::function<void (juce::Rectangle<int>)> onVisibleAreaChanged;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SequencerGridViewport)
};
