/*
 * Runs the calibration controller against a simulated instrument and a clock that the tests
 * advance, and compares the exact MIDI bytes and the time they arrive. Two ways of calibrating are
 * covered: a packet model, whose messages carry channel, point and amount, and a note model, whose
 * buttons are mostly played as note-on and note-off. SetUp loads the model files and makes a
 * controller without a connection; connectTo plugs in the simulation and hands out the core's own
 * controller instead. What the instrument received is read through sentOver, which continues from
 * a shared position in its log.
 */
#include "settings/CalibrationController.h"

#include "support/SimulatedCalibration.h"
#include "support/SimulatedCoreFixture.h"

namespace
{
using Bytes = std::vector<juce::uint8>;

// The second entry has neither label nor points and the third is not an object, so the last
// channel sits at position 3 although it has only the second label. The tests rely on that gap.
const char* const lumoJson = R"({"devices":[{"devicename":"Lumo R","protocol":0,"type":0,"modelid":["00","7F","00"]}],
    "functions":[{"name":"Calibration","type":2,"coarsestep":50,"finestep":2,"cvimage":"cv.png","cvchannels":[
        {"label":"CV 1","points":[{"name":"0V","value":0},{"name":"5V","value":5,"offset":3}]},
        {"label":"","points":[]},
        "not a channel",
        {"label":"CV 3","points":[{"name":"1V","value":1}]}]}]})";

// A packet model with a device byte; amounts large enough to need all three 7-bit bytes.
const char* const tildeJson = R"({"devices":[{"devicename":"Tilde","protocol":3,"type":0,"modelid":["00","01","46"]}],
    "functions":[{"name":"Calibration","type":0,"coarsestep":20000,"finestep":3,"cvchannels":[
        {"label":"Pitch","points":[{"name":"C1","value":0}]},
        {"label":"Mod","points":[{"name":"0V","value":0},{"name":"2V","value":1},{"name":"4V","value":2}]}]}]})";

// Registry values beyond what the messages can carry.
const char* const wideJson = R"({"devices":[{"devicename":"Wide","protocol":1,"type":1,"modelid":["00","01","47"]}],
    "functions":[{"name":"Calibration","type":0,"coarsestep":-5,"finestep":99999999}]})";

Bytes bytesOf (const juce::MidiMessage& m)
{
    return Bytes (m.getRawData(), m.getRawData() + m.getRawDataSize());
}

// The complete frame of eleven bytes, from the SysEx start F0 to its end F7; only the command and
// its argument vary.
Bytes lumoR (juce::uint8 command, juce::uint8 argument)
{
    return { 0xF0, 0x00, 0x3B, 0x6E, 0x00, 0x7F, command, argument, 0x00, 0x00, 0xF7 };
}

// Takes the payload by value and wraps it: nine bytes go in front, ending with the packet number,
// and F7 goes behind. Without a payload the message is ten bytes long.
Bytes tilde (juce::uint8 packet, Bytes payload = {})
{
    payload.insert (payload.begin(), { 0xF0, 0x00, 0x3B, 0x6E, 0x00, 0x01, 0x46, 0x00, packet });
    payload.push_back (0xF7);
    return payload;
}

// Time and bytes are compared together, so a right message at the wrong moment counts as a
// difference.
struct Sent
{
    int atMs;
    Bytes bytes;
    bool operator== (const Sent& other) const { return atMs == other.atMs && bytes == other.bytes; }
};

std::ostream& operator<< (std::ostream& os, const Sent& s)
{
    os << s.atMs << " ms:";
    for (auto b : s.bytes)
        os << ' ' << juce::String::toHexString (b).paddedLeft ('0', 2);
    return os;
}
} // namespace

class CalibrationControllerTest : public SimulatedCoreFixture
{
protected:
    void SetUp() override
    {
        writeModel ("lumo", lumoJson);
        writeModel ("tilde", tildeJson);
        writeModel ("wide", wideJson);
        load();
        make ("Lumo R");
    }

    // Builds a controller straight from the registry with nothing connected. It replaces the one
    // from the call before, so a reference from an earlier call is dead afterwards. The model must
    // already be loaded, as the function found is dereferenced.
    CalibrationController& make (const juce::String& model)
    {
        core->currentDeviceName = model;
        calibration = std::make_unique<CalibrationController> (*core->findFunction (model, "Calibration"));
        return *calibration;
    }

