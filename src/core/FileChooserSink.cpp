#include "core/FileChooserSink.h"

namespace
{
class LoggedFileChooserSink : public FileChooserSink
{
public:
    void choose (std::unique_ptr<Dialog>&, const Request& request, Callback) override
    {
        juce::Logger::writeToLog ("File dialog: " + request.title);
    }
};

FileChooserSink* installedSink = nullptr;
} // namespace

void FileChooserSink::chooseFiles (std::unique_ptr<Dialog>& holder, const Request& request, FilesCallback onChosen)
{
    choose (holder, request, [callback = std::move (onChosen)] (const juce::File& file)
    {
        callback (file == juce::File() ? juce::Array<juce::File>() : juce::Array<juce::File> { file });
    });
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
