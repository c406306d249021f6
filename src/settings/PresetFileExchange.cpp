/*
 * Joins the .syx file dialogs to reading and writing preset bytes. open and save both go through
 * choose to chooseSyxFile, which remembers the folder and passes the chosen file on; the file
 * itself is read or written only in their callbacks.
 */
#include "settings/PresetFileExchange.h"

#include "core/CoreController.h"
#include "core/DialogSink.h"
#include "settings/PresetSyxFile.h"

juce::String PresetFileExchange::unreadableText (const juce::File& file)
{
    // A missing file also has size 0, so existence is tested first to keep it from being called
    // empty.
    if (file.existsAsFile() && file.getSize() == 0)
        return "The file is empty.";
    if (file.getSize() > PresetSyxFile::maxFileBytes)
        return "The file is larger than " + juce::String (PresetSyxFile::maxFileBytes) + " bytes.";
    return "The file " + file.getFullPathName() + " could not be read.";
}

void PresetFileExchange::chooseSyxFile (std::unique_ptr<FileChooserSink::Dialog>& holder, std::weak_ptr<int> alive,
                                        const juce::String& dialogTitle, bool saving, std::function<void (const juce::File&)> onChosen)
{
    auto& core = *CoreController::getInstance();
    FileChooserSink::Request request;
    request.title = dialogTitle;
    request.startFolder = core.lastPath.isNotEmpty() ? juce::File (core.lastPath) : juce::File();
    request.pattern = "*.syx";
    request.saving = saving;

    FileChooserSink::get().choose (holder, request, [alive, onChosen = std::move (onChosen)] (const juce::File& file)
    {
        // Tested before onChosen, whose captures may refer to an owner that is gone.
        if (alive.expired())
            return;
        // A cancelled dialog yields an empty File: it leaves the last-used folder alone but is
        // still passed on, so that save can report cancelled.
        if (auto* owner = CoreController::getInstanceIfExists(); owner != nullptr && file != juce::File())
            owner->setLastPath (file.getParentDirectory().getFullPathName());
        onChosen (file);
    });
}

void PresetFileExchange::choose (bool saving, std::function<void (const juce::File&)> onChosen)
{
    chooseSyxFile (dialog, alive, title, saving, std::move (onChosen));
}

void PresetFileExchange::open (std::function<void (const Bytes&)> onRead)
{
    choose (false, [onRead = std::move (onRead)] (const juce::File& file)
    {
        if (file == juce::File())
            return;
        if (auto bytes = PresetSyxFile::read (file))
            onRead (*bytes);
        else
            tell (MessageBoxIconType::WarningIcon, "Warning", unreadableText (file));
    });
}

void PresetFileExchange::save (Bytes bytes, std::function<void (Saved)> onDone)
{
    // The bytes move into the callback because the choice may arrive after save has returned.
    choose (true, [bytes = std::move (bytes), onDone = std::move (onDone)] (const juce::File& file)
    {
        if (file == juce::File())
            onDone (Saved::cancelled);
        else
            onDone (PresetSyxFile::write (file, bytes) ? Saved::written : Saved::failed);
    });
}

void PresetFileExchange::tell (MessageBoxIconType icon, const juce::String& boxTitle, const juce::String& text)
{
    MessageBoxRequest request;
    request.icon = icon;
    request.title = boxTitle;
    request.text = text;
    request.buttons = { "OK", "Cancel" };
    DialogSink::get().show (std::move (request));
}
