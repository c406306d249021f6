#pragma once

#include <juce_core/juce_core.h>

/** Where the controllers' file dialogs go.

    The application installs a sink that shows the native dialog when its desktop starts; the open
    dialog lives in the holder the caller gives, so a newer dialog of the same owner replaces (and
    cancels) an older one, and so does the owner's end. Tests install a sink that answers with a
    file of their own. Without one (a headless program) each request is written to the log and
    stays unanswered.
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
        /** Folders are chosen instead of files. */
        bool folders = false;
        /** Several files may be chosen (through chooseFiles). */
        bool multiple = false;
    };

    /** An open dialog, as the sink keeps it; destroying it cancels the dialog. */
    class Dialog
    {
    public:
        virtual ~Dialog() = default;
    };

    /** Gets the chosen file, or juce::File() when the dialog was cancelled. */
    using Callback = std::function<void (const juce::File&)>;
    /** Gets every chosen file; empty when the dialog was cancelled. */
    using FilesCallback = std::function<void (const juce::Array<juce::File>&)>;

    virtual ~FileChooserSink() = default;

    virtual void choose (std::unique_ptr<Dialog>& holder, const Request& request, Callback onChosen) = 0;

    /** A dialog that may return several files; by default the one file of choose(). */
    virtual void chooseFiles (std::unique_ptr<Dialog>& holder, const Request& request, FilesCallback onChosen);

    /** The sink in use: the installed one, else the log. */
    static FileChooserSink& get();

    /** Installs a sink (not owned); nullptr returns to the log. */
    static void install (FileChooserSink* sink);
};
