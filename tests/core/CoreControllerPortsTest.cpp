/*
 * Drives the core's timer callback by hand against simulated MIDI ports and checks which ports it
 * recognises, when it opens or drops its connection, and when it hands on gathered replies. The
 * fixture loads a registry with one device and attaches a change listener. Each tick zeroes the
 * listener's count, runs the callback and lets the rig settle, so the count read afterwards
 * belongs to that tick. The tests also set the core's own fields, such as gatherIncoming or
 * reconnectPending, to bring it into a given state.
 */
#include "support/SimulatedCoreFixture.h"

namespace
{
// The alias counts as a port name of the same device, which lets the tests add a second recognised
// port.
const char* kem27Json = R"({"devices":[{"devicename":"Kem 27","aliasname":["Kem 27 Update"],"protocol":3,
    "modelid":["00","01","3E"]}],"functions":[{"name":"General","type":0}]})";

struct ChangeCounter : juce::ChangeListener
{
    void changeListenerCallback (juce::ChangeBroadcaster*) override { ++count; }
    int count = 0;
};

juce::StringArray identifiers (const juce::Array<juce::MidiDeviceInfo>& ports)
{
    juce::StringArray result;
    for (auto& port : ports)
        result.add (port.identifier);
    return result;
}
} // namespace

class CorePortsTest : public SimulatedCoreFixture
{
protected:
    void SetUp() override
    {
        writeModel ("kem27", kem27Json);
        load();
        core->addChangeListener (&listener);
    }

    // The listener is a member of this class, so it is detached before the base fixture takes its
    // own state down.
    void TearDown() override
    {
        core->removeChangeListener (&listener);
        SimulatedCoreFixture::TearDown();
    }

    /** One tick of the core's timer, and the messages it caused. */
    void tick()
    {
        listener.count = 0;
        core->timerCallback();
        rig.settle();
    }

    // The device comes from the registry, so load() must have run. The instrument's port appears
    // with the object: the steps below count one port after this call.
    std::unique_ptr<SimulatedInstrument> plugIn()
    {
        return std::make_unique<SimulatedInstrument> (rig.ports, core->getDeviceByName ("Kem 27"));
    }

    ChangeCounter listener;
};

TEST_F (CorePortsTest, OnlyPortsOfRegistryNamesAreRecognised)
{
    rig.ports.addPort ({ "Kem 27", "20-0" });
    rig.ports.addPort ({ "Midi Through Port-0", "14-0" });
    rig.ports.addPort ({ "Kem 27 Update", "21-0" }, false, true); // an output only
    rig.ports.addPort ({ "kem 27", "22-0" });                     // names compare case-sensitively

    EXPECT_EQ (identifiers (core->getCurrentOutputDevice()), juce::StringArray ({ "20-0", "21-0" }));
    EXPECT_EQ (identifiers (core->getCurrentInputDevice()), juce::StringArray ({ "20-0" }));
}

TEST_F (CorePortsTest, ThePollTickFollowsThePorts)
{
    // Each step: what changes before the tick, then what the tick must have done. A tick that
    // raises the port-change event leaves telling the listeners to the event (told = -1).
    struct Step
    {
        const char* what;
        std::function<void()> before;
        int lastPortCount;
        int told;
        bool connected;
    };

    // Declared outside the steps because one lambda creates the instrument and the last one
    // unplugs it.
    std::unique_ptr<SimulatedInstrument> synth;
    const Step steps[] = {
        { "nothing plugged in, not connected", [] {}, 0, 1, false },
        { "an instrument appears", [&] { synth = plugIn(); }, 1, -1, false },
        { "the same ports, not connected", [] {}, 1, 1, false },
        { "connected", [&] { ASSERT_TRUE (core->setCurrentConnectedDeviceNameByIndex (0)); }, 1, 0, true },
        { "connected, a reconnection asked for", [&] { core->reconnectPending = true; }, 1, 1, true },
        { "an extra output only: counts differ", [&] {
              core->reconnectPending = false;
              rig.ports.addPort ({ "Kem 27 Update", "60-0" }, false, true);
          }, 1, 0, true },
        { "unplugged", [&] { rig.ports.removePort ("60-0"); synth->unplug(); }, 0, -1, false },
    };

    for (auto& step : steps)
    {
        step.before();
        // Messages caused by the step itself must arrive before tick() zeroes the count, or they
        // would be credited to the tick.
        rig.settle();
        tick();
        EXPECT_EQ (core->lastPortCount, step.lastPortCount) << step.what;
        if (step.told >= 0)
        {
            EXPECT_EQ (listener.count > 0, step.told == 1) << step.what;
        }
        EXPECT_EQ (core->midiInput != nullptr, step.connected) << step.what;
        EXPECT_EQ (core->midiOutput != nullptr, step.connected) << step.what;
    }
}

