#pragma once

#include <memory>
#include <vector>

#include "core/CoreController.h"
#include "platform/MidiVirtualPortSystem.h"
#include "support/ManualScheduler.h"
#include "support/SimulatedInstrument.h"

/** One model's registry in a temporary folder and its simulated instrument on virtual ports,
    the core on the manual clock; connect() joins them. The instrument's plug-ins go after the
    core, so that nothing they hold is used while it closes. */
class BenchInstrumentRig
{
public:
    BenchInstrumentRig (const juce::String& folderName, const juce::String& deviceName, const juce::String& configJson);
    ~BenchInstrumentRig();

    template <typename PlugIn, typename... Arguments>
    PlugIn& addPlugIn (Arguments&&... arguments)
    {
        auto plugIn = std::make_shared<PlugIn> (*instrument, std::forward<Arguments> (arguments)...);
        plugIns.push_back (plugIn);
        return *plugIn;
    }

    /** Connects the core to the model's device and lets the conversation settle. */
    void connect();
    /** Runs deliveries and the message thread's jobs until both are quiet. */
    void settle();

    ManualScheduler clock;
    MidiVirtualPortSystem ports;
    juce::File folder;
    CoreController* core = nullptr;

private:
    std::unique_ptr<SimulatedInstrument> instrument;
    std::vector<std::shared_ptr<void>> plugIns;
};
