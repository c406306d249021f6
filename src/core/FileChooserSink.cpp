#include "core/FileChooserSink.h"

namespace
{
class NativeFileChooserSink : public FileChooserSink
{
public:
    void choose (std::unique_ptr<juce::FileChooser>& holder, const Request& request, Callback onChosen) override
    {
        holder = std::make_unique<juce::FileChooser> (request.title, request.startFolder, request.pattern, true);
        const int mode = request.saving ? juce::FileBrowserComponent::saveMode : juce::FileBrowserComponent::openMode;
        holder->launchAsync (mode | juce::FileBrowserComponent::canSelectFiles,
                             [callback = std::move (onChosen)] (const juce::FileChooser& chooser) { callback (chooser.getResult()); });
    }
};

FileChooserSink* installedSink = nullptr;
} // namespace

FileChooserSink& FileChooserSink::get()
{
    static NativeFileChooserSink native;
    return installedSink != nullptr ? *installedSink : native;
}

void FileChooserSink::install (FileChooserSink* sink)
{
    installedSink = sink;
}
