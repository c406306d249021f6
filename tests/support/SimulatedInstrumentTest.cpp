/*
 * Talks to a simulated instrument from the far side of its virtual port and compares the frames
 * that come back as hex text. Each test builds a rig, an instrument on the rig's ports and an
 * ApplicationEnd on the instrument's port, in that order, since the later ones use the earlier.
 * Requests go out through app.output and the port's callback collects replies in app.got, which is
 * compared once waitUntilDelivered or advance has let the deliveries finish.
 */
#include <gtest/gtest.h>

#include <mutex>

#include "support/SimulatedInstrument.h"
#include "support/SimulatedMidiRig.h"

namespace
{
using Fault = SimulatedInstrument::Fault;
using Bytes = SimulatedInstrument::Bytes;

/** The application's end of the instrument's port. */
struct ApplicationEnd : juce::MidiInputCallback
{
    ApplicationEnd (MidiVirtualPortSystem& ports, const juce::String& identifier)
        : input (ports.openInput (identifier, *this)), output (ports.openOutput (identifier))
    {
        input->start();
    }

    void handleIncomingMidiMessage (juce::MidiInput*, const juce::MidiMessage& message) override
    {
        // Runs on the ports' delivery thread, not on the test's, hence the lock.
        const std::lock_guard<std::mutex> sl (lock);
        got.push_back (juce::String::toHexString (message.getRawData(), message.getRawDataSize()).toUpperCase());
    }

    // lock and got are declared before the ports so that they are destroyed after them; a callback
    // arriving while a port closes still finds both.
    std::mutex lock;
    std::vector<juce::String> got;
    std::unique_ptr<MidiPortSystem::Input> input;
    std::unique_ptr<MidiPortSystem::Output> output;
};

Zandorvik::Device kem27()
{
    Zandorvik::Device device;
    device.devicename = "Kem 27";
    device.protocol = 3;
    // With protocol 3 the device byte 7F follows these three, so the packet byte of a frame is at
    // index 8.
    device.modelid = { 0x00, 0x01, 0x3E };
    return device;
}
} // namespace

TEST (SimulatedInstrument, AnswersQueriesAndKeepsItsBlocks)
{
    SimulatedMidiRig rig;
    SimulatedInstrument synth (rig.ports, kem27());
    ApplicationEnd app (rig.ports, synth.getPortIdentifier());
    synth.setFirmwareVersion (1, 2, 3, 5);
    synth.mode = 0x21;

    app.output->sendMessageNow (synth.frame (0x02));
    app.output->sendMessageNow (synth.frame (0x08, { 0x00 }));
    // The write must precede the read of the same address, which is expected to return its 11 22.
    app.output->sendMessageNow (synth.frame (0x78, { 0x7E, 0x03, 0x11, 0x22 }));
    app.output->sendMessageNow (synth.frame (0x77, { 0x7E, 0x03 }));
    app.output->sendMessageNow (synth.frame (0x77, { 0x10, 0x00 })); // an empty address: no answer
    rig.ports.waitUntilDelivered();

    EXPECT_EQ (app.got, (std::vector<juce::String> {
                            "F0 00 3B 6E 00 01 3E 7F 03 21 F7",
                            "F0 00 3B 6E 00 01 3E 7F 09 05 01 02 03 F7",
                            "F0 00 3B 6E 00 01 3E 7F 01 00 00 F7",
                            "F0 00 3B 6E 00 01 3E 7F 78 7E 03 11 22 F7" }));
    EXPECT_EQ (synth.getBlock ({ 0x7E, 0x03 }), Bytes ({ 0x11, 0x22 }));
    // Counts requests, not replies: the unanswered read is included.
    EXPECT_EQ (synth.countReceived (0x77), 2);
}

TEST (SimulatedInstrument, FaultsHitTheRepliesTheyAreMeantFor)
{
    const juce::String reply = "F0 00 3B 6E 00 01 3E 7F 09 00 01 00 00 F7";
    // Two version queries are sent per case, so without a fault the reply comes twice. A single
    // hit changes the first reply, or the second when one is let pass. The reply has 14 bytes, so
    // the filter for more than 20 never matches and that drop hits nothing.
    const struct
    {
        SimulatedInstrument::FaultPlan plan;
        std::vector<juce::String> expected;
    } cases[] = {
        { { Fault::drop }, { reply } },
        { { Fault::garble }, { "F0 00 3B 6E 00 01 3E 7F 09 00 01 00 01 F7", reply } },
        { { Fault::duplicate }, { reply, reply, reply } },
        { { Fault::nak }, { "F0 7E 00 7E 00 F7", reply } },
        { { Fault::nak, 1, 1 }, { reply, "F0 7E 00 7E 00 F7" } },
        { { Fault::drop, 1, 0, 0, [] (const juce::MidiMessage& m) { return m.getRawDataSize() > 20; } }, { reply, reply } },
        { { Fault::delay, 1, 0, 100 }, { reply, reply } }, // the delayed one comes after the second
        { { Fault::unplug }, {} },
    };

    for (auto& c : cases)
    {
        // Built anew per case, because an unplugged port or an unspent fault would carry over into
        // the next one.
        SimulatedMidiRig rig;
        SimulatedInstrument synth (rig.ports, kem27());
        ApplicationEnd app (rig.ports, synth.getPortIdentifier());
        synth.inject (c.plan);

        app.output->sendMessageNow (synth.frame (0x08, { 0x00 }));
        app.output->sendMessageNow (synth.frame (0x08, { 0x00 }));
        // Just reaches the 100 ms of the delay case; the plan's default of 500 ms would leave that
        // reply unsent.
        rig.advance (100);
        EXPECT_EQ (app.got, c.expected) << (int) c.plan.fault;
    }
}

TEST (SimulatedInstrument, HandlersAreAskedFirstAndItsOwnSendsPassTheFaults)
{
    SimulatedMidiRig rig;
    SimulatedInstrument synth (rig.ports, kem27());
    ApplicationEnd app (rig.ports, synth.getPortIdentifier());
    synth.addHandler ([&] (const juce::MidiMessage& m, std::vector<juce::MidiMessage>& replies)
    {
        if (synth.packetOf (m) != 0x08)
            return false;
        replies.push_back (synth.frame (0x09, { 0x00, 0x09, 0x09, 0x09 }));
        return true;
    });
    // Ten drops are more than the replies made here, so the handler's reply is lost while the
    // frame given to send arrives.
    synth.inject (Fault::drop, 10);

    app.output->sendMessageNow (synth.frame (0x08, { 0x00 }));
    synth.send (synth.frame (0x03, { 0x00 }));
    rig.ports.waitUntilDelivered();
    EXPECT_EQ (app.got, std::vector<juce::String> { "F0 00 3B 6E 00 01 3E 7F 03 00 F7" });
}
