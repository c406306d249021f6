#include "update/UpdateController.h"

#include "support/SimulatedCoreFixture.h"
#include "update/FirmwareImages.h"

namespace
{
juce::String model (const char* modelByte, int protocol = 3)
{
    const juce::String thirdByte (modelByte);
    return R"({"devices":[{"devicename":"Alpha","aliasname":["Alpha Update"],"aliasindfu":"Alpha Update","protocol":)"
         + juce::String (protocol) + R"(,"modelid":["00",")" + (protocol == 0 ? "7F" : "01") + R"(",")" + thirdByte
         + R"("],"type":0,"cloudfamily":"synth","cloudmodel":"alpha"}],"functions":[{"name":"Update"}]})";
}
} // namespace

/** The SysEx and protocol-0 transports against the simulated instrument, on the manual clock,
    with the core's port poll run every 1200 ms of it. */
class UpdateControllerSysexTest : public SimulatedCoreFixture
{
protected:
    /** Connects the model; in its update mode already when asked, as after an earlier reboot. */
    void open (const char* modelByte = "44", int protocol = 3, bool inUpdateMode = false)
    {
        writeModel ("alpha", model (modelByte, protocol));
        load();
        const auto device = core->getDeviceByName ("Alpha");
        synth = std::make_unique<SimulatedInstrument> (rig.ports, device, inUpdateMode ? device.aliasindfu : juce::String());
        synth->rebootMs = 3000;
        if (inUpdateMode)
            synth->mode = 0x31;
        ASSERT_TRUE (connect());
        ASSERT_NE (core->updateController, nullptr);
        // The port poll has run before, as it does from start-up on: it knows the ports.
        core->timerCallback();
        core->stopTimer();
    }

    UpdateController& update() { return *core->updateController; }

    void giveImage (int packets)
    {
        update().setFirmwareDatas ({ verifiedImage (sysexImage (*synth, packets)) });
        ASSERT_TRUE (update().firmwareReady);
    }

    /** Moves the clock in 100 ms steps, polling the ports as the core's timer would. */
    void run (double milliseconds)
    {
        for (double done = 0.0; done < milliseconds; done += 100.0)
        {
            rig.advance (100.0, 10.0);
            sincePoll += 100.0;
            if (sincePoll >= core->pollIntervalMs)
            {
                sincePoll = 0.0;
                core->timerCallback();
                rig.settle();
            }
            if (states.back() != update().updateState)
                states.push_back (update().updateState);
        }
        core->stopTimer();
    }

    void start()
    {
        states = { update().updateState };
        update().startUpdate();
        states.push_back (update().updateState);
        rig.settle();
    }

    int chipPosition() const { return synth->getDevice().protocol >= 3 ? 9 : 8; }

    std::unique_ptr<SimulatedInstrument> synth;
    std::vector<int> states;
    double sincePoll = 0.0;
};

TEST_F (UpdateControllerSysexTest, AnUpdateGoesFromTheProbeThroughTheRebootToTheLastPacket)
{
    open();
    giveImage (4);
    start();
    run (20000);

    // The instrument reboots into its update mode (2), is probed again on its new port and
    // takes every packet (3); the finished update (5) resets at once to 0.
    EXPECT_EQ (states, (std::vector<int> { 0, 1, 2, 3, 0 }));
    EXPECT_EQ (synth->getPortName(), "Alpha Update");
    EXPECT_EQ (chipsReceived (*synth, chipPosition()), (std::vector<int> { 1, 2, 3, 4 }));
    EXPECT_EQ (synth->countReceived (0x03), 1); // one reboot request
    EXPECT_FALSE (update().updating);
    EXPECT_TRUE (update().awaitingVersionAfterUpdate);
    EXPECT_FALSE (update().firmwareReady);
    EXPECT_EQ (core->midiOutput, nullptr);
    EXPECT_EQ (core->reconnectWaitSeconds, 10);
    EXPECT_TRUE (core->updateRebootPending);
}

TEST_F (UpdateControllerSysexTest, AnUnansweredProbeFailsAfterSixteenQueries)
{
    open();
    giveImage (2);
    synth->inject (SimulatedInstrument::Fault::drop, 100);
    synth->received.clear();
    start();

    run (15500);
    EXPECT_EQ (synth->countReceived (0x02), 16);
    EXPECT_EQ (update().updateState, 1);
    run (1000);
    EXPECT_EQ (update().updateState, 4);
    EXPECT_FALSE (update().updating);
    EXPECT_EQ (synth->countReceived (0x02), 16);
}

