#include <gtest/gtest.h>

// The framework's X declarations, to write the hints as the framework itself does; after the
// test framework, whose names the X macros would take.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include <juce_gui_basics/juce_gui_basics.h>

#include "support/OnDisplay.h"
#include "support/XDisplay.h"
#include "widgets/WindowSizeHints.h"

namespace
{
/** A window that draws its own title bar, as the application's do. */
struct OwnTitleBarWindow : juce::DocumentWindow
{
    OwnTitleBarWindow() : juce::DocumentWindow ("Hinted", juce::Colours::darkgrey, juce::DocumentWindow::allButtons)
    {
        setUsingNativeTitleBar (false);
        setBounds (100, 100, 800, 600);
    }

    void show()
    {
        setVisible (true);
        EXPECT_TRUE (OnDisplay::pumpUntil ([this] { return isShowing(); }));
        paintPending (*this);
    }

    /** Paints what is pending, as the next frame would: a window's first paint rewrites hints. */
    static void paintPending (juce::Component& window)
    {
        window.repaint();
        window.getPeer()->performAnyPendingRepaintsNow();
    }
};

bool hintsAre (juce::Component& window, const WindowSizeHints::Limits& limits)
{
    const auto hints = XDisplay::sizeHintsOf (window.getWindowHandle());
    return hints.minimumWidth == limits.minimumWidth && hints.minimumHeight == limits.minimumHeight
        && hints.maximumWidth == limits.maximumWidth && hints.maximumHeight == limits.maximumHeight;
}
} // namespace

TEST (WindowSizeHints, TheWindowManagerLearnsTheLimitsAfterEveryChange)
{
    if (! OnDisplay::here())
        return;
    OwnTitleBarWindow window;
    window.setResizable (true, false);
    window.setResizeLimits (400, 300, 1200, 900);
    WindowSizeHints hints (window);
    window.show();
    const WindowSizeHints::Limits limits { 400, 300, 1200, 900 };
    EXPECT_TRUE (WindowSizeHints::limitsOf (window) == limits);
    EXPECT_TRUE (hintsAre (window, limits)) << "as shown";

    // The framework writes the window's position and size without the limits on every move.
    window.setBounds (150, 120, 900, 700);
    EXPECT_TRUE (hintsAre (window, limits)) << "after a move and resize";

    // New limits are passed on when the owner says so.
    window.setResizeLimits (900, 700, 900, 700);
    hints.update();
    EXPECT_TRUE (hintsAre (window, { 900, 700, 900, 700 })) << "locked at its size";
}

TEST (WindowSizeHints, TheLimitsComeBackWhenTheFrameworkWritesItsOwnHints)
{
    if (! OnDisplay::here())
        return;
    OwnTitleBarWindow window;
    window.setResizable (true, false);
    window.setResizeLimits (400, 300, 1200, 900);
    WindowSizeHints hints (window);
    window.show();
    const WindowSizeHints::Limits limits { 400, 300, 1200, 900 };
    ASSERT_TRUE (hintsAre (window, limits));

    // What the framework does when it makes its window image again after an idle spell: it
    // writes the position and size alone, and the window's bounds do not change.
    auto* peer = window.getPeer();
    const auto handle = (::Window) (juce::pointer_sized_uint) peer->getNativeHandle();
    auto* system = juce::XWindowSystem::getInstance();
    system->setBounds (handle, peer->getBounds() * peer->getPlatformScaleFactor(), false);
    juce::X11Symbols::getInstance()->xFlush (system->getDisplay());
    EXPECT_FALSE (hintsAre (window, limits)) << "the framework's own hints hold no limits";
    EXPECT_TRUE (OnDisplay::pumpUntil ([&] { return hintsAre (window, limits); })) << "written again";
}

TEST (WindowSizeHints, AWindowResizedPastItsLimitsTakesTheNearestSizeWithin)
{
    if (! OnDisplay::here())
        return;
    OwnTitleBarWindow window;
    window.setResizable (true, false);
    window.setResizeLimits (700, 500, 1000, 800);
    WindowSizeHints hints (window);
    window.show();

    struct Case { int width, height; juce::Rectangle<int> kept; };
    const Case cases[] = { { 600, 400, { 700, 500 } }, { 1400, 900, { 1000, 800 } }, { 750, 550, { 750, 550 } } };
    for (auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.width) + " x " + juce::String (c.height));
        XDisplay::resizeFromOutside (window.getWindowHandle(), c.width, c.height);
        EXPECT_TRUE (OnDisplay::pumpUntil ([&]
        {
            const auto shown = XDisplay::sizeOf (window.getWindowHandle());
            return window.getWidth() == c.kept.getWidth() && window.getHeight() == c.kept.getHeight()
                && shown.width == c.kept.getWidth() && shown.height == c.kept.getHeight();
        })) << "the window is " << window.getWidth() << " x " << window.getHeight();
    }
}

TEST (WindowSizeHints, AWindowWithoutLimitsKeepsItsSize)
{
    if (! OnDisplay::here())
        return;
    juce::Component box;
    box.setBounds (300, 200, 360, 140);
    box.addToDesktop (juce::ComponentPeer::windowHasDropShadow);
    WindowSizeHints hints (box);
    box.setVisible (true);
    ASSERT_TRUE (OnDisplay::pumpUntil ([&] { return box.isShowing(); }));
    OwnTitleBarWindow::paintPending (box);
    EXPECT_TRUE (hintsAre (box, { 360, 140, 360, 140 }));
    box.setSize (400, 160);
    EXPECT_TRUE (hintsAre (box, { 400, 160, 400, 160 })) << "its new size";
}
