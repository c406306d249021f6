#include "core/FileChooserSink.h"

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
} // namespace

void FileChooserSink::choose (std::unique_ptr<Dialog>& holder, const Request& request, Callback onChosen)
{
    present (holder, request, [request, onChosen = std::move (onChosen)] (const juce::File& chosen)
    {
        onChosen (completed (request, chosen));
    });
}

void FileChooserSink::chooseFiles (std::unique_ptr<Dialog>& holder, const Request& request, FilesCallback onChosen)
{
    presentFiles (holder, request, [request, onChosen = std::move (onChosen)] (const juce::Array<juce::File>& chosen)
    {
        juce::Array<juce::File> files;
        for (const auto& file : chosen)
            files.add (completed (request, file));
        onChosen (files);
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
