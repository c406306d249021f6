#include "core/FileChooserSink.h"

#include "core/DialogSink.h"

namespace
{
class LoggedFileChooserSink : public FileChooserSink
{
protected:
    void present (std::unique_ptr<Dialog>&, const Request& request, Callback) override
    {
        juce::Logger::writeToLog ("File dialog: " + request.title);
    }
};

FileChooserSink* installedSink = nullptr;

/** What a holder keeps of a dialog: the dialog shown, and the life of its answers, which end
    with it even when they come later (a question asked after the dialog closed). */
struct HeldDialog : FileChooserSink::Dialog
{
    /** Puts a new one into the holder, closing the dialog held before. */
    static HeldDialog& into (std::unique_ptr<FileChooserSink::Dialog>& holder)
    {
        auto held = std::make_unique<HeldDialog>();
        auto& kept = *held;
        holder = std::move (held);
        return kept;
    }

    /** Expires when this dialog is closed or replaced. */
    std::weak_ptr<bool> openToken() const { return open; }

    std::unique_ptr<FileChooserSink::Dialog> shown;

private:
    std::shared_ptr<bool> open = std::make_shared<bool> (true);
};

/** The box that asks whether a saved file may replace the one of its name: "Replace" or "Cancel". */
MessageBoxRequest replaceQuestion (const juce::File& existing)
{
    MessageBoxRequest question;
    question.icon = MessageBoxIconType::WarningIcon;
    question.title = "Replace \"" + existing.getFileName() + "\"?";
    question.text = "A file named \"" + existing.getFileName() + "\" already exists in the folder \""
                    + existing.getParentDirectory().getFullPathName() + "\". Replacing it overwrites its contents.";
    question.buttons = { "Replace", "Cancel" };
    return question;
}
} // namespace

void FileChooserSink::choose (std::unique_ptr<Dialog>& holder, const Request& request, Callback onChosen)
{
    auto& held = HeldDialog::into (holder);
    present (held.shown, request, [request, open = held.openToken(), dialogAsked = dialogsAskBeforeReplacing(),
                                   onChosen = std::move (onChosen)] (const juce::File& chosen)
    {
        if (open.expired())
            return;
        const auto file = completed (request, chosen);
        const bool replaces = request.saving && ! request.folders && file.existsAsFile();
        if (! replaces || (dialogAsked && file == chosen))
            return onChosen (file);
        auto question = replaceQuestion (file);
        question.onResult = [open, file, onChosen] (int pressed)
        {
            if (! open.expired())
                onChosen (pressed == 0 ? file : juce::File());
        };
        DialogSink::get().show (std::move (question));
    });
}

void FileChooserSink::chooseFiles (std::unique_ptr<Dialog>& holder, const Request& request, FilesCallback onChosen)
{
    if (request.saving)
        return choose (holder, request, [onChosen = std::move (onChosen)] (const juce::File& chosen)
        {
            onChosen (chosen == juce::File() ? juce::Array<juce::File>() : juce::Array<juce::File> { chosen });
        });
    auto& held = HeldDialog::into (holder);
    presentFiles (held.shown, request, [open = held.openToken(), onChosen = std::move (onChosen)] (const juce::Array<juce::File>& chosen)
    {
        if (! open.expired())
            onChosen (chosen);
    });
}

void FileChooserSink::presentFiles (std::unique_ptr<Dialog>& holder, const Request& request, FilesCallback onChosen)
{
    present (holder, request, [callback = std::move (onChosen)] (const juce::File& file)
    {
        callback (file == juce::File() ? juce::Array<juce::File>() : juce::Array<juce::File> { file });
    });
}

juce::String FileChooserSink::savedExtension (const Request& request)
{
    if (! request.saving || request.folders)
        return {};
    juce::StringArray entries;
    entries.addTokens (request.pattern, ",;", {});
    entries.trim();
    entries.removeEmptyStrings();
    juce::String extension;
    for (const auto& entry : entries)
    {
        const auto named = entry.fromFirstOccurrenceOf ("*.", false, false);
        if (! entry.startsWith ("*.") || named.isEmpty() || named.containsAnyOf ("*?.[]"))
            return {};
        if (extension.isEmpty())
            extension = "." + named;
        else if (! extension.substring (1).equalsIgnoreCase (named))
            return {};
    }
    return extension;
}

juce::File FileChooserSink::completed (const Request& request, const juce::File& chosen)
{
    const auto extension = savedExtension (request);
    const auto typed = chosen.getFileExtension();
    // A name typed with a trailing dot has no extension either.
    if (chosen == juce::File() || extension.isEmpty() || (typed.isNotEmpty() && typed != "."))
        return chosen;
    return chosen.withFileExtension (extension);
}

FileChooserSink& FileChooserSink::get()
{
    static LoggedFileChooserSink logged;
    return installedSink != nullptr ? *installedSink : logged;
}

void FileChooserSink::install (FileChooserSink* sink)
{
    installedSink = sink;
}
