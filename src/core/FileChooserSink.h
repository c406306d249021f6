#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Where the sequencer's file dialogs go.

    The application shows an asynchronous native juce::FileChooser and keeps it in the holder it
    is given, so a newer dialog of the same owner replaces (and cancels) an older one; tests
    install a sink that answers with a file of their own.
*/
class FileChooserSink
{
public:
    struct Request
    {
        juce::String title;
        juce::File startFolder;
        juce::String pattern;
        bool saving = false;
    };

    /** Gets the chosen file, or juce::File() when the dialog was cancelled. */
    using Callback = std::function<void (const juce::File&)>;

    virtual ~FileChooserSink() = default;

    virtual void choose (std::unique_ptr<juce::FileChooser>& holder, const Request& request, Callback onChosen) = 0;

    /** The sink in use: the installed one, else the native dialogs. */
    static FileChooserSink& get();

    /** Installs a sink (not owned); nullptr returns to the native dialogs. */
    static void install (FileChooserSink* sink);
};
