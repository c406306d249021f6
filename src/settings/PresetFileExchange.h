#pragma once

#include <functional>
#include <memory>

#include "core/FileChooserSink.h"
#include "core/MessageBoxRequest.h"

/** The file dialogs of the preset transfers of the global settings: one open dialog at a time
    (a newer one replaces it), starting in the core's last-used folder, for .syx files. Results
    that come after the owner is gone are dropped. */
class PresetFileExchange
{
public:
    using Bytes = juce::Array<juce::uint8>;

    enum class Saved
    {
        written,
        cancelled,
        failed
    };

    /** Asks for a file to send; calls back with its bytes. Not at all when the dialog was
        cancelled, nor when the file is missing, unreadable, empty or too large, which a warning
        box says. */
    void open (std::function<void (const Bytes&)> onRead);

    /** Asks where to save the bytes and writes them there whole or not at all. */
    void save (Bytes bytes, std::function<void (Saved)> onDone);

    /** Why a chosen file could not be taken: empty, too large, or not readable at all. */
    static juce::String unreadableText (const juce::File& file);
    /** A result box with the OK and Cancel buttons, whose answer is ignored. */
    static void tell (MessageBoxIconType icon, const juce::String& title, const juce::String& text);
    /** A .syx dialog of the transfers, held in `holder`: it starts in the last-used folder, keeps
        the chosen file's folder as the next one, and calls back only while `alive` lives. */
    static void chooseSyxFile (std::unique_ptr<FileChooserSink::Dialog>& holder, std::weak_ptr<int> alive,
                               const juce::String& dialogTitle, bool saving, std::function<void (const juce::File&)> onChosen);

    static constexpr const char* title = "Choose a file to open...";

private:
    void choose (bool saving, std::function<void (const juce::File&)> onChosen);

    std::unique_ptr<FileChooserSink::Dialog> dialog;
    std::shared_ptr<int> alive = std::make_shared<int> (0);
};