    /** Plugs the model in and connects it; the calibration teacher answers for it. */
    CalibrationController& connectTo (const juce::String& model)
    {
        // The instrument has to be on the ports, with the teacher attached, before connect talks
        // to it.
        synth = std::make_unique<SimulatedInstrument> (rig.ports, core->getDeviceByName (model));
        teacher = std::make_unique<SimulatedCalibration> (*synth);
        EXPECT_TRUE (connect());
        // The controller of the connection, as the page finds it.
        auto& c = *core->calibrationController;
        // Skips the traffic of connecting itself, so that sentOver reports only what follows.
        before = synth->received.size();
        return c;
    }

    /** What the instrument received from now on, with the time it came, over the next ms. */
    std::vector<Sent> sentOver (int ms)
    {
        // What was sent at once arrives in settle and is stamped 0; afterwards the clock moves in
        // steps of 10 ms, which is also the precision of the times. The member before moves along,
        // so a second call goes on where the first ended, with its times starting from 0 again.
        // sentOver (0) collects immediate messages without moving the clock.
        std::vector<Sent> sent;
        rig.settle();
        for (int t = 0; t <= ms; t += 10)
        {
            if (t > 0)
                rig.advance (10, 10);
            for (; before < synth->received.size(); ++before)
                sent.push_back ({ t, bytesOf (synth->received[before]) });
        }
        return sent;
    }

    std::unique_ptr<CalibrationController> calibration;
    std::unique_ptr<SimulatedInstrument> synth;
    // Built on synth and declared after it, so that it is destroyed first.
    std::unique_ptr<SimulatedCalibration> teacher;
    size_t before = 0;
};

TEST_F (CalibrationControllerTest, ChannelsAndPointsComeFromTheFunction)
{
    EXPECT_EQ (calibration->coarseStep, 50);
    EXPECT_EQ (calibration->fineStep, 2);
    EXPECT_EQ (calibration->calibrationType, 2);
    EXPECT_EQ (calibration->imagePath, temp.file ("Devices/lumo").getFullPathName() + "/cv.png");
    // Labels leave out the entries without one, while channelPoints keeps the list position: CV 3
    // is label 1 but channel 3. An index into one must not be used for the other.
    EXPECT_EQ (calibration->channelLabels, juce::StringArray ({ "CV 1", "CV 3" }));
    EXPECT_EQ (calibration->pointNames, juce::StringArray ({ "0V", "5V" }));
    ASSERT_EQ (calibration->channelPoints.count (0), 1u);
    EXPECT_EQ (calibration->channelPoints[0][1].offset, 3);
    EXPECT_EQ (calibration->channelPoints.count (1), 0u); // no points
    EXPECT_EQ (calibration->channelPoints.count (3), 1u); // keyed by the position in the list

    calibration->setCVChannel (3);
    EXPECT_EQ (calibration->pointNames, juce::StringArray ({ "1V" }));
    // A channel without points clears the names instead of leaving those of channel 3.
    calibration->setCVChannel (1);
    EXPECT_TRUE (calibration->pointNames.isEmpty());
}

TEST_F (CalibrationControllerTest, RegistryValuesAreKeptToWhatTheMessagesCarry)
{
    // Seventeen Lumo R channels of 40 points: the notes have room for 16 channels and 34 points.
    juce::String channels;
    // One channel and six points more than fit, so both limits are tested: indexes 0 to 15 and 0
    // to 33 remain.
    for (int c = 0; c < 17; ++c)
    {
        juce::String points;
        for (int p = 0; p < 40; ++p)
            points << (p > 0 ? "," : "") << "{\"name\":\"P" << p << "\",\"value\":" << p << "}";
        channels << (c > 0 ? "," : "") << "{\"label\":\"CV " << c << "\",\"points\":[" << points << "]}";
    }
    writeModel ("many", R"({"devices":[{"devicename":"Many","protocol":0,"type":0,"modelid":["00","7F","00"]}],
        "functions":[{"name":"Calibration","type":0,"cvchannels":[)" + channels + "]}]}");
    load();

    auto& many = make ("Many");
    EXPECT_EQ (many.channelLabels.size(), 16);
    EXPECT_EQ (many.pointNames.size(), 34);
    EXPECT_EQ (many.channelPoints.count (16), 0u);

    // Steps are amounts of 21 bits.
    auto& wide = make ("Wide");
    // Steps out of range are clamped, not refused: -5 becomes 0 and 99999999 becomes 2097151.
    EXPECT_EQ (wide.coarseStep, 0);
    EXPECT_EQ (wide.fineStep, (1 << 21) - 1);
    EXPECT_EQ ((make ("Tilde").coarseStep), 20000); // given
}

