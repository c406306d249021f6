#include "settings/CalibrationController.h"

#include "support/SimulatedCoreFixture.h"

class CalibrationControllerTest : public SimulatedCoreFixture
{
protected:
    void SetUp() override
    {
        writeModel ("lumo", R"({"devices":[{"devicename":"Lumo R","protocol":0,"modelid":["00","7F","00"]}],
            "functions":[{"name":"Calibration","type":2,"coarsestep":50,"finestep":2,"cvimage":"cv.png","cvchannels":[
                {"label":"CV 1","points":[{"name":"0V","value":0},{"name":"5V","value":5,"offset":3}]},
                {"label":"","points":[]},
                "not a channel",
                {"label":"CV 3","points":[{"name":"1V","value":1}]}]}]})");
        load();
        core->currentDeviceName = "Lumo R";
        calibration = std::make_unique<CalibrationController> (*core->findFunction ("Lumo R", "Calibration"));
    }

    std::unique_ptr<CalibrationController> calibration;
};

TEST_F (CalibrationControllerTest, ChannelsAndPointsComeFromTheFunction)
{
    EXPECT_EQ (calibration->coarseStep, 50);
    EXPECT_EQ (calibration->fineStep, 2);
    EXPECT_EQ (calibration->calibrationType, 2);
    EXPECT_EQ (calibration->imagePath, temp.file ("Devices/lumo").getFullPathName() + "/cv.png");
    EXPECT_EQ (calibration->channelLabels, juce::StringArray ({ "CV 1", "CV 3" }));
    EXPECT_EQ (calibration->pointNames, juce::StringArray ({ "0V", "5V" }));
    ASSERT_EQ (calibration->channelPoints.count (0), 1u);
    EXPECT_EQ (calibration->channelPoints[0][1].offset, 3);
    EXPECT_EQ (calibration->channelPoints.count (1), 0u); // no points
    EXPECT_EQ (calibration->channelPoints.count (3), 1u); // keyed by the position in the list

    calibration->setCVChannel (3);
    EXPECT_EQ (calibration->pointNames, juce::StringArray ({ "1V" }));
    calibration->setCVChannel (1);
    EXPECT_TRUE (calibration->pointNames.isEmpty());
}

TEST_F (CalibrationControllerTest, ReportsSetTheCalibrationState)
{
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
    calibration->updateOperationMode (0x00);
    EXPECT_FALSE (calibration->calibrating);
}

TEST_F (CalibrationControllerTest, QueuedMessagesGoOutOneATickInOrder)
{
    SimulatedInstrument lumo (rig.ports, core->getDeviceByName ("Lumo R"));
    ASSERT_TRUE (connect());
    calibration = std::make_unique<CalibrationController> (*core->findFunction ("Lumo R", "Calibration"));
    const auto before = lumo.received.size();

    // Long enough to live on the heap, where a move assignment would lose the buffer.
    for (juce::uint8 i = 0; i < 3; ++i)
        calibration->midiQueue.push_back (lumo.frame (0x10, SimulatedInstrument::Bytes (40, i)));
    for (int tick = 0; tick < 4; ++tick)
        calibration->timerCallback();
    rig.settle();

    ASSERT_EQ (lumo.received.size(), before + 3);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ (lumo.received[before + i].getRawData()[9], i);
    EXPECT_TRUE (calibration->midiQueue.empty());
}