TEST_F (UpdateControllerSysexTest, AcknowledgementsDecideWhichPacketGoesNext)
{
    struct Case
    {
        const char* name;
        std::vector<int> statuses; // per packet received; -1 sends no acknowledgement
        std::vector<int> chips;    // the packets the instrument then received
        bool succeeds;
    };
    const Case cases[] = {
        { "accepted", {}, { 1, 2, 3 }, true },
        { "four resend requests, then accepted", { 1, 1, 1, 1, 0 }, { 1, 1, 1, 1, 1, 2, 3 }, true },
        { "a fifth resend request fails", { 1, 1, 1, 1, 1 }, { 1, 1, 1, 1, 1 }, false },
        { "two refusals, then accepted", { 2, 2, 0, 2, 2, 0 }, { 1, 1, 1, 2, 2, 2, 3 }, true },
        { "a third refusal in a row fails", { 2, 2, 2 }, { 1, 1, 1 }, false },
        { "an unanswered packet goes again, not the next one", { 0, -1, 0 }, { 1, 2, 2, 3 }, true },
        { "a fifth time-out fails", { -1, -1, -1, -1, -1 }, { 1, 1, 1, 1, 1 }, false },
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        open ("44", 3, true);
        giveImage (3);
        synth->firmwareStatuses.assign (c.statuses.begin(), c.statuses.end());
        start();
        run (8000);

        EXPECT_EQ (chipsReceived (*synth, chipPosition()), c.chips);
        EXPECT_EQ (update().updateState, c.succeeds ? 0 : 4);
        EXPECT_EQ (update().awaitingVersionAfterUpdate, c.succeeds);
        EXPECT_FALSE (update().updating);
        CoreController::deleteInstance();
    }
}

TEST_F (UpdateControllerSysexTest, ModelsThatEraseAfterTheFirstPacketPauseUntilTheyAreDone)
{
    using Messages = std::vector<juce::MidiMessage>;
    struct Case
    {
        const char* name;
        int firstStatus; // the instrument's own answer to the first packet
        Messages (*whenErased) (const SimulatedInstrument&);
        bool succeeds;
    };
    const Case cases[] = {
        { "two acknowledgements", 0, [] (const SimulatedInstrument& s) { return Messages { s.frame (0x01, { 1, 0 }) }; }, true },
        { "a mode reply, then an acknowledgement", -1,
          [] (const SimulatedInstrument& s) { return Messages { s.frame (0x03, { 0x31 }), s.frame (0x01, { 1, 0 }) }; }, true },
        { "one acknowledgement only: the pause has an end", 0, [] (const SimulatedInstrument&) { return Messages(); }, false },
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        open ("3A", 3, true);
        giveImage (3);
        synth->firmwareStatuses = { c.firstStatus };
        start();
        run (5000);
        EXPECT_EQ (chipsReceived (*synth, chipPosition()), (std::vector<int> { 1 }));
        EXPECT_EQ (update().updateState, 3);

        for (auto& message : c.whenErased (*synth))
            synth->send (message);
        run (c.succeeds ? 3000 : 60000);
        EXPECT_EQ (update().updateState, c.succeeds ? 0 : 4);
        EXPECT_EQ (synth->firmwareReceived.size(), c.succeeds ? 3u : 1u);
        CoreController::deleteInstance();
    }
}

TEST_F (UpdateControllerSysexTest, AnInstrumentLostWhileSendingIsAwaitedAndGetsTheWholeImageAgain)
{
    open ("44", 3, true);
    giveImage (3);
    // Gone instead of acknowledging the second packet.
    synth->inject ({ SimulatedInstrument::Fault::unplug, 1, 1, 0,
                     [this] (const juce::MidiMessage& m) { return synth->packetOf (m) == 0x01; } });
    start();
    run (3000);
    EXPECT_EQ (update().updateState, 2);
    EXPECT_TRUE (update().updating);

    synth->replugAs ("Alpha Update");
    synth->firmwareReceived.clear();
    run (5000);
    EXPECT_EQ (chipsReceived (*synth, chipPosition()), (std::vector<int> { 1, 2, 3 }));
    EXPECT_EQ (update().updateState, 0);
    EXPECT_TRUE (update().awaitingVersionAfterUpdate);
}

TEST_F (UpdateControllerSysexTest, TheProtocolZeroModelAsksForItsUpdateModeAndEndsOnStatus0F)
{
    struct Case
    {
        int completeAt; // packet count at which the instrument reports 0F
        int status;     // its status for the other packets
        size_t packetsSent;
        int finalState;
    };
    const Case cases[] = { { 3, 0, 3, 0 }, { 2, 0, 2, 0 }, { 0, 5, 1, 4 } };
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.completeAt);
        open ("00", 0);
        synth->firmwarePackets = c.completeAt;
        synth->firmwareStatus = c.status;
        juce::MemoryBlock image;
        for (juce::uint8 chip = 1; chip <= 4; ++chip)
        {
            const juce::uint8 packet[] = { 0xF0, 0x00, 0x3B, 0x6E, 0x00, 0x7F, 0x7E, 0x5A, 0x0B, chip, 0x44, 0xF7 };
            image.append (packet, sizeof (packet));
        }
        update().setFirmwareDatas ({ verifiedImage (image) });
        synth->received.clear();
        start();
        run (15000);

        const juce::uint8 request[] = { 0xF0, 0x00, 0x3B, 0x6E, 0x00, 0x7F, 0x7E, 0x5A, 0x01, 0x00, 0xF7 };
        ASSERT_FALSE (synth->received.empty());
        EXPECT_EQ (juce::MemoryBlock (synth->received[0].getRawData(), (size_t) synth->received[0].getRawDataSize()),
                   juce::MemoryBlock (request, sizeof (request)));
        EXPECT_EQ (synth->firmwareReceived.size(), c.packetsSent);
        EXPECT_EQ (update().updateState, c.finalState);
        EXPECT_FALSE (update().updating);
        EXPECT_FALSE (update().updateModeRequested);
        CoreController::deleteInstance();
    }
}