TEST_F (CalibrationControllerTest, DamagedCalibrationObjectsGiveEmptyParts)
{
    struct Case
    {
        const char* keys;
        juce::StringArray labels, points;
        int coarse;
    };
    // A part of the wrong kind is skipped without losing its neighbours. In the third case 7 and
    // the empty array drop out, while the object without a name stays as an empty name. An absent
    // coarsestep gives 20, but the text "big" gives 0. The last case shows no point names because
    // its channel sits at position 1 while channel 0 is selected.
    const Case cases[] = {
        { R"("cvchannels":"CV 1")", {}, {}, 20 },
        { R"("cvchannels":[{"label":5,"points":{"name":"0V"}}])", { "5" }, {}, 20 },
        { R"("cvchannels":[{"points":[7,{"name":"0V","value":"high"},[],{"value":1}]}])", {}, { "0V", "" }, 20 },
        { R"("cvchannels":[null,{"label":"CV 2","points":[{"name":"1V"}]}],"coarsestep":"big")", { "CV 2" }, {}, 0 },
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.keys);
        writeModel ("damaged", R"({"devices":[{"devicename":"Damaged","protocol":3,"type":0,"modelid":["00","01","48"]}],
            "functions":[{"name":"Calibration",)" + juce::String (c.keys) + "}]}");
        load();
        auto& damaged = make ("Damaged");
        EXPECT_EQ (damaged.channelLabels, c.labels);
        EXPECT_EQ (damaged.pointNames, c.points);
        EXPECT_EQ (damaged.coarseStep, c.coarse);
        EXPECT_EQ (damaged.calibrationType, 0);
        EXPECT_TRUE (damaged.imagePath.isEmpty());
    }
}

TEST_F (CalibrationControllerTest, ReportsSetTheCalibrationState)
{
    // State 2 means calibrating and state 1 not. Channel 0 has two points, so 1 is the highest
    // point a report can select.
    calibration->lumoR_OnCalibrationReport (2, 1);
    EXPECT_TRUE (calibration->calibrating);
    EXPECT_EQ (calibration->currentPoint, 1);
    calibration->lumoR_OnCalibrationReport (2, 7); // beyond the points: kept
    EXPECT_EQ (calibration->currentPoint, 1);
    calibration->lumoR_OnCalibrationReport (1, 1);
    EXPECT_FALSE (calibration->calibrating);
    EXPECT_EQ (calibration->currentPoint, 0);

    calibration->awaitingModeReport = true;
    calibration->updateOperationMode (0x10);
    EXPECT_TRUE (calibration->calibrating);
    EXPECT_FALSE (calibration->awaitingModeReport);
    // Taken although no report is awaited any more; unrequested reports are held back before they
    // get this far.
    calibration->updateOperationMode (0x00);
    EXPECT_FALSE (calibration->calibrating);
}

TEST_F (CalibrationControllerTest, QueuedMessagesGoOutOneATickInOrder)
{
    SimulatedInstrument lumo (rig.ports, core->getDeviceByName ("Lumo R"));
    ASSERT_TRUE (connect());
    calibration = std::make_unique<CalibrationController> (*core->findFunction ("Lumo R", "Calibration"));
    const auto first = lumo.received.size();

    // Long enough to live on the heap, where a move assignment would lose the buffer.
    for (juce::uint8 i = 0; i < 3; ++i)
        calibration->midiQueue.push_back (lumo.frame (0x10, SimulatedInstrument::Bytes (40, i)));
    // The ticks are called by hand, so no time has to pass. The fourth finds the queue empty and
    // must send nothing.
    for (int tick = 0; tick < 4; ++tick)
        calibration->timerCallback();
    rig.settle();

    ASSERT_EQ (lumo.received.size(), first + 3);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ (lumo.received[first + i].getRawData()[9], i);
    EXPECT_TRUE (calibration->midiQueue.empty());
}

