/*
 * Sends MIDI through the core to a simulated instrument and checks what arrives, what is held back
 * and what is refused. Delivery in both directions is asynchronous, so a test has to settle the
 * rig before it looks at the result. Parameter messages are held only for one model and only while
 * the dump queue has an entry, so tests place an empty task there to stand for a running transfer.
 */
#include "support/SimulatedCoreFixture.h"

#include "devices/ToolSysex.h"

#include <cstdlib>
#include <regex>

namespace
{
const char* kem27Json = R"({"devices":[{"devicename":"Kem 27","protocol":3,"modelid":["00","01","3E"]}],
    "functions":[{"name":"General","type":0},{"name":"Update","type":0}]})";

using Bytes = SimulatedInstrument::Bytes;
} // namespace

class CoreMidiTest : public SimulatedCoreFixture
{
protected:
    // The instrument is built from the registry entry, so the model has to be written and loaded
    // first.
    void SetUp() override
    {
        writeModel ("kem27", kem27Json);
        load();
        synth = std::make_unique<SimulatedInstrument> (rig.ports, core->getDeviceByName ("Kem 27"));
    }

    // The instrument outlives the core's teardown, so its ports still exist while the core lets go
    // of them.
    void TearDown() override
    {
        SimulatedCoreFixture::TearDown();
        synth.reset();
    }

    /** Sends through the core and tells whether the instrument got it. */
    bool reachesInstrument (const juce::MidiMessage& message)
    {
        // Compares counts rather than content, so earlier messages from connecting do not matter.
        // Without settling, a message still on its way would be taken for a blocked one.
        const auto before = synth->received.size();
        core->sendMidiMessageNow (message);
        rig.settle();
        return synth->received.size() > before;
    }

    std::unique_ptr<SimulatedInstrument> synth;
};

TEST_F (CoreMidiTest, MessagesReachOnlyAConnectedInstrument)
{
    const auto message = synth->frame (0x10);
    EXPECT_FALSE (reachesInstrument (message)); // no ports open

    ASSERT_TRUE (connect (0));
    EXPECT_TRUE (reachesInstrument (message));
    EXPECT_EQ (synth->received.back().getDescription(), message.getDescription());

    // The ports stay open here, so the flag alone has to stop the message.
    core->demoMode = true;
    EXPECT_FALSE (reachesInstrument (message));
}

TEST_F (CoreMidiTest, Kem27ParameterMessagesWaitWhileATransferIsQueued)
{
    ASSERT_TRUE (connect (0));
    const auto parameter = synth->frame (0x50, { 0x01, 0x02 });   // F0 00 3B 6E 00 01 3E 7F 50 ...
    const auto other = synth->frame (0x10, { 0x01 });
    // Six bytes plus the F0 and F7 that JUCE adds make eight. The frame ends before index 8, where
    // a parameter message carries its 0x50, so the check must look at the length before reading
    // that byte.
    const auto eightBytes = juce::MidiMessage::createSysExMessage (Bytes ({ 0x00, 0x3B, 0x6E, 0x00, 0x01, 0x3E }).begin(), 6);

    const struct
    {
        const char* what;
        juce::String device;
        bool queued;
        juce::MidiMessage message;
        bool held;
    } cases[] = {
        { "parameter message, transfer queued", "Kem 27", true, parameter, true },
        { "other packet, transfer queued", "Kem 27", true, other, false },
        { "eight bytes are never held", "Kem 27", true, eightBytes, false },
        { "parameter message, queue empty", "Kem 27", false, parameter, false },
        { "another model", "QV-Lo", true, parameter, false },
    };

    for (auto& c : cases)
    {
        // Only the name is switched; the open ports stay those of the Kem 27, so the "another
        // model" case can still reach the instrument.
        core->currentDeviceName = c.device;
        core->dumpFileQueue.clear();
        core->heldMessages.clear();
        if (c.queued)
            core->dumpFileQueue.add (DumpFileTask {});

        EXPECT_EQ (reachesInstrument (c.message), ! c.held) << c.what;
        EXPECT_EQ (core->heldMessages.size(), c.held ? 1 : 0) << c.what;
    }
    core->dumpFileQueue.clear();
}

TEST_F (CoreMidiTest, AFrameThatIsNotCleanNeverGoesOnTheWire)
{
    ASSERT_TRUE (connect (0));
    const auto raw = [] (Bytes bytes) { return juce::MidiMessage (bytes.begin(), bytes.size()); };
    const struct
    {
        // A data byte inside a SysEx frame must stay at or below 7F, and the frame must close with
        // F7. Active sensing is the single status byte FE and passes, so the rule applies to SysEx
        // frames and not to every byte above 7F.
        const char* what;
        juce::MidiMessage message;
        bool sent;
    } cases[] = {
        { "a builder's refused frame", Zandorvik::Tool::buildSysexMessage_PKT (3, 0, 1, 0x3E, { 0x80 }, 0x10), false },
        { "the empty frame", Zandorvik::Tool::refusedFrame(), false },
        { "a data byte above 7F", raw ({ 0xF0, 0x00, 0x3B, 0x6E, 0x00, 0x01, 0x3E, 0x7F, 0x10, 0x90, 0xF7 }), false },
        { "no closing F7", raw ({ 0xF0, 0x00, 0x3B, 0x6E, 0x00, 0x01, 0x3E, 0x7F, 0x10, 0x01 }), false },
        { "a clean frame", Zandorvik::Tool::buildSysexMessage_PKT (3, 0, 1, 0x3E, { 0x7F }, 0x10), true },
        { "active sensing", juce::MidiMessage (0xFE), true },
    };
    for (auto& c : cases)
        EXPECT_EQ (reachesInstrument (c.message), c.sent) << c.what;

    // Nor is it held for later on a KEM 27 while a transfer is queued.
    core->dumpFileQueue.add (DumpFileTask {});
    // With 0x50 at index 8 and a task queued, this would be held if its data byte were not 80. The
    // frame check therefore has to come before the decision to hold.
    core->sendMidiMessageNow (raw ({ 0xF0, 0x00, 0x3B, 0x6E, 0x00, 0x01, 0x3E, 0x7F, 0x50, 0x80, 0xF7 }));
    EXPECT_TRUE (core->heldMessages.isEmpty());
    core->dumpFileQueue.clear();
}

