#include "app/NativeFileChooserSink.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace
{
struct NativeDialog : FileChooserSink::Dialog
{
    explicit NativeDialog (const FileChooserSink::Request& request)
        : chooser (request.title, request.startFolder, request.pattern, true)
    {
    }

    juce::FileChooser chooser;
};

int modeFlags (const FileChooserSink::Request& request)
{
    using Browser = juce::FileBrowserComponent;
    return (request.saving ? Browser::saveMode : Browser::openMode)
         | (request.folders ? Browser::canSelectDirectories : Browser::canSelectFiles)
         | (request.multiple ? Browser::canSelectMultipleItems : 0);
}

juce::FileChooser& openDialog (std::unique_ptr<FileChooserSink::Dialog>& holder, const FileChooserSink::Request& request)
{
    auto dialog = std::make_unique<NativeDialog> (request);
    auto& chooser = dialog->chooser;
    holder = std::move (dialog); // closes the owner's older dialog
    return chooser;
}
} // namespace

void NativeFileChooserSink::choose (std::unique_ptr<Dialog>& holder, const Request& request, Callback onChosen)
{
    openDialog (holder, request).launchAsync (modeFlags (request), [callback = std::move (onChosen)] (const juce::FileChooser& shown)
    {
        callback (shown.getResult());
    });
}

void NativeFileChooserSink::chooseFiles (std::unique_ptr<Dialog>& holder, const Request& request, FilesCallback onChosen)
{
    openDialog (holder, request).launchAsync (modeFlags (request), [callback = std::move (onChosen)] (const juce::FileChooser& shown)
    {
        callback (shown.getResults());
    });
}
