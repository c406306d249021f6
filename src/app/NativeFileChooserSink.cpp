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
} // namespace

void NativeFileChooserSink::choose (std::unique_ptr<Dialog>& holder, const Request& request, Callback onChosen)
{
    auto dialog = std::make_unique<NativeDialog> (request);
    auto& chooser = dialog->chooser;
    holder = std::move (dialog); // closes the owner's older dialog
    const int mode = request.saving ? juce::FileBrowserComponent::saveMode : juce::FileBrowserComponent::openMode;
    chooser.launchAsync (mode | juce::FileBrowserComponent::canSelectFiles,
                         [callback = std::move (onChosen)] (const juce::FileChooser& shown) { callback (shown.getResult()); });
}
