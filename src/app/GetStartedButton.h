#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "app/ButtonGlow.h"

class DelayedAction;

/** The welcome window's "Get Started" button with its glow, for the common case of exactly one
    connected instrument, and the countdown that keeps it disabled after a firmware update.

    The welcome window owns one, adds it to the page (`addTo`), sets `onClick` (connect device 0)
    and calls `refresh` on every change message of the page. The countdown ticks once a second on
    the Scheduler and decrements CoreController::reconnectWaitSeconds.
*/
class GetStartedButton
{
public:
    static constexpr int width = 160, height = 40, top = 420;

    GetStartedButton();
    ~GetStartedButton();

    /** Called when the enabled button is clicked. */
    std::function<void()> onClick;

    /** Adds the glow (hidden) and the button (hidden) to the page at their places. */
    void addTo (juce::Component& page);

    /** Shows the button exactly when one device is present and starts the countdown when the core
        asks for one; a countdown already running goes on at its own pace. */
    void refresh();

    /** Known MIDI outputs plus serial devices, as the welcome page numbers them. */
    static int countPresentDevices();

    juce::TextButton button { "Get Started" };
    ButtonGlow glow;

private:
    void tick();
    void showCountdown (int seconds);

    /** The pending one-second step while the countdown runs. */
    std::unique_ptr<DelayedAction> nextTick;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GetStartedButton)
};
