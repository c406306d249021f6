#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A mouse event on a component at a position, for calling its mouse handlers directly; with the
    buttons held as given. */
inline juce::MouseEvent mouseEventAt (juce::Component& component, juce::Point<int> position, bool dragged = false,
                                      juce::ModifierKeys buttons = {})
{
    const auto now = juce::Time::getCurrentTime();
    const auto at = position.toFloat();
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), at, buttons,
                             juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                             juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
                             juce::MouseInputSource::defaultTiltY, &component, &component, now, at, now, 1, dragged);
}
