#pragma once

#include <functional>

#include <juce_core/juce_core.h>

/** Watches the size hints (WM_NORMAL_HINTS) of one native window and says when they no longer
    hold the limits last written.

    The framework replaces the whole property with a position and a size of its own now and
    then: on every move or resize, and when it makes its window image again after a few idle
    seconds, which no component hears of. The watch hears every change on a display connection
    of its own, on the message thread. Does nothing where there is no X display.
*/
class WindowHintsWatch
{
public:
    /** Physical sizes, as the window manager reads them. */
    struct Limits
    {
        int minimumWidth = 0, minimumHeight = 0, maximumWidth = 0, maximumHeight = 0;
    };

    explicit WindowHintsWatch (std::function<void()> onLimitsLost);
    ~WindowHintsWatch();

    /** From now on compares the hints of this native window with these limits. */
    void watch (void* nativeWindow, Limits written);

private:
    void readEvents();
    bool holdsLimits();
    void close();

    std::function<void()> onLimitsLost;
    void* display = nullptr;
    juce::pointer_sized_uint window = 0;
    Limits limits;

    JUCE_DECLARE_WEAK_REFERENCEABLE (WindowHintsWatch)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WindowHintsWatch)
};
