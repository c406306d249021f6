#pragma once

#include "core/DialogSink.h"

/** Records every message box instead of showing it; installed for its lifetime. */
class RecordingDialogSink : public DialogSink
{
public:
    RecordingDialogSink() { DialogSink::install (this); }
    ~RecordingDialogSink() override { DialogSink::install (nullptr); }

    void show (MessageBoxRequest request) override { requests.push_back (std::move (request)); }

    /** Presses a button of the oldest open box and removes it. */
    void answer (int buttonIndex)
    {
        auto request = std::move (requests.front());
        requests.erase (requests.begin());
        if (request.onResult)
            request.onResult (buttonIndex);
    }

    std::vector<MessageBoxRequest> requests;
};
