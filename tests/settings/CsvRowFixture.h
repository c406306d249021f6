#pragma once

#include "support/DefinitionRowFixture.h"

/** Definition rows of the list, recall and text families: the shared definition-row fixture
    with entries that carry a KEM 27 parameter id and a reading of what reached the instrument.

        connectModel ("Kem 27", "3E");
        general->values = { entry (5, 17) };
        auto row = definitionRow (R"({"type":"csvCombo","title":"Mode","index":0,"parameterId":17})");
*/
class CsvRowFixture : public DefinitionRowFixture
{
protected:
    using Bytes = juce::Array<juce::uint8>;

    /** The model loaded and current, without ports. */
    RecordingGeneralController& offlineModel (const char* deviceName = "Test Synth", const char* m2 = "40")
    {
        return useModel (modelJson ({}, deviceName, m2), deviceName);
    }

    /** The model connected to its simulated instrument. */
    SimulatedInstrument& connectModel (const char* deviceName, const char* m2)
    {
        connectAs (deviceName, m2);
        return *instrument;
    }

    PatchSettingsController& installPatchController (juce::Array<juce::var> parameters)
    {
        auto& patch = addPatchController();
        patch.parameters = std::move (parameters);
        return patch;
    }

    /** An object value entry, with a "parameterId" when id is not negative. */
    static juce::var entry (int value, int id = -1)
    {
        auto object = objectEntry (value);
        if (id >= 0)
            object.getDynamicObject()->setProperty ("parameterId", id);
        return object;
    }

    /** The payloads (after the packet byte, without F7) of what the instrument received with this packet. */
    std::vector<Bytes> receivedPayloads (int packetNumber) const
    {
        std::vector<Bytes> payloads;
        for (const auto& message : instrument->received)
            if (instrument->packetOf (message) == packetNumber)
                payloads.emplace_back (message.getRawData() + 9, message.getRawDataSize() - 10);
        return payloads;
    }

    /** The KEM 27 parameter writes the instrument received, as (parameter id, value). */
    std::vector<std::pair<int, int>> kem27Writes() const
    {
        std::vector<std::pair<int, int>> writes;
        for (const auto& p : receivedPayloads (0x50))
            if (p.size() == 8 && p[0] == 0x0A)
                writes.emplace_back (p[2] | (p[3] << 7), p[4] | (p[5] << 7) | (p[6] << 14));
        return writes;
    }
};
