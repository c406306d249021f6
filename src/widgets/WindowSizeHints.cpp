// The framework's X declarations, for writing the size hints on the framework's own display
// connection: written on another, they could arrive before the framework's and be replaced.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include <juce_gui_basics/juce_gui_basics.h>

#include "widgets/WindowSizeHints.h"

namespace
{
// Null for a component that is not a ResizableWindow as well as for one without a constrainer.
juce::ComponentBoundsConstrainer* constrainerOf (juce::Component& window)
{
    auto* resizable = dynamic_cast<juce::ResizableWindow*> (&window);
    return resizable != nullptr ? resizable->getConstrainer() : nullptr;
}

bool isFullScreenOrMinimised (juce::Component& window)
{
    auto* resizable = dynamic_cast<juce::ResizableWindow*> (&window);
    return resizable != nullptr && (resizable->isFullScreen() || resizable->isMinimised());
}
} // namespace

bool WindowSizeHints::Limits::operator== (const Limits& other) const
{
    return minimumWidth == other.minimumWidth && minimumHeight == other.minimumHeight
        && maximumWidth == other.maximumWidth && maximumHeight == other.maximumHeight;
}

WindowSizeHints::WindowSizeHints (juce::Component& windowToWatch) : window (&windowToWatch)
{
    window->addComponentListener (this);
    // Does nothing yet if the window is not on the desktop; the hierarchy callback writes the
    // hints once it has a native window.
    writeHints();
}

WindowSizeHints::~WindowSizeHints()
{
    if (window != nullptr)
        window->removeComponentListener (this);
}

void WindowSizeHints::update()
{
    // When the size had to be corrected, setSize has already come back through
    // componentMovedOrResized and written the hints, so they are not written a second time here.
    if (window != nullptr && ! keepWithinConstrainer())
        writeHints();
}

WindowSizeHints::Limits WindowSizeHints::limitsOf (juce::Component& window)
{
    if (auto* constrainer = constrainerOf (window))
        return { constrainer->getMinimumWidth(), constrainer->getMinimumHeight(), constrainer->getMaximumWidth(),
                 constrainer->getMaximumHeight() };
    // Equal minimum and maximum: a 400 by 300 window without a constrainer is announced as fixed
    // at 400 by 300.
    return { window.getWidth(), window.getHeight(), window.getWidth(), window.getHeight() };
}

void WindowSizeHints::componentMovedOrResized (juce::Component&, bool, bool)
{
    update();
}

void WindowSizeHints::componentParentHierarchyChanged (juce::Component&)
{
    writeHints(); // a new native window
}

void WindowSizeHints::componentVisibilityChanged (juce::Component&)
{
    // A window that has just become visible can now get the first paint that writeHints forces.
    writeHints();
}

void WindowSizeHints::componentBeingDeleted (juce::Component&)
{
    window->removeComponentListener (this);
    // Later calls of update and writeHints, and the destructor, test for this null and leave the
    // deleted window alone.
    window = nullptr;
}

bool WindowSizeHints::keepWithinConstrainer()
{
    auto* constrainer = constrainerOf (*window);
    // A full-screen or minimised window has a size that the limits are not meant for, so it is
    // left as it is.
    if (constrainer == nullptr || isFullScreenOrMinimised (*window))
        return false;
    const auto limits = limitsOf (*window);
    // The inner jmax keeps the range valid when the maximum is below the minimum: with 800 and 600
    // both ends become 800, so the minimum wins.
    const int width = juce::jlimit (limits.minimumWidth, juce::jmax (limits.minimumWidth, limits.maximumWidth), window->getWidth());
    const int height = juce::jlimit (limits.minimumHeight, juce::jmax (limits.minimumHeight, limits.maximumHeight), window->getHeight());
    // Also ends the recursion: the nested call after setSize finds the size within the limits and
    // goes on to write the hints.
    if (width == window->getWidth() && height == window->getHeight())
        return false;
    window->setSize (width, height); // comes back here through componentMovedOrResized
    return true;
}

// Runs on window changes and whenever the watch reports lost limits, so it must cope with a window
// that has no native handle or no X display.
void WindowSizeHints::writeHints()
{
   #if JUCE_LINUX || JUCE_BSD
    auto* peer = window != nullptr ? window->getPeer() : nullptr;
    if (peer == nullptr || peer->getNativeHandle() == nullptr)
        return;
    auto* system = juce::XWindowSystem::getInstanceWithoutCreating();
    if (system == nullptr || system->getDisplay() == nullptr)
        return;
    // A window that is not showing yet is not marked as painted, so its forced paint waits for a
    // later call. The pointer is only compared, never followed.
    if (peer != paintedPeer && window->isShowing())
    {
        // The framework writes the position hints once more when it first paints a new native
        // window: that paint comes now, before the hints below.
        paintedPeer = peer;
        window->repaint();
        peer->performAnyPendingRepaintsNow();
    }

    const auto scale = peer->getPlatformScaleFactor();
    // An unlimited constrainer's maximum, scaled up, would overflow.
    const auto physical = [scale] (int size)
    {
        // Sizes are rounded and kept between 1 and the largest int: 333 at scale 1.5 becomes 500,
        // and an unlimited maximum at scale 2 stays at the int limit.
        return (int) juce::jlimit (1.0, (double) std::numeric_limits<int>::max(), std::round (size * scale));
    };
    const auto limits = limitsOf (*window);
    const auto bounds = peer->getBounds();
    auto& x = *juce::X11Symbols::getInstance();
    juce::XWindowSystemUtilities::ScopedXLock lock;
    auto* hints = x.xAllocSizeHints();
    if (hints == nullptr)
        return;
    // The position and size the framework writes, and the limits it leaves out.
    hints->flags = USPosition | USSize | PMinSize | PMaxSize;
    // Positions skip the size helper because they may be negative: -200 at scale 1.5 must stay
    // -300, not become 1.
    hints->x = juce::roundToInt (bounds.getX() * scale);
    hints->y = juce::roundToInt (bounds.getY() * scale);
    hints->width = physical (bounds.getWidth());
    hints->height = physical (bounds.getHeight());
    hints->min_width = physical (limits.minimumWidth);
    hints->min_height = physical (limits.minimumHeight);
    hints->max_width = physical (juce::jmax (limits.minimumWidth, limits.maximumWidth));
    hints->max_height = physical (juce::jmax (limits.minimumHeight, limits.maximumHeight));
    const auto handle = (::Window) (juce::pointer_sized_uint) peer->getNativeHandle();
    x.xSetWMNormalHints (system->getDisplay(), handle, hints);
    // Passes on the scaled numbers exactly as written, since the watch compares them with the
    // property for equality. They are read from the hints, so this has to precede xFree.
    watch.watch (peer->getNativeHandle(), { hints->min_width, hints->min_height, hints->max_width, hints->max_height });
    x.xFree (hints);
    x.xFlush (system->getDisplay());
   #endif
}
