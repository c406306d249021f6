#pragma once

#include <memory>

#include "settings/PatchSettingsController.h"
#include "support/SettingRowFixture.h"

/** Rows built from table definitions on the application's core, with the recording global
    controller; connectAs puts a simulated instrument on the wire for the rows' direct writes.

        auto& general = useModel (modelJson ({}));
        general.values = { 5 };
        auto row = definitionRow (R"({"type":"csvcheckbox","title":"Hold","index":0})");
*/
class DefinitionRowFixture : public SettingRowFixture
{
protected:
    /** A row of this definition, sending into `sent`. */
    std::unique_ptr<SettingRow> definitionRow (const juce::String& json, ROW_PAGE_TYPE page = ROW_PAGE_GLOBAL,
                                               double width = 800, double height = 400)
    {
        return std::make_unique<SettingRow> (parse (json), width, height, sent.callback(), page);
    }

    /** The current device's patch-settings controller, made from its General function. */
    PatchSettingsController& addPatchController()
    {
        core->patchSettingsController = std::make_unique<PatchSettingsController> (
            *core->findFunction (core->currentDeviceName, "General"));
        return *core->patchSettingsController;
    }

    /** The model connected through a simulated instrument, then the recording controller
        installed; the instrument's log starts empty. */
    RecordingGeneralController& connectAs (const char* deviceName, const char* m2)
    {
        writeModel ("test", modelJson ({}, deviceName, m2));
        load();
        instrument = std::make_unique<SimulatedInstrument> (rig.ports, core->getDeviceByName (deviceName));
        EXPECT_TRUE (connect());
        auto recording = std::make_unique<RecordingGeneralController> (*core->findFunction (deviceName, "General"));
        general = recording.get();
        core->generalController = std::move (recording);
        instrument->received.clear();
        return *general;
    }

    /** The KEM 27 parameter write the instrument expects for this id and value. */
    juce::MidiMessage kem27Write (int parameterId, int value) const
    {
        return instrument->frame (0x50, { 0x0A, 0x00, (juce::uint8) (parameterId & 0x7F), (juce::uint8) (parameterId >> 7),
                                          (juce::uint8) (value & 0x7F), (juce::uint8) ((value >> 7) & 0x7F),
                                          (juce::uint8) ((value >> 14) & 0x7F), 0x00 });
    }

    /** The bytes of every message the instrument received, in order. */
    std::vector<juce::Array<juce::uint8>> receivedBytes() const
    {
        std::vector<juce::Array<juce::uint8>> all;
        for (const auto& m : instrument->received)
            all.emplace_back (m.getRawData(), m.getRawDataSize());
        return all;
    }

    static juce::Array<juce::uint8> bytesOf (const juce::MidiMessage& m) { return { m.getRawData(), m.getRawDataSize() }; }

    /** An object entry {"value": v}. */
    static juce::var objectEntry (int v)
    {
        auto* o = new juce::DynamicObject();
        o->setProperty ("value", v);
        return o;
    }

    std::unique_ptr<SimulatedInstrument> instrument;
};
