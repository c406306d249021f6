#pragma once

#include "core/MessageBoxRequest.h"

/** Where every asynchronous message box of the application goes.

    The application installs a sink that shows them as alert windows when its desktop starts;
    tests install one that records what would have been shown and can answer it. Without one
    (the console self-test run, a headless program) each box is written to the log and stays
    unanswered.
*/
class DialogSink
{
public:
    virtual ~DialogSink() = default;

    virtual void show (MessageBoxRequest request) = 0;

    /** The sink in use: the installed one, else the log. */
    static DialogSink& get();

    /** Installs a sink (not owned); nullptr returns to the log. */
    static void install (DialogSink* sink);

    /** Shorthand for a box with one "OK" button and no callback. */
    static void showMessage (MessageBoxIconType icon, const juce::String& title, const juce::String& text);
};
