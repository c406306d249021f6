/*
 * Builds one model's registry in a temporary folder, starts the core on it over virtual ports, and
 * takes it all down again. The order matters both ways: the instrument needs the installed ports
 * and a device the core has already loaded. settle() is how callers let the resulting traffic
 * finish.
 */
#include "BenchInstrumentRig.h"

namespace juce
{
// The framework's own step of its message loop (Linux and Windows); true when it ran something.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

BenchInstrumentRig::BenchInstrumentRig (const juce::String& folderName, const juce::String& deviceName,
                                        const juce::String& configJson)
    : folder (juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile (folderName, "", false))
{
    MidiPortSystem::install (&ports);
    const auto config = folder.getChildFile ("Devices").getChildFile (folderName).getChildFile ("config.json");
    config.create();
    config.replaceWithText (configJson);
    core = CoreController::getInstance();
    core->initialize (folder.getChildFile ("Devices"), folder.getChildFile ("settings"));
    instrument = std::make_unique<SimulatedInstrument> (ports, core->getDeviceByName (deviceName));
}

BenchInstrumentRig::~BenchInstrumentRig()
{
    CoreController::deleteInstance();
    // Runs what the core's closing left queued while the plug-ins, instrument and ports still
    // exist.
    settle();
    plugIns.clear();
    instrument.reset();
    MidiPortSystem::install (nullptr);
    folder.deleteRecursively();
}

void BenchInstrumentRig::connect()
{
    core->setCurrentConnectedDeviceNameByIndex (0);
    settle();
}

void BenchInstrumentRig::settle()
{
    // A job may cause new deliveries and a delivery may post new jobs, so the loop ends only after
    // a pass that ran no job.
    for (bool ran = true; ran;)
    {
        ports.waitUntilDelivered();
        ran = false;
        while (juce::dispatchNextMessageOnSystemQueue (true))
            ran = true;
    }
}
