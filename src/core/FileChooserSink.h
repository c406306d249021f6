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

    /** Opens a dialog for one file. A save dialog whose pattern names one extension gives a
        chosen name without an extension that one, as the system's save panels do, so that the
        file is listed again by the open dialog of that pattern. When the file a save dialog
        gives exists, the user is asked ("Replace" or "Cancel") before it is handed on, unless the
        dialog itself asked about that same file; "Cancel" hands on juce::File(), as cancelling
        the dialog does. The question belongs to the holder like the dialog: once the holder is
        reset or holds a newer dialog, its answer is dropped. */
    void choose (std::unique_ptr<Dialog>& holder, const Request& request, Callback onChosen);

    /** A dialog that may return several files. A save dialog gives one, through choose(). */
    void chooseFiles (std::unique_ptr<Dialog>& holder, const Request& request, FilesCallback onChosen);

    /** The extension (".seq") that a save request's pattern ("*.seq", "*.wav,*.WAV") names
        alone; empty for an open request or a pattern of none or several. */
    static juce::String savedExtension (const Request& request);

    /** The chosen file as the request completes it: with the saved extension when its name has
        no extension; otherwise, and for juce::File(), unchanged. */
    static juce::File completed (const Request& request, const juce::File& chosen);

    /** The sink in use: the installed one, else the log. */
    static FileChooserSink& get();

    /** Installs a sink (not owned); nullptr returns to the log. */
    static void install (FileChooserSink* sink);

protected:
    /** Shows the dialog; onChosen gets the file as the user chose it. */
    virtual void present (std::unique_ptr<Dialog>& holder, const Request& request, Callback onChosen) = 0;

    /** Shows a dialog of several files; by default the one file of present(). */
    virtual void presentFiles (std::unique_ptr<Dialog>& holder, const Request& request, FilesCallback onChosen);

    /** Whether the save dialogs present() shows ask themselves before the user picks an existing
        file; the sink then asks only about a name it completed. */
    virtual bool dialogsAskBeforeReplacing() const { return false; }
};
