#pragma once

#include <array>

#include "app/NavigationIcons.h"

class CoreController;
class MainComponent;

/** The device window's half of a function: its navigation entry, its page and what showing and
    hiding the page does. One row per entry, in the navigation bar's order; the function name
    keys a row to the core's own row (CoreFunction), whose flag brings the entry. */
struct FunctionPage
{
    static constexpr size_t count = 15;

    /** The registry function; empty for the entries every device has (About, Back). */
    const juce::String& functionName;
    /** The component id of the entry's button. */
    const char* id;
    const juce::String& caption;
    NavigationIcons::Icon icon;
    /** Position among the pages built with the window, from 1; 0 for a page built on first use
        or no page. */
    int buildOrder;
    /** Builds the page into its member of the main component; null when buildOrder is 0. */
    juce::Component* (*makePage) (MainComponent&);
    /** What a click on the entry does once the gates have let it through. */
    void (*show) (MainComponent&);
    /** The controller whose broadcasts can bring up the busy overlay, or null. */
    juce::ChangeBroadcaster* (*busySource) (CoreController&);
    /** Drops the exchange only the visible page waits for, when every page is hidden; or null. */
    void (*hide) (CoreController&);

    /** The open device has the function, or the entry needs none. */
    bool isPresent() const;

    static const std::array<FunctionPage, count>& all();
    /** The row with this button id, or null. */
    static const FunctionPage* find (const juce::String& id);
};