TEST_F (CalibrationControllerTest, EveryButtonSendsItsMessagesAtItsPaceInEachProtocol)
{
    // The packet model splits the amount low byte first: 20000 is 0x20 + 0x1C * 128 + 0x01 * 16384
    // = 32 + 3584 + 16384, followed by 1 for up or 2 for down. The note model puts channel 1 into
    // the status byte, 0x90 | 1 = 0x91 and 0x80 | 1 = 0x81, and sends no amount, so its registry
    // steps do not show up here.
    struct Case
    {
        const char* model;
        const char* button;
        std::vector<Sent> expected;
    };
    // Channel 1, point 2 selected. Queued messages leave 500 ms apart; "exit" asks again 500 ms later.
    const Case cases[] = {
        { "Tilde", "start", { { 500, tilde (0x03, { 0x10 }) }, { 1000, tilde (0x0D, { 1, 0, 0, 0, 0, 1 }) }, { 1500, tilde (0x02) } } },
        { "Tilde", "save", { { 0, tilde (0x0D, { 0x40, 0, 0, 0, 0, 0 }) } } },
        { "Tilde", "exit", { { 0, tilde (0x03, { 0x00 }) }, { 500, tilde (0x02) } } },
        { "Tilde", "default", { { 0, tilde (0x0D, { 0x20, 0, 0, 0, 0, 0 }) }, { 0, tilde (0x0D, { 1, 2, 0, 0, 0, 1 }) } } },
        { "Tilde", "coarse_increment", { { 0, tilde (0x0D, { 1, 2, 0x20, 0x1C, 0x01, 1 }) } } },
        { "Tilde", "coarse_decrement", { { 0, tilde (0x0D, { 1, 2, 0x20, 0x1C, 0x01, 2 }) } } },
        { "Tilde", "fine_increment", { { 0, tilde (0x0D, { 1, 2, 3, 0, 0, 1 }) } } },
        { "Tilde", "fine_decrement", { { 0, tilde (0x0D, { 1, 2, 3, 0, 0, 2 }) } } },
        { "Lumo R", "start", { { 500, lumoR (0x0E, 0x00) }, { 1000, lumoR (0x70, 0x01) } } },
        { "Lumo R", "save", { { 500, { 0x91, 0x31, 0x64 } }, { 1000, { 0x81, 0x31, 0x40 } } } },
        { "Lumo R", "exit", { { 500, { 0x91, 0x3D, 0x64 } }, { 1000, { 0x81, 0x3D, 0x64 } } } },
        { "Lumo R", "default", { { 500, lumoR (0x0F, 0x00) }, { 1000, lumoR (0x70, 0x01) } } },
        { "Lumo R", "coarse_increment", { { 500, { 0x91, 0x35, 0x64 } }, { 1000, { 0x81, 0x35, 0x40 } } } },
        { "Lumo R", "coarse_decrement", { { 500, { 0x91, 0x30, 0x64 } }, { 1000, { 0x81, 0x30, 0x40 } } } },
        { "Lumo R", "fine_increment", { { 500, { 0x91, 0x34, 0x64 } }, { 1000, { 0x81, 0x34, 0x40 } } } },
        { "Lumo R", "fine_decrement", { { 500, { 0x91, 0x32, 0x64 } }, { 1000, { 0x81, 0x32, 0x40 } } } },
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.model) + " " + c.button);
        // A fresh fixture per case, as a running timer or calibration from the case before could
        // shift or add messages.
        TearDown();
        SetUp();
        auto& controller = connectTo (c.model);
        controller.setCVChannel (1);
        controller.currentPoint = 2;

        EXPECT_TRUE (controller.pressButton (c.button));
        // The last message of the longest case leaves at 1500 and the timer stops at the tick
        // after it, at 2000; 2500 covers both.
        EXPECT_EQ (sentOver (2500), c.expected);
        EXPECT_FALSE (controller.isQueueTimerRunning());
        EXPECT_TRUE (controller.midiQueue.empty());
    }
    EXPECT_FALSE (core->calibrationController->pressButton ("unknown"));
}

TEST_F (CalibrationControllerTest, TheQueueTimerStopsOnTheFirstTickThatFindsItEmpty)
{
    auto& controller = connectTo ("Tilde");
    controller.pressButton ("start");
    EXPECT_TRUE (controller.awaitingModeReport); // at once, not when the query leaves
    // The button queued three messages, for 500, 1000 and 1500 ms. The tick at 2000 finds nothing
    // left and stops the timer, so 10 ms earlier it still runs.
    rig.advance (1990, 10);
    EXPECT_TRUE (controller.isQueueTimerRunning());
    rig.advance (10, 10);
    EXPECT_FALSE (controller.isQueueTimerRunning());

    // An action during the countdown restarts it.
    controller.pressButton ("start");
    rig.advance (300, 10);
    controller.pressButton ("start");
    // Without the restart the first message would arrive after the 200 ms left of the old
    // countdown.
    before = synth->received.size();
    const auto sent = sentOver (500);
    ASSERT_EQ (sent.size(), 1u);
    EXPECT_EQ (sent[0].atMs, 500); // counted from the second press
}

