#pragma once

#include <cstdlib>

#include "core/CoreController.h"
#include "sequencer/SequencerController.h"
#include "support/ManualScheduler.h"
#include "support/RecordingDialogSink.h"
#include "support/RecordingFileChooserSink.h"

/** What the sequencer fuzz targets share: the framework on this thread (so it is the message
    thread), a core with no device and no ports (nothing is sent), a manual clock, dialogs and
    file choosers that only record, and a scratch folder. */
struct SequencerFuzzHarness
{
    SequencerFuzzHarness()
    {
        // Nothing may touch the user's own settings.
        ::setenv ("XDG_CONFIG_HOME", folder.getFullPathName().toRawUTF8(), 1);
        ::setenv ("XDG_DATA_HOME", folder.getFullPathName().toRawUTF8(), 1);
        CoreController::getInstance();
    }

    ~SequencerFuzzHarness()
    {
        CoreController::deleteInstance();
        folder.deleteRecursively();
    }

    /** Presses the first button of every box, so a question about another model's file is agreed to. */
    void answerDialogs()
    {
        for (int i = 0; i < 8 && ! dialogs.requests.empty(); ++i)
            dialogs.answer (0);
        dialogs.requests.clear();
    }

    static SequencerFuzzHarness& get()
    {
        static SequencerFuzzHarness harness;
        return harness;
    }

    juce::ScopedJuceInitialiser_GUI framework;
    juce::TemporaryFile scratch;
    juce::File folder { scratch.getFile() };
    bool folderMade = folder.createDirectory().wasOk();
    ManualScheduler clock;
    RecordingDialogSink dialogs;
    RecordingFileChooserSink files;
};
