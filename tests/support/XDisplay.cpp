#include "support/XDisplay.h"

#include <X11/Xlib.h>

namespace
{
int ignoreError (Display*, XErrorEvent*) { return 0; }
} // namespace

void XDisplay::prepareForWindows()
{
    static const bool prepared = []
    {
        XInitThreads();
        XSetErrorHandler (ignoreError);
        return true;
    }();
    juce::ignoreUnused (prepared);
}

int XDisplay::stackingPosition (void* nativeWindow)
{
    auto* display = XOpenDisplay (nullptr);
    if (display == nullptr)
        return -1;

    int position = -1;
    ::Window root = 0, parent = 0;
    ::Window* children = nullptr;
    unsigned int count = 0;
    // Without a window manager the top-level windows are the root's children, bottom first.
    if (XQueryTree (display, DefaultRootWindow (display), &root, &parent, &children, &count) != 0)
    {
        for (unsigned int i = 0; i < count; ++i)
            if (children[i] == (::Window) (juce::pointer_sized_uint) nativeWindow)
                position = (int) i;
        XFree (children);
    }
    XCloseDisplay (display);
    return position;
}
