/*
 * Runs the poly chain's enable and disable sequences against a simulated instrument and compares
 * the messages together with their times in milliseconds. Enabling sends its steps with pauses and
 * ends with a mode query, whose reply confirms the command and brings the settings query. Until
 * that reply the command is pending and a further enable is refused, as it is while the settings
 * are unread. So a test connects, reads the chain, makes its choices and then enables, since the
 * payloads come from what was read or chosen.
 */
#include "settings/PolychainController.h"

#include "support/SimulatedCoreFixture.h"
#include "support/SimulatedPolyChain.h"

namespace
{
juce::String hex (const juce::Array<juce::uint8>& bytes)
{
    juce::StringArray texts;
    for (auto b : bytes)
        texts.add (juce::String::toHexString ((int) b).paddedLeft ('0', 2).toUpperCase());
    return texts.joinIntoString (" ");
}
} // namespace

/** The poly chain of a connected model against the simulated instrument, on the manual clock. */
class PolychainSequenceTest : public SimulatedCoreFixture
{
protected:
    PolychainController& connectModel (const char* deviceName = "NV-6000")
    {
        writeModel ("chain", juce::String (R"({"devices":[{"devicename":")") + deviceName
                                 + R"(","protocol":3,"modelid":["00","01","46"]}],"functions":[{"name":"PolyChain"}]})");
        load();
        instrument = std::make_unique<SimulatedInstrument> (rig.ports, core->getDeviceByName (deviceName));
        chain = std::make_unique<SimulatedPolyChain> (*instrument);
        // A fatal assertion needs a function that returns void, so this one is an EXPECT.
        EXPECT_TRUE (connect());
        return *core->polychainController;
    }

    /** The page's opening: the mode query, then the settings query that its answer brings. */
    void readChain (PolychainController& controller)
    {
        controller.queryDeviceMode();
        rig.advance (10);
        chain->log.clear();
    }

    /** The chain messages since the last clear: "<ms after start> <packet>: <payload>". */
    juce::StringArray log (double start) const
    {
        juce::StringArray lines;
        for (auto& r : chain->log)
            lines.add (juce::String (juce::roundToInt (r.atMs - start)) + " "
                       + juce::String::toHexString (r.packet).paddedLeft ('0', 2).toUpperCase() + ": " + hex (r.payload));
        return lines;
    }

    // The base class takes the core down while the instrument still exists, and chain goes before
    // the instrument it was built on. The enable test also calls this by hand for each case, so it
    // has to bear being repeated.
    void TearDown() override
    {
        SimulatedCoreFixture::TearDown();
        chain.reset();
        instrument.reset();
    }

    std::unique_ptr<SimulatedInstrument> instrument;
    std::unique_ptr<SimulatedPolyChain> chain;
};

TEST_F (PolychainSequenceTest, TheModeQueryBringsTheSettingsQuery)
{
    auto& controller = connectModel();
    chain->total = 5;
    chain->priority = 1;
    chain->log.clear();
    controller.queryDeviceMode();
    EXPECT_TRUE (controller.awaitingMode);
    rig.advance (10);

    // 02 is the mode query and 7E the settings query. The test asks for the first; the controller
    // sends the second itself when the mode reply arrives.
    ASSERT_EQ (chain->log.size(), 2u);
    EXPECT_EQ (chain->log[0].packet, 0x02);
    EXPECT_EQ (chain->log[1].packet, 0x7E);
    EXPECT_FALSE (controller.awaitingMode);
    EXPECT_FALSE (controller.awaitingSettings);
    EXPECT_TRUE (controller.settingsReady);
    EXPECT_FALSE (controller.chainEnabled);
    EXPECT_EQ (controller.deviceCountList[controller.totalDeviceIndex], "  5");
    EXPECT_EQ (controller.priority, 1);
}

