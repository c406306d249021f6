#pragma once

#include <functional>

#include <juce_gui_basics/juce_gui_basics.h>

/** Calls back whenever a component may have started or stopped showing: its own or an
    ancestor's visibility changed, or it moved onto or off a window. Animations use it to
    run their timers exactly while they can be seen. */
class ShowingWatcher : public juce::ComponentMovementWatcher
{
public:
    ShowingWatcher (juce::Component& watched, std::function<void()> onChange);

    void componentMovedOrResized (bool, bool) override {}
    void componentPeerChanged() override;
    void componentVisibilityChanged() override;

private:
    std::function<void()> changed;

    JUCE_DECLARE_NON_COPYABLE (ShowingWatcher)
};
