#pragma once

#include "core/MessageBoxRequest.h"

/** Where every asynchronous message box of the application goes.

    The application shows them as alert windows; tests install a sink that records
    what would have been shown and can answer it.
*/
class DialogSink
{
public:
    virtual ~DialogSink() = default;

    virtual void show (MessageBoxRequest request) = 0;

    /** The sink in use: the installed one, else the alert-window sink. */
    static DialogSink& get();

    /** Installs a sink (not owned); nullptr returns to the alert-window sink. */
    static void install (DialogSink* sink);

    /** Shorthand for a box with one "OK" button and no callback. */
    static void showMessage (juce::MessageBoxIconType icon, const juce::String& title, const juce::String& text);
};
