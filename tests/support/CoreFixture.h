#pragma once

#include <gtest/gtest.h>

#include "core/CoreController.h"
#include "support/RecordingDialogSink.h"
#include "support/TempFolder.h"

/** A core of its own (not the singleton) loaded from registry files the test writes. */
class CoreFixture : public ::testing::Test
{
protected:
    /** Writes <folder>/config.json below the test's registry folder. */
    void writeModel (const juce::String& folder, const juce::String& json)
    {
        temp.write ("Devices/" + folder + "/config.json", json);
    }

    /** Loads the registry written so far into a fresh core. */
    CoreController& load()
    {
        core = std::make_unique<CoreController>();
        core->initialize (temp.file ("Devices"), settingsFolder());
        return *core;
    }

    juce::File settingsFolder() const { return temp.file ("settings"); }

    TempFolder temp;
    RecordingDialogSink dialogs;
    std::unique_ptr<CoreController> core;
};
