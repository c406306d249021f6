// Keeps a second X connection open to learn when somebody rewrites the size hints of one window.
// The watch method stores the expected limits, opens the connection on first use and selects
// property events; the message loop then runs readEvents, which has holdsLimits read the property
// back and calls the owner if the limits are gone. Outside Linux and BSD nothing is opened and the
// limits count as held.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include <juce_gui_basics/juce_gui_basics.h>

#include "widgets/WindowHintsWatch.h"

WindowHintsWatch::WindowHintsWatch (std::function<void()> onLost) : onLimitsLost (std::move (onLost)) {}

WindowHintsWatch::~WindowHintsWatch()
{
    close();
}

namespace
{
#if JUCE_LINUX || JUCE_BSD
::Display* asDisplay (void* display)
{
    return static_cast<::Display*> (display);
}

/** Opens the display the framework uses, by the same rule. */
::Display* openFrameworksDisplay()
{
    juce::String name (getenv ("DISPLAY"));
    return juce::X11Symbols::getInstance()->xOpenDisplay (name.isEmpty() ? ":0.0" : name.toRawUTF8());
}
#endif
} // namespace

void WindowHintsWatch::watch (void* nativeWindow, Limits written)
{
    // Stored before the early return, so that a repeated call for the same window still replaces
    // the limits to compare with.
    limits = written;
   #if JUCE_LINUX || JUCE_BSD
    const auto handle = (juce::pointer_sized_uint) nativeWindow;
    if (handle == 0 || handle == window)
        return;
    auto& x = *juce::X11Symbols::getInstance();
    if (display == nullptr)
    {
        display = openFrameworksDisplay();
        if (display == nullptr)
            return;
        // The run loop may still call a callback of this round after the watch has gone.
        juce::WeakReference<WindowHintsWatch> weak (this);
        juce::LinuxEventLoop::registerFdCallback (x.xConnectionNumber (asDisplay (display)), [weak] (int)
        {
            if (auto* watch = weak.get())
                watch->readEvents();
        });
    }
    // A window the framework replaced is gone with its events; only the new one is watched.
    window = handle;
    // Event masks belong to one client connection, so this leaves the framework's own selection on
    // the window alone.
    x.xSelectInput (asDisplay (display), (::Window) window, PropertyChangeMask);
    // Without the flush the request could wait in Xlib's buffer, and changes would go unheard
    // until something else sent it.
    x.xFlush (asDisplay (display));
   #else
    juce::ignoreUnused (nativeWindow);
   #endif
}

void WindowHintsWatch::readEvents()
{
   #if JUCE_LINUX || JUCE_BSD
    auto& x = *juce::X11Symbols::getInstance();
    bool changed = false;
    // Empties the queue before checking once, so a burst of changes leads to at most one call of
    // the owner.
    while (display != nullptr && x.xPending (asDisplay (display)) > 0)
    {
        XEvent event;
        x.xNextEvent (asDisplay (display), &event);
        changed = changed || (event.type == PropertyNotify && event.xproperty.atom == XA_WM_NORMAL_HINTS
                              && event.xproperty.window == (::Window) window);
    }
    // An owner that writes the hints again causes another event here; by then the limits match,
    // which ends the cycle.
    if (changed && ! holdsLimits() && onLimitsLost != nullptr)
        onLimitsLost();
   #endif
}

bool WindowHintsWatch::holdsLimits()
{
   #if JUCE_LINUX || JUCE_BSD
    // The property as 18 numbers: flags, position, size, then the minimum and maximum sizes.
    constexpr long propertyLength = 18;
    const juce::XWindowSystemUtilities::GetXProperty hints (asDisplay (display), (::Window) window, XA_WM_NORMAL_HINTS, 0,
                                                            propertyLength, false, XA_WM_SIZE_HINTS);
    // A property that is missing or too short to reach fields[8] counts as lost.
    if (! hints.success || hints.actualFormat != 32 || hints.numItems < 9)
        return false;
    // Xlib returns 32-bit property items as longs, even where a long has 64 bits.
    const auto* fields = reinterpret_cast<const long*> (hints.data);
    // Both flags are needed: hints with only USPosition and USSize have flags 3, and 3 & 48 is 0,
    // so the limits count as lost whatever the size fields hold.
    const long wanted = PMinSize | PMaxSize;
    return (fields[0] & wanted) == wanted && fields[5] == limits.minimumWidth && fields[6] == limits.minimumHeight
           && fields[7] == limits.maximumWidth && fields[8] == limits.maximumHeight;
   #else
    return true;
   #endif
}

void WindowHintsWatch::close()
{
   #if JUCE_LINUX || JUCE_BSD
    if (display == nullptr)
        return;
    auto& x = *juce::X11Symbols::getInstance();
    // Comes before closing, while the descriptor can still be asked for and before the loop could
    // poll a closed one.
    juce::LinuxEventLoop::unregisterFdCallback (x.xConnectionNumber (asDisplay (display)));
    x.xCloseDisplay (asDisplay (display));
    display = nullptr;
    window = 0;
   #endif
}
