/*
 * Checks two decisions as tables of cases, then the first of them against simulated instruments.
 * ConnectionWatch judges from a snapshot of ports, devices and flags whether a connection is over,
 * and PageGate judges from flags and a button id whether a page may open. The tables need no core,
 * since they fill in the inputs by hand; the fixture tests take their snapshots from a live core
 * whose instruments are plugged in and out.
 */
#include <gtest/gtest.h>

#include "app/ConnectionWatch.h"
#include "app/PageGate.h"
#include "support/SimulatedCoreFixture.h"

namespace
{
// Every port gets the same name, so only the identifier can tell one instrument's port from
// another's.
juce::MidiDeviceInfo port (const char* id) { return { "Synth", id }; }

// The starting point of the table: an open connection on in-1 and out-1, with a second
// instrument's ports listed beside them. Each case changes only what it is about.
ConnectionWatch::Snapshot connectedOverMidi()
{
    ConnectionWatch::Snapshot s;
    s.connectionOpen = true;
    s.inputIdentifier = "in-1";
    s.outputIdentifier = "out-1";
    s.inputs = { port ("in-1"), port ("in-2") };
    s.outputs = { port ("out-1"), port ("out-2") };
    return s;
}
} // namespace

TEST (ConnectionEnd, DecidedByTheInstrumentsOwnPortsAndTheCoresFlags)
{
    using S = ConnectionWatch::Snapshot;
    struct Case { const char* what; std::function<void (S&)> change; bool over; };
    const Case cases[] = {
        { "both own ports listed", [] (S&) {}, false },
        { "own output gone, another instrument still there", [] (S& s) { s.outputs = { port ("out-2") }; }, true },
        { "own input gone", [] (S& s) { s.inputs = { port ("in-2") }; }, true },
        { "every port gone", [] (S& s) { s.inputs.clear(); s.outputs.clear(); }, true },
        { "ports closed by the core", [] (S& s) { s.inputIdentifier = s.outputIdentifier = {}; }, true },
        { "firmware updated, instrument still listed", [] (S& s) { s.firmwareUpdated = true; }, true },
        { "reconnect required", [] (S& s) { s.reconnectRequired = true; }, true },
        { "demo mode with no ports", [] (S& s) { s.demoMode = true; s.inputs.clear(); s.outputs.clear(); }, false },
        { "demo mode after an update flag", [] (S& s) { s.demoMode = true; s.firmwareUpdated = true; }, false },
        { "updating while the instrument vanishes", [] (S& s) { s.updating = true; s.inputs.clear(); s.outputs.clear(); }, false },
        { "nothing of a connection left", [] (S& s) { s = {}; }, false },
        { "serial device still listed", [] (S& s)
          {
              // Clears the MIDI identifiers so that the decision rests on the serial path, which
              // is in the device list here.
              s.inputIdentifier = s.outputIdentifier = {};
              s.serialPath = "/dev/ttyACM0";
              s.serialDevices = { { "Lumo R", 1, "/dev/ttyACM0" } };
          }, false },
        { "serial device gone, another one listed", [] (S& s)
          {
              // The listed device has the same name but sits at /dev/ttyACM1, while the connection
              // used /dev/ttyACM0. The path decides, so the connection is over.
              s.inputIdentifier = s.outputIdentifier = {};
              s.serialPath = "/dev/ttyACM0";
              s.serialDevices = { { "Lumo R", 1, "/dev/ttyACM1" } };
          }, true },
    };
    for (auto& c : cases)
    {
        // Built anew for each case, so no change carries over to the next.
        auto snapshot = connectedOverMidi();
        c.change (snapshot);
        EXPECT_EQ (ConnectionWatch::isConnectionOver (snapshot), c.over) << c.what;
    }
}