TEST_F (CoreMidiTest, HeldParameterMessagesAreBounded)
{
    ASSERT_TRUE (connect (0));
    core->dumpFileQueue.add (DumpFileTask {});
    // Splits the id into two seven-bit halves, low half first: id 200 becomes 48 01. Without the
    // split, ids above 127 would put illegal data bytes in the frame.
    const auto write = [this] (int id, int value)
    {
        core->sendMidiMessageNow (synth->frame (0x50, { 0x0A, 0x00, (juce::uint8) (id & 0x7F), (juce::uint8) (id >> 7),
                                                        (juce::uint8) (value & 0x7F), 0x00, 0x00, 0x00 }));
    };

    // A control dragged through its range: only the last value waits.
    for (int value = 0; value < 100; ++value)
        write (8, value);
    ASSERT_EQ (core->heldMessages.size(), 1);
    // Index 13 is the value: F0, six id bytes, 7F, 50, 0A, 00 and the two id halves fill 0 to 12.
    EXPECT_EQ (core->heldMessages[0].getRawData()[13], 99);

    // Values of other parameters in between are each kept, in order.
    write (9, 1);
    // Only the newest held message can be replaced. Parameter 8 comes after 9 here, so 8=99, 9=1
    // and 8=5 all wait, and the order of the edits is kept.
    write (8, 5);
    EXPECT_EQ (core->heldMessages.size(), 3);

    for (int id = 0; id < 2 * CoreController::maxHeldMessages; ++id)
        write (id, 1);
    // Twice as many different ids as the limit were written, and none could replace its
    // predecessor, so the limit alone keeps the size down.
    EXPECT_EQ (core->heldMessages.size(), CoreController::maxHeldMessages);
    core->dumpFileQueue.clear();
}

TEST_F (CoreMidiTest, RepliesReachTheDispatchButOtherMessagesDoNot)
{
    ASSERT_TRUE (connect (0));
    core->currentMode = 255;
    synth->send (juce::MidiMessage::noteOn (1, 60, 0.5f));
    synth->send (juce::MidiMessage::programChange (1, 3));
    synth->send (juce::MidiMessage::midiClock());
    synth->send (synth->frame (0x03, { 0x20 }));
    rig.settle();
    // The mode comes from the data byte of the reply. The note, program change and clock were sent
    // before it, so they have been through the same input by now.
    EXPECT_EQ (core->currentMode, 0x20);

    // Replies still on their way when the core goes are dropped, not delivered to a dead core.
    synth->send (synth->frame (0x03, { 0x10 }));
    // Makes sure the reply has arrived but has not been handled, so that the core is deleted with
    // it still pending. The last settle then runs whatever is left.
    rig.ports.waitUntilDelivered();
    CoreController::deleteInstance();
    core = nullptr;
    rig.settle();
}

TEST_F (CoreMidiTest, TheTraceFileNamedByTheEnvironmentGetsEveryMessage)
{
    // The variable is read once per run, so the traced run is a process of its own.
    GTEST_FLAG_SET (death_test_style, "threadsafe");
    const auto trace = temp.file ("midi.log");
    if (std::getenv ("VOXMARANTH_MIDI_LOG") == nullptr) // the traced process inherits the parent's
        setenv ("VOXMARANTH_MIDI_LOG", trace.getFullPathName().toRawUTF8(), 1);
    const juce::File traced (std::getenv ("VOXMARANTH_MIDI_LOG"));

    // The child process runs this test from its beginning and gets a temp folder of its own, so
    // both processes take the path from the environment. _Exit skips destructors and buffered
    // output, so each line has to be in the file as soon as its message passes.
    EXPECT_EXIT (
        {
            synth->setFirmwareVersion (1, 2, 3);
            rig.clock.advance (812.25);
            connect (0);
            std::_Exit (0);
        },
        ::testing::ExitedWithCode (0), "");
    // Later tests in this process should not find the variable set.
    unsetenv ("VOXMARANTH_MIDI_LOG");

    juce::StringArray lines;
    lines.addLines (traced.loadFileAsString().trimEnd());
    ASSERT_GE (lines.size(), 2) << traced.loadFileAsString();
    // The time is that of the simulated clock, with two decimals. The sign > marks a message sent
    // and < one received: request 08 is answered by 09, whose data 00 01 02 03 contains the
    // version 1.2.3 set above.
    EXPECT_EQ (lines[0], "812.25 > F0 00 3B 6E 00 01 3E 7F 08 00 F7");
    EXPECT_TRUE (lines.contains ("812.25 < F0 00 3B 6E 00 01 3E 7F 09 00 01 02 03 F7"));
    const std::regex format (R"(\d+\.\d\d [<>] [0-9A-F]{2}( [0-9A-F]{2})*)");
    for (auto& line : lines)
        EXPECT_TRUE (std::regex_match (line.toStdString(), format)) << line;
}
