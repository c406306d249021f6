#include "app/NativeFileChooserSink.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include "widgets/CoveredAreaRepaint.h"
#include "widgets/WindowSizeHints.h"

namespace
{
struct NativeDialog : FileChooserSink::Dialog
{
    explicit NativeDialog (const FileChooserSink::Request& request)
        : chooser (request.title, request.startFolder, request.pattern, true)
    {
    }

    /** The windows the dialog opened on the desktop (none for a dialog of the system's own). */
    void watchWindowsAddedSince (const juce::Array<juce::Component*>& before)
    {
        auto& desktop = juce::Desktop::getInstance();
        for (int i = 0; i < desktop.getNumComponents(); ++i)
            if (auto* window = desktop.getComponent (i); window != nullptr && ! before.contains (window))
            {
                repaints.push_back (std::make_unique<CoveredAreaRepaint> (*window));
                sizeHints.push_back (std::make_unique<WindowSizeHints> (*window));
            }
    }

    // Declared before the chooser, so that they still watch while it closes its windows.
    std::vector<std::unique_ptr<CoveredAreaRepaint>> repaints;
    std::vector<std::unique_ptr<WindowSizeHints>> sizeHints;
    juce::FileChooser chooser;
};

int modeFlags (const FileChooserSink::Request& request)
{
    using Browser = juce::FileBrowserComponent;
    // A save dialog asks before the user picks an existing file, as the system's panels do.
    return (request.saving ? Browser::saveMode | Browser::warnAboutOverwriting : Browser::openMode)
         | (request.folders ? Browser::canSelectDirectories : Browser::canSelectFiles)
         | (request.multiple ? Browser::canSelectMultipleItems : 0);
}

juce::Array<juce::Component*> desktopWindows()
{
    juce::Array<juce::Component*> windows;
    auto& desktop = juce::Desktop::getInstance();
    for (int i = 0; i < desktop.getNumComponents(); ++i)
        windows.add (desktop.getComponent (i));
    return windows;
}

/** Opens the dialog in the holder (closing the owner's older one) and watches its windows. */
template <typename Results>
void launch (std::unique_ptr<FileChooserSink::Dialog>& holder, const FileChooserSink::Request& request,
             std::function<void (const Results&)> callback, Results (juce::FileChooser::*results)() const)
{
    auto dialog = std::make_unique<NativeDialog> (request);
    auto& opened = *dialog;
    holder = std::move (dialog);
    const auto before = desktopWindows();
    opened.chooser.launchAsync (modeFlags (request), [callback = std::move (callback), results] (const juce::FileChooser& shown)
    {
        callback ((shown.*results)());
    });
    opened.watchWindowsAddedSince (before);
}
} // namespace

void NativeFileChooserSink::present (std::unique_ptr<Dialog>& holder, const Request& request, Callback onChosen)
{
    launch<juce::File> (holder, request, std::move (onChosen), &juce::FileChooser::getResult);
}

void NativeFileChooserSink::presentFiles (std::unique_ptr<Dialog>& holder, const Request& request, FilesCallback onChosen)
{
    launch<juce::Array<juce::File>> (holder, request, std::move (onChosen), &juce::FileChooser::getResults);
}
