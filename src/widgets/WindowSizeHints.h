#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "widgets/WindowHintsWatch.h"

/** Tells the window manager the size limits of a desktop window and holds the window to them.

    The limits are those of the window's constrainer (setResizeLimits) when it has one, else its
    current size. The framework does not pass them on for a window that draws its own title bar,
    and drops them whenever it moves or resizes a window and when it makes its window image again
    after an idle spell, so they are written again whenever the window manager's copy loses them.
    When something resizes the window past its constrainer all the same, the window takes the
    nearest size within it.
*/
class WindowSizeHints : private juce::ComponentListener
{
public:
    struct Limits
    {
        int minimumWidth = 0, minimumHeight = 0, maximumWidth = 0, maximumHeight = 0;
        bool operator== (const Limits& other) const;
    };

    explicit WindowSizeHints (juce::Component& window);
    ~WindowSizeHints() override;

    /** Writes the hints again; for a change of limits, which the window does not announce. */
    void update();

    /** The limits the window keeps to. */
    static Limits limitsOf (juce::Component& window);

private:
    void componentMovedOrResized (juce::Component&, bool wasMoved, bool wasResized) override;
    void componentParentHierarchyChanged (juce::Component&) override;
    void componentVisibilityChanged (juce::Component&) override;
    void componentBeingDeleted (juce::Component&) override;

    /** Takes a size within the constrainer; whether the window had to change. */
    bool keepWithinConstrainer();
    void writeHints();

    juce::Component* window;
    /** The native window already painted once, after which the framework leaves the hints be. */
    const juce::ComponentPeer* paintedPeer = nullptr;
    WindowHintsWatch watch { [this] { writeHints(); } };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WindowSizeHints)
};