TEST_F (CalibrationControllerTest, CvValuesSplitTheAmountIntoSevenBitBytesAndRefuseWhatDoesNotFit)
{
    auto& controller = connectTo ("Tilde");
    (void) controller;
    // MIDI data bytes have a clear top bit, so target, point and mode go up to 127, and the amount
    // up to 2097151 in three bytes. A value outside that sends nothing at all rather than a
    // cut-off message: a byte such as 0x81 inside SysEx would be read as a status byte.
    struct Case
    {
        int target, point, amount, mode;
        std::optional<Bytes> payload;
    };
    const Case cases[] = {
        { 0, 1, 20000, 1, Bytes { 0, 1, 0x20, 0x1C, 0x01, 1 } },
        { 0x40, 0, 0, 0, Bytes { 0x40, 0, 0, 0, 0, 0 } },
        { 3, 127, (1 << 21) - 1, 2, Bytes { 3, 127, 0x7F, 0x7F, 0x7F, 2 } },
        { 128, 0, 1, 1, std::nullopt },
        { 0, 128, 1, 1, std::nullopt },
        { 0, -1, 1, 1, std::nullopt },
        { 0, 0, 1 << 21, 1, std::nullopt },
        { 0, 0, -1, 1, std::nullopt },
        { 0, 0, 1, 0x81, std::nullopt },
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.target) + " " + juce::String (c.point) + " " + juce::String (c.amount));
        // The message bypasses the queue timer, so sentOver (0) is enough to see it.
        CalibrationController::setCVValue (c.target, c.point, c.amount, c.mode);
        const auto sent = sentOver (0);
        if (c.payload)
            EXPECT_EQ (sent, (std::vector<Sent> { { 0, tilde (0x0D, *c.payload) } }));
        else
            EXPECT_TRUE (sent.empty());
    }
}

TEST_F (CalibrationControllerTest, LumoRNoteHandlersQueueTheirNoteOfTheSelectedChannel)
{
    using Handler = void (CalibrationController::*)();
    const std::pair<Handler, Bytes> cases[] = {
        { &CalibrationController::lumoR_IncrementCoarsePress, { 0x92, 0x35, 0x64 } },
        { &CalibrationController::lumoR_IncrementCoarseRelease, { 0x82, 0x35, 0x40 } },
        { &CalibrationController::lumoR_DecrementCoarsePress, { 0x92, 0x30, 0x64 } },
        { &CalibrationController::lumoR_DecrementCoarseRelease, { 0x82, 0x30, 0x40 } },
        { &CalibrationController::lumoR_IncrementFinePress, { 0x92, 0x34, 0x64 } },
        { &CalibrationController::lumoR_IncrementFineRelease, { 0x82, 0x34, 0x40 } },
        { &CalibrationController::lumoR_DecrementFinePress, { 0x92, 0x32, 0x64 } },
        { &CalibrationController::lumoR_DecrementFineRelease, { 0x82, 0x32, 0x40 } },
    };
    // Channel 2 gives the status bytes 0x90 | 2 = 0x92 and 0x80 | 2 = 0x82.
    calibration->setCVChannel (2);
    for (auto& [handler, bytes] : cases)
    {
        (calibration.get()->*handler)();
        ASSERT_EQ (calibration->midiQueue.size(), 1u);
        EXPECT_EQ (bytesOf (calibration->midiQueue.front()), bytes);
        calibration->midiQueue.clear();
    }
    EXPECT_FALSE (calibration->isQueueTimerRunning()); // the caller starts it

    // Channel 16 would turn the note-off 80|10 into a note-on 90: nothing is queued.
    calibration->setCVChannel (16);
    calibration->lumoR_DecrementCoarseRelease();
    EXPECT_TRUE (calibration->midiQueue.empty());
}

