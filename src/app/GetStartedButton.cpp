/*
 * Places the button and its glow on a page and decides, at each refresh, whether they show and
 * whether the button can be clicked. A page gets both through addTo before refresh can bring them
 * into view. The seconds left live in the core, not here: refresh reads them and arms the first
 * tick, and tick counts them down and arms the next one until they run out.
 */
#include "app/GetStartedButton.h"

#include "core/CoreController.h"
#include "core/UARTMonitor.h"
#include "update/DelayedAction.h"
#include "widgets/ThemeColours.h"

namespace
{
constexpr int tickMs = 1000;
constexpr int glowMarginX = 22, glowMarginY = 11;
} // namespace

GetStartedButton::GetStartedButton()
{
    button.setColour (juce::TextButton::buttonColourId, Zandorvik::themeColour600);
    button.setColour (juce::TextButton::textColourOffId, Zandorvik::greyColour900);
    button.setColour (juce::TextButton::textColourOnId, Zandorvik::greyColour900);
    button.onClick = [this]
    {
        if (onClick)
            onClick();
    };
}

GetStartedButton::~GetStartedButton() = default;

void GetStartedButton::addTo (juce::Component& page)
{
    // On a page 800 px wide x is 320, and the glow starts at 298 and is 204 wide, so it stands out
    // 22 px on either side.
    const int x = (page.getWidth() - width) / 2;
    glow.setBounds (x - glowMarginX, top - glowMarginY, width + 2 * glowMarginX, height + 2 * glowMarginY);
    page.addChildComponent (glow);

    button.setBounds (x, top, width, height);
    page.addAndMakeVisible (button);
    button.toFront (false);
    button.setVisible (false);
}

int GetStartedButton::countPresentDevices()
{
    auto* core = CoreController::getInstance();
    const int serial = core->uartMonitor != nullptr ? core->uartMonitor->getDetectedDevices().size() : 0;
    return core->getCurrentOutputDevice().size() + serial;
}

void GetStartedButton::refresh()
{
    // No device hides the pair just as two or more do.
    const bool single = countPresentDevices() == 1;
    glow.setVisible (single);
    button.setVisible (single);
    button.toFront (false);

    const int seconds = CoreController::getInstance()->reconnectWaitSeconds;
    if (seconds < 1)
    {
        button.setEnabled (true);
        return;
    }

    showCountdown (seconds);
    // A running countdown keeps its own pace; restarting it on every broadcast would stretch it.
    if (nextTick == nullptr)
        nextTick = std::make_unique<DelayedAction> (tickMs, [this] { tick(); });
}

void GetStartedButton::tick()
{
    // A reference, so the decrement is written back to the core and a later refresh goes on from
    // the reduced value.
    auto& seconds = CoreController::getInstance()->reconnectWaitSeconds;
    --seconds;
    if (seconds < 1)
    {
        button.setEnabled (true);
        button.setButtonText ("Get Started");
        nextTick = nullptr;
        return;
    }

    showCountdown (seconds);
    nextTick = std::make_unique<DelayedAction> (tickMs, [this] { tick(); });
}

void GetStartedButton::showCountdown (int seconds)
{
    button.setEnabled (false);
    button.setButtonText ("Get Started(" + juce::String (seconds) + ")");
}
