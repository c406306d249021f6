#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** What a component shows, as a window keeps it: the component stands in a window of its own and
    is drawn through an image cache that only the areas it repainted since refresh again, so a
    part that changed without a repaint keeps its old pixels. Beside it, a redraw of all of it.
    Needs a display (OnDisplay::here), since only a showing component repaints what it uncovers
    when it moves or shrinks.

        ShownPixels screen (panel);
        ... edit ...
        EXPECT_TRUE (screen.staleArea().isEmpty()) << screen.staleArea().toString();
*/
class ShownPixels
{
public:
    /** Shows the component (and draws it once); it must outlive this. */
    explicit ShownPixels (juce::Component& shown);
    ~ShownPixels();

    /** The pixels shown now: the cache with what was repainted since drawn again. */
    juce::Image shown();
    /** The pixels of a redraw of the whole component and all its children. */
    juce::Image redrawn();
    /** The bounds of the pixels where what is shown differs from a redraw, within area (the whole
        component when empty); empty when they agree. Afterwards the redraw is what is shown. */
    juce::Rectangle<int> staleArea (juce::Rectangle<int> area = {});

    /** The bounds of the pixels where two images differ within area (all of them when empty),
        beyond the smoothing of an edge, which a partial repaint may round by a level; all of
        both when their sizes differ. */
    static juce::Rectangle<int> differingArea (const juce::Image& a, const juce::Image& b, juce::Rectangle<int> area);

private:
    juce::Image paint();

    juce::Component holder;
    juce::Component& component;
};
