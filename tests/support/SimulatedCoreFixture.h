#pragma once

#include <gtest/gtest.h>

#include "core/CoreController.h"
#include "support/RecordingDialogSink.h"
#include "support/SimulatedInstrument.h"
#include "support/SimulatedMidiRig.h"
#include "support/TempFolder.h"

/** The application's core on virtual MIDI ports and the manual clock, for tests against
    simulated instruments. Controllers reach the core through getInstance(), so the core
    under test is the singleton; it is deleted when the test ends.

        writeModel ("kem27", kem27Json);
        load();
        SimulatedInstrument synth (rig.ports, core->getDeviceByName ("Kem 27"));
        ASSERT_TRUE (connect());
*/
class SimulatedCoreFixture : public ::testing::Test
{
protected:
    void TearDown() override
    {
        // The core goes first, while the ports and the clock it used are still installed.
        CoreController::deleteInstance();
        core = nullptr;
        rig.settle();
    }

    /** Writes <folder>/config.json below the test's registry folder. */
    void writeModel (const juce::String& folder, const juce::String& json)
    {
        temp.write ("Devices/" + folder + "/config.json", json);
    }

    /** Loads the registry written so far into a fresh singleton. */
    CoreController& load() { return loadFrom (temp.file ("Devices")); }

    /** Loads the registry that the application ships into a fresh singleton. */
    CoreController& loadShipped() { return loadFrom (juce::File (VOXMARANTH_BUILD_DIR).getChildFile ("Devices")); }

    /** Connects the recognised output at this position, as the welcome page does, and lets
        the conversation that connecting starts run until it is quiet. */
    bool connect (int index = 0)
    {
        const bool connected = core->setCurrentConnectedDeviceNameByIndex (index);
        rig.settle();
        return connected;
    }

    TempFolder temp;
    RecordingDialogSink dialogs;
    SimulatedMidiRig rig;
    CoreController* core = nullptr;

private:
    CoreController& loadFrom (const juce::File& devices)
    {
        CoreController::deleteInstance();
        core = CoreController::getInstance();
        core->initialize (devices, temp.file ("settings"));
        return *core;
    }
};
