#pragma once

#include "settings/PatchSettingsController.h"
#include "support/SettingRowFixture.h"

/** Definition rows on a model with global and patch settings, offline or connected to its
    simulated instrument (the recording global-settings controller installed either way).

        auto& instrument = connectModel ("Kem 27", "3E");
        general->values.add (entry (5, 17));
        auto row = definitionRow (R"({"type":"csvCombo","title":"Mode","index":0,"parameterId":17})");
*/
class CsvRowFixture : public SettingRowFixture
{
protected:
    using Bytes = juce::Array<juce::uint8>;

    static juce::String csvModel (const juce::String& deviceName, const juce::String& m2)
    {
        return R"({"devices":[{"devicename":")" + deviceName + R"(","protocol":3,"modelid":["00","01",")" + m2
               + R"("],"cloudmodel":"test"}],"functions":[{"name":"General","type":0},{"name":"PatchSettings","type":0}]})";
    }

    /** The model loaded and current, without ports. */
    RecordingGeneralController& offlineModel (const juce::String& deviceName = "Test Synth", const juce::String& m2 = "40")
    {
        return useModel (csvModel (deviceName, m2), deviceName);
    }

    /** The model connected to its simulated instrument; what connecting sent is forgotten. */
    SimulatedInstrument& connectModel (const juce::String& deviceName, const juce::String& m2)
    {
        writeModel ("test", csvModel (deviceName, m2));
        load();
        instrument = std::make_unique<SimulatedInstrument> (rig.ports, core->getDeviceByName (deviceName));
        EXPECT_TRUE (connect());
        auto recording = std::make_unique<RecordingGeneralController> (*core->findFunction (deviceName, "General"));
        general = recording.get();
        core->generalController = std::move (recording);
        instrument->received.clear();
        return *instrument;
    }

    /** A patch-settings controller with these parameters, installed in the core. */
    PatchSettingsController& installPatchController (juce::Array<juce::var> parameters)
    {
        core->patchSettingsController = std::make_unique<PatchSettingsController> (
            *core->findFunction (core->currentDeviceName, "PatchSettings"));
        core->patchSettingsController->parameters = std::move (parameters);
        return *core->patchSettingsController;
    }

    std::unique_ptr<SettingRow> definitionRow (const juce::String& json, ROW_PAGE_TYPE page = ROW_PAGE_GLOBAL)
    {
        return std::make_unique<SettingRow> (parse (json), 800.0, 400.0, sent.callback(), page);
    }

    /** An object value entry, with a "parameterId" when id is not negative. */
    static juce::var entry (int value, int id = -1)
    {
        auto* object = new juce::DynamicObject();
        object->setProperty ("value", value);
        if (id >= 0)
            object->setProperty ("parameterId", id);
        return object;
    }

    /** The payloads (after the packet byte, without F7) of what the instrument received with this packet. */
    std::vector<Bytes> receivedPayloads (int packetNumber) const
    {
        std::vector<Bytes> payloads;
        for (const auto& message : instrument->received)
            if (instrument->packetOf (message) == packetNumber)
            {
                const auto* raw = message.getRawData();
                payloads.emplace_back (raw + 9, message.getRawDataSize() - 10);
            }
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

    std::unique_ptr<SimulatedInstrument> instrument;
};