TEST (PageGates, CheckedInOrderWithTheirExceptions)
{
    using V = PageGate::Verdict;
    using F = PageGate::Flags;
    struct Case { F flags; const char* id; V verdict; };
    // The flags are filled by position: updating, DFU mode, update required, library busy. Those
    // left out are false.
    const F none, updating { true }, dfu { false, true }, required { false, false, true },
        busy { false, false, false, true }, requiredAndBusy { false, false, true, true }, dfuAndBusy { false, true, false, true };
    // The order shows where two flags meet. With update required and library busy, the librarian
    // button gets updateRequired although busy alone would let it pass, while the update button
    // passes the first gate and is stopped by libraryBusy. Updating stops even the back button;
    // DFU mode and a required update let back and update through.
    const Case cases[] = {
        { none, "general_bt_id", V::pass },
        { none, "back_bt_id", V::pass },
        { updating, "back_bt_id", V::updating },
        { updating, "update_bt_id", V::updating },
        { updating, "librarian_bt_id", V::updating },
        { dfu, "general_bt_id", V::dfuMode },
        { dfu, "update_bt_id", V::pass },
        { dfu, "back_bt_id", V::pass },
        { required, "sequencer_bt_id", V::updateRequired },
        { required, "update_bt_id", V::pass },
        { required, "back_bt_id", V::pass },
        { busy, "general_bt_id", V::libraryBusy },
        { busy, "back_bt_id", V::libraryBusy },
        { busy, "librarian_bt_id", V::pass },
        { busy, "librarian_yf35_bt_id", V::pass },
        { requiredAndBusy, "librarian_bt_id", V::updateRequired },
        { requiredAndBusy, "update_bt_id", V::libraryBusy },
        { dfuAndBusy, "update_bt_id", V::libraryBusy },
        { none, "unknown_bt_id", V::pass },
    };
    for (auto& c : cases)
        EXPECT_EQ (PageGate::check (c.flags, c.id), c.verdict) << c.id;
}

//==============================================================================
class ConnectionEndWithInstruments : public SimulatedCoreFixture
{
protected:
    void SetUp() override
    {
        // Both models are written before load(), so that the lookups by name below can find them.
        // Their model ids differ only in the last byte, 60 against 61.
        writeModel ("alpha", R"({"devices":[{"devicename":"Alpha","protocol":3,"modelid":["00","01","60"],"type":0}],
            "functions":[{"name":"General","type":0}]})");
        writeModel ("beta", R"({"devices":[{"devicename":"Beta","protocol":3,"modelid":["00","01","61"],"type":0}],
            "functions":[{"name":"General","type":0}]})");
        load();
        alpha = std::make_unique<SimulatedInstrument> (rig.ports, core->getDeviceByName ("Alpha"));
        beta = std::make_unique<SimulatedInstrument> (rig.ports, core->getDeviceByName ("Beta"));
    }

    // Takes a new snapshot on each call, so it reflects the ports as they are at that moment.
    bool over() { return ConnectionWatch::isConnectionOver (ConnectionWatch::take (*core, true)); }

    std::unique_ptr<SimulatedInstrument> alpha, beta;
};

TEST_F (ConnectionEndWithInstruments, UnpluggingTheConnectedOneEndsItWhileAnotherStays)
{
    ASSERT_TRUE (connect (0));
    // Which of the two instruments connect (0) picks is not assumed; the roles are assigned from
    // the connected name.
    const auto connected = core->currentDeviceName;
    EXPECT_FALSE (over());

    auto& other = connected == "Alpha" ? *beta : *alpha;
    auto& own = connected == "Alpha" ? *alpha : *beta;
    other.unplug();
    EXPECT_FALSE (over()) << "another instrument going away leaves this connection";
    // Plugged back in first, so that an instrument is still present when the connected one goes.
    // The end must then come from the missing own ports, not from an empty list.
    other.plugIn();
    own.unplug();
    EXPECT_TRUE (over()) << "the connected instrument is gone although another one is present";
}

TEST_F (ConnectionEndWithInstruments, ClosingTheConnectionLeavesNoControllerAndNoFlag)
{
    ASSERT_TRUE (connect (0));
    ConnectionWatch::closeConnection (*core);
    EXPECT_EQ (core->generalController, nullptr);
    EXPECT_FALSE (core->hasGeneral);
    EXPECT_EQ (core->midiInput, nullptr);
    EXPECT_EQ (core->midiOutput, nullptr);
    // A connection closed on purpose must not be reported afterwards as one that ended.
    EXPECT_FALSE (ConnectionWatch::isConnectionOver (ConnectionWatch::take (*core, false)));
}
