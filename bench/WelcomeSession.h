#pragma once

#include <memory>

#include "app/WelcomeWindow.h"
#include "core/DialogSink.h"
#include "widgets/MyLookAndFeel.h"

/** The welcome window over the shipped registry, as the application opens it, for the benchmarks
    of the windows at work; `window` stays null without a display (run them under xvfb-run). */
struct WelcomeSession
{
    WelcomeSession();
    ~WelcomeSession();

    /** Opens the demo of this model, or of the first one without a name. */
    bool openDemo (const juce::String& name = {});

    /** Runs the message loop as the application does, for this long. */
    static void runMessageLoop (double ms);
    /** Runs the message loop for this long and returns its longest step in ms: one pass over
        the events that were ready. */
    static double longestStepOver (double ms);

    struct SilentDialogs : DialogSink
    {
        void show (MessageBoxRequest) override {}
    };

    MyLookAndFeel lookAndFeel;
    SilentDialogs dialogs;
    juce::File settings;
    std::unique_ptr<VoxmaranthApplication::WelcomeWindow> window;
};
