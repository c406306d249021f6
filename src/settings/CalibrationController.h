#pragma once

#include <deque>
#include <map>

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_events/juce_events.h>

#include "devices/Function.h"
#include "settings/CVPoint.h"

/** The CV calibration of the connected model: its channels and points from the registry, the state
    of a calibration and a queue of messages sent one every 500 ms. Created for the "Calibration" function. */
class CalibrationController : public juce::ChangeBroadcaster,
                              public juce::ChangeListener,
                              public juce::Timer
{
public:
    explicit CalibrationController (Zandorvik::Function& function);
    ~CalibrationController() override;

    /** Makes the channel the selected one and reloads pointNames. */
    void setCVChannel (int channel);
    /** Asks a type-0 model for its operation mode and waits for it. */
    void queryDeviceMode();
    /** The reported mode: calibrating when it is 10. */
    void updateOperationMode (int mode);
    /** The Lumo R calibration report: calibrating when the state is 2, with the current point. */
    void lumoR_OnCalibrationReport (int state, int point);

    void changeListenerCallback (juce::ChangeBroadcaster*) override {}
    /** Sends the first queued message, or stops when the queue is empty. */
    void timerCallback() override;

    //==============================================================================
    juce::String imagePath;
    int fineStep = 1;
    int coarseStep = 20;
    bool calibrating = false;
    juce::StringArray channelLabels;
    int selectedChannel = 0;
    juce::StringArray pointNames;
    int currentPoint = 0;
    /** A mode query was sent and its report has not come. */
    bool awaitingModeReport = false;
    /** The points of each channel, keyed by the channel's position in "cvchannels". */
    std::map<int, juce::Array<CVPoint>> channelPoints;
    /** 0 full calibration page, 1 diagram only, 2 choice of the instrument's own calibrations. */
    int calibrationType = 0;
    /** Taken from the front without move-assigning a message (the framework's leaks its buffer). */
    std::deque<juce::MidiMessage> midiQueue;

private:
    void readChannels (const juce::var& channels);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CalibrationController)
};