TEST_F (CalibrationControllerTest, ChoosingAPointSelectsItOnTheLumoROnly)
{
    auto& lumo = connectTo ("Lumo R");
    lumo.setCVChannel (3);
    // Point 2 lies beyond the single point of channel 3 and is taken all the same; unlike a
    // reported point, a chosen one is not held to the point list.
    lumo.selectPoint (2);
    EXPECT_EQ (lumo.currentPoint, 2);
    EXPECT_EQ (sentOver (1500), (std::vector<Sent> { { 500, { 0x93, 0x40, 0x64 } }, { 1000, { 0x83, 0x40, 0x40 } } }));
    EXPECT_EQ (teacher->lumoRPoint, 2);

    TearDown();
    SetUp();
    auto& tildeCalibration = connectTo ("Tilde");
    // The packet model needs no selection message, because its value messages carry the point
    // themselves.
    tildeCalibration.selectPoint (1);
    EXPECT_EQ (tildeCalibration.currentPoint, 1);
    EXPECT_TRUE (sentOver (1500).empty());
}

TEST_F (CalibrationControllerTest, APacketCalibrationRunsOnTheModeReports)
{
    auto& controller = connectTo ("Tilde");
    controller.queryDeviceMode();
    rig.settle();
    EXPECT_FALSE (controller.awaitingModeReport);
    EXPECT_FALSE (controller.calibrating);

    controller.setCVChannel (1);
    controller.pressButton ("start");
    // 1500 ms is when the third queued message, the mode query, leaves; calibrating follows its
    // report and not the button.
    rig.advance (1500, 10);
    EXPECT_TRUE (teacher->isCalibrating());
    EXPECT_TRUE (controller.calibrating); // the report of the queued query
    EXPECT_FALSE (controller.awaitingModeReport);

    controller.currentPoint = 2;
    controller.pressButton ("coarse_increment");
    controller.pressButton ("fine_decrement");
    controller.pressButton ("save");
    rig.settle();
    // The two steps act on the selected channel and point: 20000 up and 3 down leave 19997.
    EXPECT_EQ (teacher->trim (1, 2), 20000 - 3);
    EXPECT_EQ (teacher->storeCount, 1);

    // A report nobody asked for does not reach the controller.
    synth->mode = 0x00;
    // The report says not calibrating, so if it got through, the state would turn false.
    synth->send (synth->frame (0x03, { 0x00 }));
    rig.settle();
    EXPECT_TRUE (controller.calibrating);

    controller.pressButton ("exit");
    // The request to leave goes out at once, but the state changes only with the answer to the
    // query 500 ms later.
    rig.advance (490, 10);
    EXPECT_TRUE (controller.calibrating);
    rig.advance (10, 10);
    EXPECT_FALSE (controller.calibrating);
    EXPECT_FALSE (teacher->isCalibrating());
}

TEST_F (CalibrationControllerTest, AnUnansweredOrRefusedStartLeavesTheStateAsItWas)
{
    auto& controller = connectTo ("Tilde");
    // The instrument still answers the query, with a mode that is not calibrating, so the wait
    // ends.
    teacher->ignoreEnterRequests = true;
    controller.pressButton ("start");
    rig.advance (2000, 10);
    EXPECT_FALSE (controller.calibrating);
    EXPECT_FALSE (controller.awaitingModeReport);

    teacher->ignoreEnterRequests = false;
    // This time the answer is lost: the flag stays up, and the 2000 ms bring no timeout that would
    // clear it.
    synth->inject (SimulatedInstrument::Fault::drop);
    controller.pressButton ("start");
    rig.advance (2000, 10);
    EXPECT_FALSE (controller.calibrating);
    EXPECT_TRUE (controller.awaitingModeReport);
}

TEST_F (CalibrationControllerTest, OnlyTypeZeroModelsAreAskedForTheirMode)
{
    // Protocol and model id are those of the packet model, but the type is 2, and the type decides
    // about the query.
    writeModel ("other", R"({"devices":[{"devicename":"Other","protocol":3,"type":2,"modelid":["00","01","46"]}],
        "functions":[{"name":"Calibration","type":0}]})");
    load();
    synth = std::make_unique<SimulatedInstrument> (rig.ports, core->getDeviceByName ("Other"));
    ASSERT_TRUE (connect());
    before = synth->received.size();
    auto& controller = *core->calibrationController;
    controller.queryDeviceMode();
    EXPECT_FALSE (controller.awaitingModeReport);
    // Leaving calibration still goes out, only the query after it does not.
    controller.pressButton ("exit");
    // 1000 ms reach past the 500 ms at which a type 0 model would get its mode query.
    const auto sent = sentOver (1000);
    ASSERT_EQ (sent.size(), 1u);
    EXPECT_EQ (sent[0].atMs, 0);
}

