#pragma once

#include <memory>
#include <vector>

#include "settings/GeneralController.h"
#include "support/SettingRowFixture.h"

/** Setting rows driven as a user drives them, recorded at the send callback or, on a connected
    simulated instrument, on the wire.

        auto synth = connectTo (modelJson ({ R"({"type":"glide","name":"Glide","pkt":9})" }));
        auto row = wireRow ("Glide");
        choose (*row, "glide", 1);
        EXPECT_EQ (wireBytes (synth->received.at (0)), wireBytes (synth->frame (9, { 4, 1 })));
*/
class RowFamilyFixture : public SettingRowFixture
{
protected:
    using Bytes = juce::Array<juce::uint8>;

    /** Selects in the row's list with this identifier as a user choice does. */
    void choose (SettingRow& row, const juce::String& identifier, int index)
    {
        auto* box = row.findChildAs<juce::ComboBox> (identifier);
        ASSERT_NE (box, nullptr) << identifier;
        box->setSelectedItemIndex (index, juce::sendNotificationSync);
        pump();
    }

    /** Clicks through the framework's own click path. */
    void click (juce::Button& button)
    {
        button.triggerClick();
        pump();
    }

    /** Loads the model "Test Synth", plugs it in as a simulated instrument and connects it;
        what connecting exchanged is forgotten. */
    std::unique_ptr<SimulatedInstrument> connectTo (const juce::String& json)
    {
        writeModel ("test", json);
        load();
        auto synth = std::make_unique<SimulatedInstrument> (rig.ports, core->getDeviceByName ("Test Synth"));
        EXPECT_TRUE (connect());
        synth->received.clear();
        return synth;
    }

    /** A registry row of the connected model whose changes go out as the global page sends them. */
    std::unique_ptr<SettingRow> wireRow (const juce::String& name)
    {
        auto row = registryRow (name);
        row->sendValue = [] (int p, int s, Bytes d, juce::String t) { GeneralController::setOneParameter (p, s, d, t); };
        return row;
    }

    static std::vector<juce::uint8> wireBytes (const juce::MidiMessage& message)
    {
        return { message.getRawData(), message.getRawData() + message.getRawDataSize() };
    }

    /** The calls recorded since the last look, then forgotten. */
    std::vector<Sent> takeSent()
    {
        auto calls = std::move (sent.calls);
        sent.calls.clear();
        return calls;
    }
};
