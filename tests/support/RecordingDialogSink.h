#pragma once

#include <gtest/gtest.h>

#include "core/DialogSink.h"
#include "widgets/GarbledText.h"

/** Records every message box instead of showing it; installed for its lifetime. A box whose
    texts were read byte by byte from UTF-8 fails the test that shows it. */
class RecordingDialogSink : public DialogSink
{
public:
    RecordingDialogSink() { DialogSink::install (this); }
    ~RecordingDialogSink() override { DialogSink::install (nullptr); }

    void show (MessageBoxRequest request) override
    {
        auto texts = request.buttons;
        texts.addArray ({ request.title, request.text });
        for (const auto& text : texts)
            EXPECT_FALSE (GarbledText::holdsMisreadBytes (text)) << "message box \"" << request.title << "\": " << text;
        requests.push_back (std::move (request));
    }

    /** Presses a button of the oldest open box and removes it. */
    void answer (int buttonIndex)
    {
        auto request = std::move (requests.front());
        requests.erase (requests.begin());
        if (request.onResult)
            request.onResult (buttonIndex);
    }

    /** Presses the button of this text on the newest open box that has one and removes that box;
        false when no open box has it. */
    bool press (const juce::String& button)
    {
        for (auto box = requests.rbegin(); box != requests.rend(); ++box)
            if (const auto index = box->buttons.indexOf (button); index >= 0)
            {
                auto request = std::move (*box);
                requests.erase (std::next (box).base());
                if (request.onResult)
                    request.onResult (index);
                return true;
            }
        return false;
    }

    std::vector<MessageBoxRequest> requests;
};
