#pragma once

#include "core/FileChooserSink.h"

/** Records every file dialog instead of showing it; installed for its lifetime. */
class RecordingFileChooserSink : public FileChooserSink
{
public:
    RecordingFileChooserSink() { FileChooserSink::install (this); }
    ~RecordingFileChooserSink() override { FileChooserSink::install (nullptr); }

    void choose (std::unique_ptr<Dialog>&, const Request& request, Callback onChosen) override
    {
        // A newer dialog replaces the one still open, as the controller's single chooser does.
        requests.push_back (request);
        pending = std::move (onChosen);
    }

    /** Closes the open dialog with this file; juce::File() cancels it. */
    void answer (const juce::File& file)
    {
        auto callback = std::move (pending);
        pending = nullptr;
        if (callback)
            callback (file);
    }

    bool isOpen() const { return pending != nullptr; }

    std::vector<Request> requests;

private:
    Callback pending;
};