TEST_F (PolychainSequenceTest, EnableSendsItsStepsWithTheirPausesPerVoiceMode)
{
    struct Case
    {
        const char* device;
        int voiceMode, totalPosition, monoPosition, priority;
        juce::StringArray expected;
    };
    // 7A carries the count: position 2 is the third entry, 4 units, while in Unison-2 it is 6
    // units, sent as 3 pairs. 7C carries the voice mode (01 Poly, 02 Unison, 03 Mono, 04
    // Unison-2), the mono index and the priority. 7E shares its time with 02 because the simulated
    // reply comes at once.
    const Case cases[] = {
        // Poly: mono index and priority are not sent.
        { "NV-6000", 0, 2, 1, 1, { "0 03: 21", "0 79: 00", "500 03: 20", "600 7A: 04", "700 7C: 01 00 00", "1200 02: ", "1200 7E: " } },
        { "NV-6000", 1, 2, 3, 1, { "0 03: 21", "0 79: 00", "500 03: 20", "600 7A: 04", "700 7C: 03 03 01", "1200 02: ", "1200 7E: " } },
        // Unison-2 counts pairs: six units are three pairs.
        { "NV-6000", 2, 2, 0, 2, { "0 03: 21", "0 79: 00", "500 03: 20", "600 7A: 03", "700 7C: 04 00 00", "1200 02: ", "1200 7E: " } },
        { "5-QT", 2, 0, 0, 0, { "0 03: 21", "0 79: 00", "500 03: 20", "600 7A: 01", "700 7C: 02 00 00", "1200 02: ", "1200 7E: " } },
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.device) + " mode " + juce::String (c.voiceMode));
        auto& controller = connectModel (c.device);
        readChain (controller);
        // The voice mode comes first because it can change the count list, then the count because
        // it sets the length of the mono list. In another order a position could refer to an
        // outdated list.
        controller.selectVoiceMode (c.voiceMode);
        controller.selectTotalDevice (c.totalPosition);
        controller.selectMonoIndex (c.monoPosition);
        controller.selectPriority (c.priority);

        const double start = rig.clock.getMillisecondCounter();
        ASSERT_TRUE (controller.enableChain());
        EXPECT_TRUE (controller.chainEnabled);
        EXPECT_TRUE (controller.commandPending);
        rig.advance (1300);
        EXPECT_EQ (log (start), c.expected);
        // The instrument reports the chain on.
        EXPECT_FALSE (controller.commandPending);
        EXPECT_TRUE (controller.chainEnabled);
        EXPECT_FALSE (controller.sequenceRunning);
        EXPECT_EQ (instrument->mode, 0x20);
        // The next case connects another model, so this one is taken down here; the framework
        // calls TearDown() once more after the loop.
        TearDown();
    }
}

TEST_F (PolychainSequenceTest, DisableIsAlwaysSentAndWaitsForARunningEnable)
{
    auto& controller = connectModel();
    readChain (controller);

    double start = rig.clock.getMillisecondCounter();
    // The chain is already off at this point, and the command is sent all the same.
    controller.disableChain();
    EXPECT_TRUE (controller.commandPending);
    EXPECT_FALSE (controller.chainEnabled);
    rig.advance (600);
    EXPECT_EQ (log (start), juce::StringArray ({ "0 03: 00", "500 02: ", "500 7E: " }));
    EXPECT_FALSE (controller.commandPending);

    // "Disable" during the enable steps follows them instead of cutting in.
    chain->log.clear();
    start = rig.clock.getMillisecondCounter();
    ASSERT_TRUE (controller.enableChain());
    rig.advance (200);
    controller.disableChain();
    rig.advance (1600);
    // The disable asked for at 200 ms waits for the last enable step at 1200 ms. It goes out right
    // after that step's mode query, ahead of the settings query that the reply brings. Its own
    // mode query follows 500 ms later, at 1700 ms.
    EXPECT_EQ (log (start), juce::StringArray ({ "0 03: 21", "0 79: 00", "500 03: 20", "600 7A: 02", "700 7C: 01 00 00",
                                                 "1200 02: ", "1200 03: 00", "1200 7E: ", "1700 02: ", "1700 7E: " }));
    EXPECT_FALSE (controller.chainEnabled);
    EXPECT_EQ (instrument->mode, 0x00);
}

TEST_F (PolychainSequenceTest, EnableIsRefusedUntilItCanBeRight)
{
    auto& controller = connectModel();
    chain->log.clear();

    // Before any settings reply.
    EXPECT_FALSE (controller.enableChain());
    readChain (controller);

    // While the first one is unconfirmed: the mode reply is lost.
    instrument->inject (SimulatedInstrument::Fault::drop);
    ASSERT_TRUE (controller.enableChain());
    rig.advance (200);
    EXPECT_FALSE (controller.enableChain());
    rig.advance (1300);
    // All steps have been sent by now, but without the mode reply nothing confirms them, so the
    // command stays pending and a further enable is refused with the same text as at 200 ms.
    EXPECT_TRUE (controller.commandPending);
    EXPECT_FALSE (controller.enableChain());
    // A single 03 with 21 shows that neither refused call began a second sequence.
    EXPECT_EQ (std::count_if (chain->log.begin(), chain->log.end(), [] (auto& r) { return r.packet == 0x03 && r.payload == juce::Array<juce::uint8> { 0x21 }; }), 1);
    chain->log.clear();

    // A selection outside the device list sends no chain of 0 devices.
    controller.chainEnabled = false;
    // Both flags are cleared by hand to get past the check for an unconfirmed command, so that the
    // count is what causes the refusal.
    controller.commandPending = false;
    controller.totalDeviceIndex = 99;
    EXPECT_FALSE (controller.enableChain());
    rig.advance (1300);
    EXPECT_TRUE (chain->log.empty());

    // Each refusal said why.
    const juce::String unconfirmed ("The device has not confirmed the last poly chain change yet. Try again in a moment.");
    juce::StringArray told;
    for (auto& request : dialogs.requests)
    {
        EXPECT_EQ (request.title, "Poly Chain Not Enabled");
        told.add (request.text);
    }
    const juce::String notRead ("The device has not reported its poly chain settings yet. Check the connection, then open the page again.");
    const juce::String noCount ("Choose the number of chained devices first.");
    EXPECT_EQ (told, (juce::StringArray { notRead, unconfirmed, unconfirmed, noCount }));
}

