#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Watches a desktop window of someone else (such as the framework's file dialog) and, when it
    is hidden or deleted, repaints what it covered on the windows below, where some systems
    leave its picture otherwise. */
class CoveredAreaRepaint : private juce::ComponentListener
{
public:
    explicit CoveredAreaRepaint (juce::Component& window);
    ~CoveredAreaRepaint() override;

private:
    void componentMovedOrResized (juce::Component&, bool wasMoved, bool wasResized) override;
    void componentVisibilityChanged (juce::Component&) override;
    void componentBeingDeleted (juce::Component&) override;

    void noteArea();
    void repaintCovered();

    juce::Component* window;
    /** Where the window was last seen on the screen while it showed. */
    juce::Rectangle<int> covered;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CoveredAreaRepaint)
};
