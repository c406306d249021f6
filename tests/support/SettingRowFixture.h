#pragma once

#include <juce_events/juce_events.h>

#include "devices/ToolIdentifiers.h"
#include "settings/SettingRow.h"
#include "support/RecordingGeneralController.h"
#include "support/SimulatedCoreFixture.h"

/** Setting rows on the application's core: a model written as config.json, the recording
    global-settings controller installed as the core's own, and a recording send callback.

        auto& general = useModel (modelJson ({ R"({"type":"midimode","name":"Mode","pkt":5})" }));
        auto row = registryRow ("Mode");
        row->sendValue = sent.callback();
*/
class SettingRowFixture : public SimulatedCoreFixture
{
protected:
    /** One call of a row's send callback. */
    struct Sent
    {
        int packet, subPacket;
        juce::Array<juce::uint8> data;
        juce::String text;
    };

    struct SendRecorder
    {
        std::vector<Sent> calls;
        SettingRow::SendValue callback()
        {
            return [this] (int p, int s, juce::Array<juce::uint8> d, juce::String t) { calls.push_back ({ p, s, d, t }); };
        }
    };

    /** A registry of one model "Test Synth" whose General function holds these settings. */
    static juce::String modelJson (std::initializer_list<const char*> settings, const char* deviceName = "Test Synth",
                                   const char* m2 = "40")
    {
        juce::StringArray list;
        for (auto* s : settings)
            list.add (s);
        return juce::String (R"({"devices":[{"devicename":")") + deviceName + R"(","protocol":3,"modelid":["00","01",")"
               + m2 + R"("],"cloudmodel":"test"}],"functions":[{"name":"General","type":0,"settings":[)"
               + list.joinIntoString (",") + "]}]}";
    }

    /** Loads the model, makes it the current device and installs the recording controller. */
    RecordingGeneralController& useModel (const juce::String& json, const juce::String& deviceName = "Test Synth")
    {
        writeModel ("test", json);
        load();
        core->currentDeviceName = deviceName;
        auto recording = std::make_unique<RecordingGeneralController> (*core->findFunction (deviceName, "General"));
        general = recording.get();
        core->generalController = std::move (recording);
        return *general;
    }

    /** The General setting of the current device with this name. */
    Zandorvik::Setting& settingNamed (const juce::String& name)
    {
        auto* function = core->findFunction (core->currentDeviceName, "General");
        for (auto& s : function->settings)
            if (s.name == name)
                return s;
        ADD_FAILURE() << "no setting " << name;
        return function->settings.getReference (0);
    }

    /** The setting's node of "MasterData" (what the controller writes read-backs into). */
    juce::ValueTree nodeFor (const juce::String& name)
    {
        return GeneralController::getValueByIdFromMasterData (Zandorvik::Tool::makeValidIdentifier (name));
    }

    /** A registry row for the named setting, sending into `sent`. */
    std::unique_ptr<SettingRow> registryRow (const juce::String& name)
    {
        nodes.push_back (std::make_unique<juce::ValueTree> (nodeFor (name)));
        auto row = std::make_unique<SettingRow> (settingNamed (name), *nodes.back());
        row->sendValue = sent.callback();
        return row;
    }

    /** Runs what waits on the message thread (asynchronous notifications, the ports). */
    void pump() { rig.settle(); }

    /** Runs the message thread for this much real time, for the framework's own timers. */
    static void pumpFor (int milliseconds)
    {
        const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) milliseconds;
        while (juce::Time::getMillisecondCounter() < end)
        {
            SimulatedMidiRig::runPendingMessages();
            juce::Thread::sleep (2);
        }
        SimulatedMidiRig::runPendingMessages();
    }

    /** A definition object from JSON text. */
    static juce::var parse (const juce::String& json) { return juce::JSON::parse (json); }

    RecordingGeneralController* general = nullptr;
    SendRecorder sent;
    std::vector<std::unique_ptr<juce::ValueTree>> nodes;
};