TEST_F (CalibrationControllerTest, ALumoRCalibrationRunsOnItsReports)
{
    auto& controller = connectTo ("Lumo R");
    controller.pressButton ("start");
    // The second queued message, at 1000 ms, asks for the report that sets the state.
    rig.advance (1000, 10);
    EXPECT_TRUE (controller.calibrating);
    EXPECT_EQ (controller.currentPoint, 0);

    controller.pressButton ("coarse_increment");
    rig.advance (1000, 10);
    controller.pressButton ("fine_decrement");
    rig.advance (1000, 10);
    // The trim is in the simulated instrument's own steps; the registry steps of 50 and 2 would
    // have given 48.
    EXPECT_EQ (teacher->trim (0, 0), 19);

    controller.pressButton ("exit");
    // The button resets the local state itself, while its two notes reach the instrument at 500
    // and 1000 ms.
    EXPECT_FALSE (controller.calibrating); // at once, without a report
    EXPECT_EQ (controller.currentPoint, 0);
    rig.advance (1000, 10);
    EXPECT_FALSE (teacher->isCalibrating());

    // A short report is not passed on.
    teacher->shortReports = true;
    // State 2 would start a calibration if the report were accepted, so a state that stays false
    // shows that the short report was held back.
    teacher->lumoRState = 2;
    synth->send (teacher->lumoRReport());
    rig.settle();
    EXPECT_FALSE (controller.calibrating);
}

TEST_F (CalibrationControllerTest, TheExitQueryIsDroppedWithTheController)
{
    auto& controller = connectTo ("Tilde");
    controller.pressButton ("exit");
    rig.settle();
    // The request to leave calibration has already gone out; what remains is the query due 500 ms
    // after the press.
    before = synth->received.size();
    core->calibrationController.reset();
    EXPECT_TRUE (sentOver (1000).empty());
}

TEST_F (CalibrationControllerTest, StartIsRefusedInDemoAndTheInstrumentCalibrationsAreNot)
{
    for (const char* model : { "Tilde", "Lumo R" })
    {
        SCOPED_TRACE (model);
        dialogs.requests.clear();
        ASSERT_TRUE (core->gotoDemoDeviceByName (model));
        auto& controller = *core->calibrationController;
        // True only says that the button is known; the dialog, the empty queue and the unset flag
        // show that nothing was started.
        EXPECT_TRUE (controller.pressButton ("start"));
        ASSERT_EQ (dialogs.requests.size(), 1u);
        EXPECT_EQ (dialogs.requests[0].title, "Not available in demo");
        EXPECT_EQ (dialogs.requests[0].text,
                   "Calibration needs a connected " + juce::String (model) + ". Connect the device to use this feature.");
        EXPECT_TRUE (controller.midiQueue.empty());
        EXPECT_FALSE (controller.awaitingModeReport);
    }
    // No check for the instrument's own calibrations: the core sends nothing in demo.
    EXPECT_TRUE (CalibrationController::chooseDeviceCalibration ("Mod Wheel"));
    // Still the one dialog from the last loop pass, so the call above has shown none.
    EXPECT_EQ (dialogs.requests.size(), 1u);
    EXPECT_FALSE (CalibrationController::chooseDeviceCalibration ("Something"));
}

TEST_F (CalibrationControllerTest, TheInstrumentCalibrationsAreAskedForByPosition)
{
    connectTo ("Tilde");
    // The position in the name list is the number sent, so Mod Wheel, at index 2, sends 0x04 and
    // 2. Reordering the names or inserting one would change what the instrument is asked to do.
    for (int i = 0; i < CalibrationController::deviceCalibrationNames().size(); ++i)
    {
        CalibrationController::chooseDeviceCalibration (CalibrationController::deviceCalibrationNames()[i]);
        EXPECT_EQ (sentOver (0), (std::vector<Sent> { { 0, tilde (0x74, { 0x04, (juce::uint8) i }) } }));
    }
    EXPECT_EQ (CalibrationController::deviceCalibrationNames(),
               juce::StringArray ({ "VCA/VCF", "CV-Input", "Mod Wheel", "Pitch Wheel" }));
}
