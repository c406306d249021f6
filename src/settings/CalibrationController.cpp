#include "settings/CalibrationController.h"

#include "core/CoreController.h"
#include "devices/ToolSysex.h"

namespace
{
const Zandorvik::Device& currentDevice()
{
    return CoreController::getInstance()->currentDevice();
}
} // namespace

CalibrationController::CalibrationController (Zandorvik::Function& function)
{
    for (auto& property : function.properties)
    {
        const auto key = property.name.toString();
        if (key == "coarsestep")
            coarseStep = (int) property.value;
        else if (key == "finestep")
            fineStep = (int) property.value;
        else if (key == "type")
            calibrationType = (int) property.value;
        else if (key == "cvimage")
            imagePath = currentDevice().folderPath + "/" + property.value.toString();
        else if (key == "cvchannels")
            readChannels (property.value);
    }
    setCVChannel (selectedChannel);
}

CalibrationController::~CalibrationController()
{
    stopTimer();
}

void CalibrationController::readChannels (const juce::var& channels)
{
    channelLabels.clear();
    channelPoints.clear();
    if (! channels.isArray())
        return;

    for (int j = 0; j < channels.size(); ++j)
    {
        const auto& channel = channels[j];
        if (! channel.isObject())
            continue;
        if (const auto label = channel["label"].toString(); label.isNotEmpty())
            channelLabels.add (label);

        juce::Array<CVPoint> points;
        if (const auto& list = channel["points"]; list.isArray())
            for (auto& point : *list.getArray())
                if (point.isObject())
                    points.add ({ point["name"].toString(), (int) point["value"],
                                  point.hasProperty ("offset") ? (int) point["offset"] : 0 });
        if (! points.isEmpty())
            channelPoints[j] = points;
    }
}

void CalibrationController::setCVChannel (int channel)
{
    JUCE_ASSERT_MESSAGE_THREAD
    selectedChannel = channel;
    pointNames.clear();
    if (auto found = channelPoints.find (channel); found != channelPoints.end())
        for (auto& point : found->second)
            pointNames.add (point.name);
}

void CalibrationController::queryDeviceMode()
{
    JUCE_ASSERT_MESSAGE_THREAD
    const auto& device = currentDevice();
    if (device.type != 0)
        return;
    using namespace Zandorvik::Tool;
    CoreController::getInstance()->sendMidiMessageNow (buildSysexMessage_PKTWithNoValue (
        device.protocol, modelByte (device, 0), modelByte (device, 1), modelByte (device, 2), 0x02));
    awaitingModeReport = true;
}

void CalibrationController::updateOperationMode (int mode)
{
    JUCE_ASSERT_MESSAGE_THREAD
    awaitingModeReport = false;
    calibrating = mode == 0x10;
    sendChangeMessage();
}

void CalibrationController::lumoR_OnCalibrationReport (int state, int point)
{
    JUCE_ASSERT_MESSAGE_THREAD
    calibrating = state == 2;
    if (! calibrating)
        currentPoint = 0;
    else if (point < pointNames.size())
        currentPoint = point;
    sendChangeMessage();
}

void CalibrationController::timerCallback()
{
    JUCE_ASSERT_MESSAGE_THREAD
    if (midiQueue.empty())
    {
        stopTimer();
        return;
    }
    const auto next = midiQueue.front();
    midiQueue.pop_front();
    CoreController::getInstance()->sendMidiMessageNow (next);
}
