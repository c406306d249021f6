#pragma once

#include "sequencer/SequencerController.h"
#include "support/RecordingFileChooserSink.h"
#include "support/SimulatedCoreFixture.h"
#include "support/SimulatedSequencer.h"

/** A connected model with a sequencer of one type, on a simulated instrument that answers its
    pattern requests and writes (types with a bank layout).

        auto& sequencer = connectType (7);
        simulated->fillMemory (1);
*/
class SequencerFixture : public SimulatedCoreFixture
{
protected:
    using Bytes = juce::Array<juce::uint8>;

    /** The registry name of the model of a sequencer type. */
    static juce::String modelName (int type) { return "SEQ " + juce::String (type); }

    SequencerController& connectType (int type)
    {
        const auto id = juce::String::toHexString (0x60 + type).paddedLeft ('0', 2).toUpperCase();
        writeModel ("seq" + juce::String (type),
                    R"({"devices":[{"devicename":")" + modelName (type) + R"(","protocol":3,"modelid":["00","01",")" + id
                        + R"("]}],"functions":[{"name":"Sequencer","type":)" + juce::String (type) + "}]}");
        load();
        simulated.reset();
        instrument = std::make_unique<SimulatedInstrument> (rig.ports, core->getDeviceByName (modelName (type)));
        if (PatternBankLayout::forType (type) != nullptr)
            simulated = std::make_unique<SimulatedSequencer> (*instrument, type);
        EXPECT_TRUE (connect());
        instrument->received.clear();
        return *core->sequencerController;
    }

    /** The payloads (after the command byte) of the messages of this command the instrument received. */
    std::vector<Bytes> sent (int command) const
    {
        std::vector<Bytes> payloads;
        for (auto& m : instrument->received)
            if (instrument->packetOf (m) == command)
                payloads.push_back (Bytes (m.getRawData() + 9, m.getRawDataSize() - 10));
        return payloads;
    }

    /** A reply of the instrument with this command and payload, through the ports and the dispatch. */
    void reply (const Bytes& payload, int command = 0x78)
    {
        instrument->send (instrument->frame (command, payload));
        rig.settle();
    }

    std::vector<juce::String> texts() const
    {
        std::vector<juce::String> all;
        for (auto& r : dialogs.requests)
            all.push_back (r.text);
        return all;
    }

    void TearDown() override
    {
        SimulatedCoreFixture::TearDown();
        instrument.reset();
        simulated.reset();
    }

    RecordingFileChooserSink files;
    std::unique_ptr<SimulatedInstrument> instrument;
    std::unique_ptr<SimulatedSequencer> simulated;
};