TEST_F (PolychainSequenceTest, AReportedTotalOutsideTheListLeavesAValidSelection)
{
    auto& controller = connectModel();
    readChain (controller);
    controller.selectTotalDevice (14); // "16" of the 2 to 16 list

    // Nine pairs: the Unison-2 list of 8 entries has no 18.
    chain->total = 9;
    chain->voiceMode = 4;
    controller.queryPolyChain();
    rig.advance (10);
    ASSERT_EQ (controller.voiceModeName, "Unison-2");
    ASSERT_TRUE (juce::isPositiveAndBelow (controller.totalDeviceIndex, controller.deviceCountList.size()));
    // 18 units are not in the list, so the selection falls to entry 0, two units; the old 14 would
    // point past the 8 entries. Enabling then sends one pair, the 01 below.
    EXPECT_EQ (controller.totalDeviceIndex, 0);

    chain->log.clear();
    const double start = rig.clock.getMillisecondCounter();
    ASSERT_TRUE (controller.enableChain());
    rig.advance (800);
    EXPECT_TRUE (log (start).contains ("600 7A: 01"));
}

TEST_F (PolychainSequenceTest, ReportedBytesNeverLeaveTheirRanges)
{
    auto& controller = connectModel();

    // A reply that lacks the priority byte is not taken.
    chain->shortSettingsReply = true;
    controller.queryPolyChain();
    rig.advance (10);
    // The short reply leaves the state as it was: the query still counts as open, and the settings
    // do not count as read.
    EXPECT_TRUE (controller.awaitingSettings);
    EXPECT_FALSE (controller.settingsReady);

    // A mono index past the list is 0; a priority is sent as a data byte.
    chain->shortSettingsReply = false;
    chain->total = 3;
    chain->voiceMode = 3;
    chain->monoIndex = 9;
    chain->priority = 2;
    controller.queryPolyChain();
    rig.advance (10);
    // Three units give positions 0 to 2, so the reported 9 falls back to 0.
    EXPECT_EQ (controller.monoIndex, 0);
    controller.priority = 200;
    chain->log.clear();
    ASSERT_TRUE (controller.enableChain());
    rig.advance (800);
    ASSERT_GE (chain->log.size(), 5u);
    // Entry 4 is the 7C step, after 03, 79, 03 and 7A. The voice mode has to be Mono here, since
    // Poly sends 00 as the priority. 200 is limited to 7F, the largest data byte.
    EXPECT_EQ (hex (chain->log[4].payload), "03 00 7F");
}

TEST_F (PolychainSequenceTest, DemoModeRefusesBothButtons)
{
    writeModel ("chain", R"({"devices":[{"devicename":"NV-6000","protocol":3,"modelid":["00","01","46"]}],"functions":[{"name":"PolyChain"}]})");
    load();
    ASSERT_TRUE (core->gotoDemoDeviceByName ("NV-6000"));
    auto& controller = *core->polychainController;
    // Set by hand so that unread settings cannot be the reason for the refusal; the dialogs then
    // have to come from the demo check.
    controller.settingsReady = true;

    EXPECT_FALSE (controller.enableChain());
    controller.disableChain();
    rig.advance (1300);
    ASSERT_EQ (dialogs.requests.size(), 2u);
    for (auto& request : dialogs.requests)
    {
        EXPECT_EQ (request.title, "Not available in demo");
        EXPECT_TRUE (request.text.startsWith ("Poly chain needs a connected NV-6000"));
    }
    EXPECT_FALSE (controller.chainEnabled);
    EXPECT_FALSE (controller.commandPending);
}

TEST_F (PolychainSequenceTest, AControllerGoneMidSequenceSendsNothingMore)
{
    auto& controller = connectModel();
    readChain (controller);
    ASSERT_TRUE (controller.enableChain());
    core->polychainController.reset();
    rig.advance (1300);
    // Only the two messages sent at 0 ms are there. The later steps must not run on a destroyed
    // controller, and the reference above is invalid after the reset.
    EXPECT_EQ (chain->log.size(), 2u);
}
