/*
 * Builds a one-model registry, connects the core to a simulated instrument and attaches that
 * instrument's dump files and global settings. A test calls connectTo before anything else,
 * because synth, files and globals are null until then. It then edits or reads through general(),
 * moves the manual clock, and looks at what synth received. The static helpers build the model
 * text and byte blocks and pick dump-file frames out of that traffic.
 */
#pragma once

#include <cstring>

#include "settings/GeneralController.h"
#include "support/SimulatedCoreFixture.h"
#include "support/SimulatedDumpFile.h"
#include "support/SimulatedGlobalSettings.h"

/** A connected model with a simulated instrument that knows its global settings and its
    dump files, on the manual clock.

        auto& instrument = connectTo (connectedModel ("YF-35", 5, "41"), "YF-35");
        globals->settings = block;
        general().readGlobalParameters();
*/
class GlobalSettingsExchangeFixture : public SimulatedCoreFixture
{
protected:
    using Bytes = juce::Array<juce::uint8>;

    /* m2 is pasted in as the text of the third model id byte, and generalFunction must be a
       complete JSON object. The optional Update function brings its own leading comma. */
    static juce::String connectedModel (const char* name, int protocol, const char* m2,
                                        const juce::String& generalFunction = R"({"name":"General","type":0})",
                                        bool withUpdate = false)
    {
        return juce::String (R"({"devices":[{"devicename":")") + name + R"(","protocol":)" + juce::String (protocol)
               + R"(,"modelid":["00","01",")" + m2 + R"("],"cloudmodel":"m"}],"functions":[)" + generalFunction
               + (withUpdate ? R"(,{"name":"Update"})" : "") + "]}";
    }

    static constexpr const char* globalsTable = "cName,title,description,uigroup,uisubgroup,valueType,def,ds,min,max\n"
                                                "a,A,,Main,,int,1,,0,255\n"
                                                "b,B,,Main,,int,2,,0,255\n"
                                                "c,C,,Main,,int,3,,0,255\n";

    static Bytes bytesOf (const juce::MidiMessage& message) { return Bytes (message.getRawData(), message.getRawDataSize()); }

    static Bytes concat (std::initializer_list<Bytes> parts)
    {
        Bytes all;
        for (auto& part : parts)
            all.addArray (part);
        return all;
    }

    /* The length comes from strlen, so the closing zero is left out and the text must not contain
       one. */
    static Bytes ascii (const char* text) { return Bytes (reinterpret_cast<const juce::uint8*> (text), (int) std::strlen (text)); }

    static juce::var entry (std::initializer_list<std::pair<const char*, juce::var>> properties)
    {
        auto* o = new juce::DynamicObject();
        for (auto& [name, value] : properties)
            o->setProperty (name, value);
        return o;
    }

    /** The dump-file frames the application sent, by frame type (01 write header, 03 read request). */
    static std::vector<Bytes> dumpFrames (const std::vector<juce::MidiMessage>& received, int type)
    {
        std::vector<Bytes> frames;
        for (auto& m : received)
        {
            const auto b = bytesOf (m);
            /* The length is checked before bytes 7 to 10 are compared, so short messages are
               passed over. */
            if (b.size() > 11 && b[7] == 0x7F && b[8] == 0x74 && b[9] == 0x07 && b[10] == type)
                frames.push_back (b);
        }
        return frames;
    }

    /** Loads a one-model registry and connects its simulated instrument, quiet afterwards. */
    SimulatedInstrument& connectTo (const juce::String& json, const juce::String& name, std::array<int, 3> firmware = { 1, 0, 0 },
                                    bool dumpFileTail = true)
    {
        synth.reset();
        /* The model must be written and loaded before the instrument is built, since
           getDeviceByName looks the device up in it. */
        writeModel ("m", json);
        load();
        synth = std::make_unique<SimulatedInstrument> (rig.ports, core->getDeviceByName (name));
        synth->setFirmwareVersion (firmware[0], firmware[1], firmware[2]);
        const auto& id = synth->getDevice().modelid;
        files = std::make_unique<SimulatedDumpFile> (std::array<juce::uint8, 3> { (juce::uint8) id[0], (juce::uint8) id[1], (juce::uint8) id[2] },
                                                     dumpFileTail);
        files->attachTo (*synth);
        globals = std::make_unique<SimulatedGlobalSettings> (*synth, files.get());
        /* A failure is recorded but does not stop the function, because the fatal ASSERT macros
           need a void return type and this function returns a reference. */
        EXPECT_TRUE (connect());
        /* The clock runs on so that the traffic of connecting arrives and is cleared; tests then
           count their own messages alone. */
        rig.advance (100);
        synth->received.clear();
        return *synth;
    }

    GeneralController& general() { return *core->generalController; }

    /** Lets an edit's coalesced write and its dump-file transfer run. */
    void writeEdits()
    {
        /* The save is delayed by saveCoalesceMs, so the clock has to pass that delay first; the
           further 500 ms are for the transfer. */
        general().saveCsvValue();
        rig.advance (GeneralController::saveCoalesceMs + 500);
    }

    int requestsWithPacket (int packet) const { return synth->countReceived (packet); }

    void TearDown() override
    {
        /* The base class shuts down while the simulated parts still exist. They then go in reverse
           order of creation, because globals was built from the other two and files is attached to
           synth. */
        SimulatedCoreFixture::TearDown();
        globals.reset();
        files.reset();
        synth.reset();
    }

    /* The declaration order matters as well: members are destroyed in reverse, which again removes
       globals first and synth last. */
    std::unique_ptr<SimulatedInstrument> synth;
    std::unique_ptr<SimulatedDumpFile> files;
    std::unique_ptr<SimulatedGlobalSettings> globals;
};
