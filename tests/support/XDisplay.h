#pragma once

#include <juce_graphics/juce_graphics.h>

/** The display server as window tests see it, beside the framework's own connection. */
namespace XDisplay
{
/** What the framework does only inside an application: thread support, and X errors that do
    not end the process (the framework asks for properties a bare server may lack). Call it
    before the first window. */
void prepareForWindows();

/** Position of a native window in the screen's stacking order (higher is further in front),
    or -1 when it is not a top-level window there. */
int stackingPosition (void* nativeWindow);

/** The size limits a window gives the window manager; zero where it gives none. */
struct SizeHints
{
    int minimumWidth = 0, minimumHeight = 0, maximumWidth = 0, maximumHeight = 0;
};
SizeHints sizeHintsOf (void* nativeWindow);

/** Resizes a native window from outside the application, as a window manager (or a tool
    such as xdotool) would, ignoring its hints. */
void resizeFromOutside (void* nativeWindow, int width, int height);

/** The size of a native window as the display server has it; 0 x 0 when it is not there. */
struct Size
{
    int width = 0, height = 0;
};
Size sizeOf (void* nativeWindow);

/** The pixels an area of a native window shows on the display server now, as opaque ARGB; a
    null image when the window is not there. */
juce::Image pixelsOf (void* nativeWindow, juce::Rectangle<int> area);

/** Moves the pointer to a point of the screen, as the user's mouse would: the framework's windows
    hear it through their own connection. */
void movePointer (int x, int y);
} // namespace XDisplay
