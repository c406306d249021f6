/*
 * Asks the X server about native windows, and acts on them, over a connection opened for each call
 * and closed at its end. The answers are therefore the server's own view and not the framework's.
 * Without a connection a call returns its neutral value or does nothing. prepareForWindows sets a
 * process-wide error handler that the others rely on when a window is missing.
 */
#include "support/XDisplay.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace
{
// Xlib's default handler ends the process; with this one the failed call just reports failure to
// its caller.
int ignoreError (Display*, XErrorEvent*) { return 0; }
} // namespace

void XDisplay::prepareForWindows()
{
    // A static initialiser runs once, however many tests call this.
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

    // Stays -1 for a window nested in another one, since only the root's direct children are
    // compared.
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
        // Xlib allocated the list for the caller, who has to free it.
        XFree (children);
    }
    XCloseDisplay (display);
    return position;
}

namespace
{
/** A connection of its own for one question, closed at the end. */
struct Connection
{
    Connection() : display (XOpenDisplay (nullptr)) {}
    ~Connection()
    {
        // The destructor also runs on early returns after a failed open, when there is nothing to
        // close.
        if (display != nullptr)
            XCloseDisplay (display);
    }
    Display* display;
};

::Window windowOf (void* nativeWindow)
{
    // The handle is a window number carried in a pointer, not an address, so it is converted and
    // never followed.
    return (::Window) (juce::pointer_sized_uint) nativeWindow;
}
} // namespace

XDisplay::SizeHints XDisplay::sizeHintsOf (void* nativeWindow)
{
    Connection x;
    SizeHints found;
    XSizeHints hints {};
    long supplied = 0;
    if (x.display == nullptr || XGetWMNormalHints (x.display, windowOf (nativeWindow), &hints, &supplied) == 0)
        return found;
    // Xlib marks by flags which fields were given; a window with only a minimum keeps its maximum
    // at zero.
    if ((hints.flags & PMinSize) != 0)
        found.minimumWidth = hints.min_width, found.minimumHeight = hints.min_height;
    if ((hints.flags & PMaxSize) != 0)
        found.maximumWidth = hints.max_width, found.maximumHeight = hints.max_height;
    return found;
}

void XDisplay::resizeFromOutside (void* nativeWindow, int width, int height)
{
    Connection x;
    if (x.display == nullptr)
        return;
    XResizeWindow (x.display, windowOf (nativeWindow), (unsigned int) width, (unsigned int) height);
    // Requests are buffered; this waits until the server has processed the resize, though the
    // framework has yet to handle its event.
    XSync (x.display, False);
}

XDisplay::Size XDisplay::sizeOf (void* nativeWindow)
{
    Connection x;
    ::Window root = 0;
    int left = 0, top = 0;
    unsigned int width = 0, height = 0, border = 0, depth = 0;
    if (x.display == nullptr
        || XGetGeometry (x.display, windowOf (nativeWindow), &root, &left, &top, &width, &height, &border, &depth) == 0)
        return {};
    return { (int) width, (int) height };
}

void XDisplay::movePointer (int x, int y)
{
    Connection c;
    if (c.display == nullptr)
        return;
    // With no source window the move happens wherever the pointer is, and the root as target makes
    // x and y screen coordinates.
    XWarpPointer (c.display, None, DefaultRootWindow (c.display), 0, 0, 0, 0, x, y);
    XSync (c.display, False);
}

juce::Image XDisplay::pixelsOf (void* nativeWindow, juce::Rectangle<int> area)
{
    Connection c;
    if (c.display == nullptr || area.isEmpty())
        return {};
    // An area reaching outside the window is an X error as well, and gives null here once the
    // error handler is set.
    auto* shown = XGetImage (c.display, windowOf (nativeWindow), area.getX(), area.getY(), (unsigned) area.getWidth(),
                             (unsigned) area.getHeight(), AllPlanes, ZPixmap);
    if (shown == nullptr)
        return {};
    juce::Image image (juce::Image::ARGB, area.getWidth(), area.getHeight(), false, juce::SoftwareImageType());
    for (int y = 0; y < area.getHeight(); ++y)
        for (int x = 0; x < area.getWidth(); ++x)
        {
            const auto pixel = XGetPixel (shown, x, y);
            // The shifts expect red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7:
            // 0x336699 becomes 0x33, 0x66, 0x99.
            image.setPixelAt (x, y, juce::Colour ((juce::uint8) ((pixel & shown->red_mask) >> 16), (juce::uint8) ((pixel & shown->green_mask) >> 8),
                                                  (juce::uint8) (pixel & shown->blue_mask)));
        }
    XDestroyImage (shown);
    return image;
}
