#include "core/DialogSink.h"

#include "app/AlertWindowDialogSink.h"

namespace
{
std::atomic<DialogSink*> installedSink { nullptr };
}

DialogSink& DialogSink::get()
{
    if (auto* sink = installedSink.load())
        return *sink;
    static AlertWindowDialogSink alertWindows;
    return alertWindows;
}

void DialogSink::install (DialogSink* sink)
{
    installedSink = sink;
}

void DialogSink::showMessage (juce::MessageBoxIconType icon, const juce::String& title, const juce::String& text)
{
    MessageBoxRequest request;
    request.icon = icon;
    request.title = title;
    request.text = text;
    get().show (std::move (request));
}
