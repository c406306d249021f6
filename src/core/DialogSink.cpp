#include "core/DialogSink.h"

namespace
{
class LoggedDialogSink : public DialogSink
{
public:
    void show (MessageBoxRequest request) override
    {
        juce::Logger::writeToLog ("Message box: " + request.title + ": " + request.text);
    }
};

std::atomic<DialogSink*> installedSink { nullptr };
} // namespace

DialogSink& DialogSink::get()
{
    if (auto* sink = installedSink.load())
        return *sink;
    static LoggedDialogSink logged;
    return logged;
}

void DialogSink::install (DialogSink* sink)
{
    installedSink = sink;
}

void DialogSink::showMessage (MessageBoxIconType icon, const juce::String& title, const juce::String& text)
{
    MessageBoxRequest request;
    request.icon = icon;
    request.title = title;
    request.text = text;
    get().show (std::move (request));
}
