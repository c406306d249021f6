#pragma once

#include <memory>

#include "support/SettingRowFixture.h"

/** Setting rows of a model connected to a simulated instrument, with the core's own controllers:
    what a row sends through GeneralController::setOneParameter or CoreController::sendMidiMessageNow
    reaches `instrument`.

        auto& synth = connectModel (modelJson ({ R"({"type":"midithrough","name":"Thru","pkt":34})" }));
        auto row = wiredRow ("Thru");
        ...
        EXPECT_EQ (bytesOf (synth.received[0]), bytesOf (synth.frame (34, { 1, 0, 0 })));
*/
class ConnectedRowFixture : public SettingRowFixture
{
protected:
    SimulatedInstrument& connectModel (const juce::String& json)
    {
        writeModel ("test", json);
        load();
        instrument = std::make_unique<SimulatedInstrument> (rig.ports, core->getDeviceByName ("Test Synth"));
        EXPECT_TRUE (connect());
        instrument->received.clear();
        return *instrument;
    }

    /** A registry row whose changes go to the instrument as the global settings page sends them. */
    std::unique_ptr<SettingRow> wiredRow (const juce::String& name)
    {
        auto row = registryRow (name);
        row->sendValue = GeneralController::setOneParameter;
        return row;
    }

    static juce::Array<juce::uint8> bytesOf (const juce::MidiMessage& message)
    {
        return { message.getRawData(), message.getRawDataSize() };
    }

    std::unique_ptr<SimulatedInstrument> instrument;
};
