#pragma once

#include "core/FileChooserSink.h"

/** Records every file dialog instead of showing it; installed for its lifetime. */
class RecordingFileChooserSink : public FileChooserSink
{
public:
    RecordingFileChooserSink() { FileChooserSink::install (this); }
    ~RecordingFileChooserSink() override { FileChooserSink::install (nullptr); }

    /** Closes the open dialog with this file, as the user chose it; juce::File() cancels it. */
    void answer (const juce::File& file)
    {
        if (pendingFiles != nullptr)
        {
            answerFiles (file == juce::File() ? juce::Array<juce::File>() : juce::Array<juce::File> { file });
            return;
        }
        auto callback = std::move (pending);
        pending = nullptr;
        if (callback)
            callback (file);
    }

    /** Closes an open dialog of several files with these. */
    void answerFiles (const juce::Array<juce::File>& chosen)
    {
        auto callback = std::move (pendingFiles);
        pendingFiles = nullptr;
        if (callback)
            callback (chosen);
    }

    bool isOpen() const { return pending != nullptr || pendingFiles != nullptr; }

    std::vector<Request> requests;
    /** Whether its save dialogs stand for ones that ask themselves before an existing file is chosen. */
    bool dialogsAsk = false;

protected:
    void present (std::unique_ptr<Dialog>&, const Request& request, Callback onChosen) override
    {
        // A newer dialog replaces the one still open, as the controller's single chooser does.
        requests.push_back (request);
        pending = std::move (onChosen);
        pendingFiles = nullptr;
    }

    void presentFiles (std::unique_ptr<Dialog>&, const Request& request, FilesCallback onChosen) override
    {
        requests.push_back (request);
        pendingFiles = std::move (onChosen);
        pending = nullptr;
    }

    bool dialogsAskBeforeReplacing() const override { return dialogsAsk; }

private:
    Callback pending;
    FilesCallback pendingFiles;
};
