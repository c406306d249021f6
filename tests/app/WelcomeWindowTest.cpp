/*
 * Opens the welcome window, and from it the device window, on a real display and checks what the
 * window manager sees: size limits, stacking order and which window stays open. Each test returns
 * early without a display. Otherwise it writes its models, loads the core and calls openWindow(),
 * which waits until the window shows. Results that depend on the window manager are awaited by
 * pumping messages, as they do not arrive within the call that causes them.
 */
#include "app/AlertWindowDialogSink.h"
#include "app/MainWindow.h"
#include "app/MainComponent.h"
#include "app/WelcomeWindow.h"
#include "support/OnDisplay.h"
#include "support/XDisplay.h"
#include "WelcomeFixture.h"
#include "widgets/MyLookAndFeel.h"

namespace
{
// Searches depth first: a child is tested before its own descendants, and the parent itself is not
// tested. Returns the first match, or nullptr if there is none; derived classes match too.
template <typename T>
T* findInside (juce::Component& parent)
{
    for (auto* child : parent.getChildren())
    {
        if (auto* typed = dynamic_cast<T*> (child))
            return typed;
        if (auto* nested = findInside<T> (*child))
            return nested;
    }
    return nullptr;
}

/** The application's default look, for the windows of one test. */
struct ApplicationLook
{
    ApplicationLook() { juce::LookAndFeel::setDefaultLookAndFeel (&look); }
    // Runs before the member is destroyed, so the default never points to a look that is gone.
    ~ApplicationLook() { juce::LookAndFeel::setDefaultLookAndFeel (nullptr); }
    MyLookAndFeel look;
};

// Fixture that owns the welcome window. The look is declared before the window, so it outlives the
// components that draw with it.
class WelcomeWindowTest : public WelcomeFixture
{
protected:
    void TearDown() override
    {
        // The window goes first, then any message box still open.
        window.reset();
        juce::ModalComponentManager::getInstance()->cancelAllModalComponents();
        // Cancelled boxes disappear through messages, so these are run until none is left; a box
        // must not carry over into the next test.
        OnDisplay::pumpUntil ([] { return juce::ModalComponentManager::getInstance()->getNumModalComponents() == 0; });
        WelcomeFixture::TearDown();
    }

    void openWindow (int modelCount)
    {
        window = std::make_unique<VoxmaranthApplication::WelcomeWindow> (modelCount, buildAppWindowTitle ({}));
        // A failed assertion leaves only this function, not the test that called it.
        ASSERT_TRUE (OnDisplay::pumpUntil ([this] { return window->isShowing(); }));
    }

    ApplicationLook look;
    std::unique_ptr<VoxmaranthApplication::WelcomeWindow> window;
};

/** The limits the window manager has for a window, after the window's first paint. */
juce::String hintsOf (juce::Component& window)
{
    // Paints at once instead of waiting for the next paint, because the limits are to be read as
    // they stand after it. The window must already be on the desktop, or it has no peer.
    window.repaint();
    window.getPeer()->performAnyPendingRepaintsNow();
    const auto hints = XDisplay::sizeHintsOf (window.getWindowHandle());
    return juce::String (hints.minimumWidth) + " x " + juce::String (hints.minimumHeight) + " to "
         + juce::String (hints.maximumWidth) + " x " + juce::String (hints.maximumHeight);
}

// Uses the same spacing as hintsOf(), so the texts can be compared directly.
juce::String sizeText (int width, int height)
{
    return juce::String (width) + " x " + juce::String (height);
}

/** The limits the window manager has for a window now, without painting it. */
juce::String currentHintsOf (juce::Component& window)
{
    // Does not paint, unlike hintsOf(), so it shows whether the limits survived a paint made
    // elsewhere.
    const auto hints = XDisplay::sizeHintsOf (window.getWindowHandle());
    return sizeText (hints.minimumWidth, hints.minimumHeight) + " to " + sizeText (hints.maximumWidth, hints.maximumHeight);
}
} // namespace

TEST_F (WelcomeWindowTest, ShowsTheTooltipsOfItsPage)
{
    if (! OnDisplay::here())
        return;
    writeWelcomeModel ("m1", "Model One", { "General" });
    load();
    openWindow (1);

    auto* tooltips = findInside<juce::TooltipWindow> (*window);
    ASSERT_NE (tooltips, nullptr) << "tooltips set on the page would never appear";
    // Being somewhere in the window is not enough; the tooltips must belong to the page.
    EXPECT_TRUE (window->page->isParentOf (tooltips));
}

TEST_F (WelcomeWindowTest, TheMissingFilesWarningStaysInFrontOfTheWindow)
{
    if (! OnDisplay::here())
        return;
    // Static because it is installed by pointer, and the box it opened is still there when
    // TearDown runs.
    static AlertWindowDialogSink alertWindows; // the real message box, shown while the registry loads
    DialogSink::install (&alertWindows);
    // No model was written, so the registry cannot load and the warning opens.
    load();
    ASSERT_FALSE (core->registryLoaded);
    ASSERT_EQ (juce::ModalComponentManager::getInstance()->getNumModalComponents(), 1);
    auto* box = dynamic_cast<juce::AlertWindow*> (juce::ModalComponentManager::getInstance()->getModalComponent (0));
    ASSERT_NE (box, nullptr);
    EXPECT_EQ (box->getName(), "Missing Device Files");

    openWindow (0);
    ASSERT_TRUE (OnDisplay::pumpUntil ([&] { return box->isShowing(); }));
    // The two must overlap, or their stacking order would say nothing about the box being hidden.
    EXPECT_TRUE (window->getScreenBounds().intersects (box->getScreenBounds())) << "the window would hide the box";

    const int windowPosition = XDisplay::stackingPosition (window->getWindowHandle());
    // With a negative position any place of the box would count as in front.
    ASSERT_GE (windowPosition, 0);
    // Pumped, since the window manager changes the order in its own time.
    EXPECT_TRUE (OnDisplay::pumpUntil ([&] { return XDisplay::stackingPosition (box->getWindowHandle()) > windowPosition; }))
        << "the box lies behind the welcome window";
}

