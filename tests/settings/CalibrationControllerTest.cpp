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
