/*
 * Passes both events to one callback, which must not be empty because it is called unchecked.
 */
#include "widgets/ShowingWatcher.h"

ShowingWatcher::ShowingWatcher (juce::Component& watched, std::function<void()> onChange)
    : juce::ComponentMovementWatcher (&watched), changed (std::move (onChange))
{
}

void ShowingWatcher::componentPeerChanged()
{
    changed();
}

void ShowingWatcher::componentVisibilityChanged()
{
    changed();
}