TEST_F (CorePortsTest, DemoModeNeitherPollsNorDelivers)
{
    auto synth = plugIn();
    ASSERT_TRUE (core->gotoDemoDeviceByName ("Kem 27"));
    // One reply is placed in the buffer by hand. It is still there after the tick, so neither half
    // of the callback ran.
    core->gatherBuffer.add (synth->frame (0x03, { 0x10 }));

    tick();
    EXPECT_EQ (core->lastPortCount, 0);
    EXPECT_EQ (listener.count, 0);
    EXPECT_EQ (core->gatherBuffer.getNumEvents(), 1);
}

TEST_F (CorePortsTest, GatheredRepliesAreDeliveredTogetherInOrderInsteadOfAPoll)
{
    auto synth = plugIn();
    ASSERT_TRUE (core->setCurrentConnectedDeviceNameByIndex (0));
    // Sets the baseline of one port. A poll in the delivery tick below would see two and change
    // lastPortCount.
    tick();
    ASSERT_EQ (core->lastPortCount, 1);

    core->gatherIncoming = true;
    // The last reply dispatched decides currentMode, so the order shows in the result: delivered
    // backwards, these three would end at 0x10 instead of 0x00.
    for (juce::uint8 mode : { 0x10, 0x20, 0x00 })
        synth->send (synth->frame (0x03, { mode }));
    synth->send (juce::MidiMessage::noteOn (1, 60, 0.5f));  // not SysEx: never gathered
    synth->send (juce::MidiMessage::midiClock());
    rig.settle();

    EXPECT_EQ (core->gatherBuffer.getNumEvents(), 3);
    EXPECT_EQ (core->currentMode, 255); // nothing dispatched yet
    EXPECT_TRUE (core->isTimerRunning()); // each reply restarts the timer

    rig.ports.addPort ({ "Kem 27 Update", "61-0" }); // no poll happens in a delivery tick
    tick();
    EXPECT_EQ (core->currentMode, 0x00); // 10, 20, then 00: in the order of arrival
    EXPECT_TRUE (core->gatherBuffer.isEmpty());
    EXPECT_FALSE (core->gatherIncoming);
    EXPECT_TRUE (core->isTimerRunning());
    EXPECT_EQ (core->lastPortCount, 1);

    // Gathering is over: the next reply goes straight to the dispatch.
    synth->send (synth->frame (0x03, { 0x21 }));
    rig.settle();
    EXPECT_EQ (core->currentMode, 0x21);
}

TEST_F (CorePortsTest, TheDirectSendRouteIsNeverSetOnThisPlatform)
{
    for (auto* identifier : { "", "123456", "123abc", "99999999999" })
    {
        // Starts from a non-zero value so that the zero must come from the call. The texts cover
        // no digits, plain digits, digits followed by letters, and a number too large for 32 bits.
        core->directSendEndpoint = 7;
        core->refreshMacDirectSendEndpoint (identifier);
        EXPECT_EQ (core->directSendEndpoint, 0u) << identifier;
    }
}