TEST_F (WelcomeWindowTest, EachWindowTellsTheWindowManagerTheSizeItKeeps)
{
    if (! OnDisplay::here())
        return;
    writeWelcomeModel ("m1", "Model One", { "General" });
    load();
    openWindow (1);
    const auto welcomeSize = sizeText (window->getWidth(), window->getHeight());
    // Equal lower and upper limits leave the window a single size.
    EXPECT_EQ (hintsOf (*window), welcomeSize + " to " + welcomeSize) << "the welcome window has one size";

    // Calls the page's callback directly, which opens the device window.
    window->page->onDemoRequested ("Model One");
    ASSERT_NE (window->mainWindow, nullptr);
    auto& device = *window->mainWindow;
    ASSERT_TRUE (OnDisplay::pumpUntil ([&] { return device.isShowing(); }));
    const auto minimum = sizeText (device.minimumWidth, device.minimumHeight);
    EXPECT_EQ (hintsOf (device), minimum + " to 99999 x 99999");

    // Locking sets both limits to the current size; unlocking must bring back the earlier minimum
    // and maximum.
    device.setSizeLocked (true);
    const auto locked = sizeText (device.getWidth(), device.getHeight());
    EXPECT_EQ (hintsOf (device), locked + " to " + locked) << "while the sequencer page is shown";
    device.setSizeLocked (false);
    EXPECT_EQ (hintsOf (device), minimum + " to 99999 x 99999");

    // What the window manager is told, the window keeps to when something ignores it.
    XDisplay::resizeFromOutside (device.getWindowHandle(), 600, 400);
    EXPECT_TRUE (OnDisplay::pumpUntil ([&]
    {
        const auto shown = XDisplay::sizeOf (device.getWindowHandle());
        // Compares both the component's size and the size on the display, as one may change before
        // the other.
        return sizeText (device.getWidth(), device.getHeight()) == minimum && sizeText (shown.width, shown.height) == minimum;
    })) << "the device window is " << sizeText (device.getWidth(), device.getHeight());
}

TEST_F (WelcomeWindowTest, TheDeviceWindowKeepsItsLimitsAfterAnIdleSpell)
{
    if (! OnDisplay::here())
        return;
    writeWelcomeModel ("m1", "Model One", { "General" });
    load();
    openWindow (1);
    window->page->onDemoRequested ("Model One");
    ASSERT_NE (window->mainWindow, nullptr);
    auto& device = *window->mainWindow;
    ASSERT_TRUE (OnDisplay::pumpUntil ([&] { return device.isShowing(); }));
    const auto limits = sizeText (device.minimumWidth, device.minimumHeight) + " to 99999 x 99999";
    // Confirms the limits before the wait, so a difference afterwards comes from the idle spell.
    ASSERT_EQ (hintsOf (device), limits);

    // Three seconds after its last paint the framework lets the window's image go; the next
    // paint makes a new one and writes the window's position and size alone.
    const auto idleUntil = juce::Time::getMillisecondCounter() + 3300;
    OnDisplay::pumpUntil ([&] { return juce::Time::getMillisecondCounter() > idleUntil; }, 4000);
    device.repaint();
    // Read without painting, so that the repaint() above is the one being tested.
    EXPECT_TRUE (OnDisplay::pumpUntil ([&] { return currentHintsOf (device) == limits; }, 500)) << currentHintsOf (device);
    // The condition is never true, so this pumps for the full 200 ms and gives a later write the
    // chance to change the limits.
    OnDisplay::pumpUntil ([] { return false; }, 200);
    EXPECT_EQ (currentHintsOf (device), limits) << "and they stay";
}

TEST_F (WelcomeWindowTest, ADemoOpenedRightAfterLeavingADeviceStaysOpen)
{
    if (! OnDisplay::here())
        return;
    writeWelcomeModel ("m1", "Model One", { "General" });
    writeWelcomeModel ("m2", "Model Two", { "General" });
    load();
    openWindow (2);
    window->page->onDemoRequested ("Model One");
    ASSERT_NE (window->mainWindow, nullptr);
    ASSERT_TRUE (OnDisplay::pumpUntil ([&] { return window->mainWindow->isShowing(); }));

    // Back, and another demo before the window left behind has gone.
    window->mainWindow->content->leaveToWelcome();
    // No messages run between leaving and this request, so whatever the first window posted is
    // still waiting.
    window->page->onDemoRequested ("Model Two");
    ASSERT_NE (window->mainWindow, nullptr);
    // Kept only to compare addresses; the welcome window still owns the device window.
    auto* second = window->mainWindow.get();
    // Runs what the first window left in the queue. It must neither replace the second window nor
    // end the demo in the core.
    OnDisplay::drain();
    EXPECT_EQ (window->mainWindow.get(), second);
    EXPECT_TRUE (core->demoMode);
    EXPECT_NE (core->generalController, nullptr);
    EXPECT_TRUE (OnDisplay::pumpUntil ([&] { return window->mainWindow != nullptr && window->mainWindow->isShowing(); }));
}
