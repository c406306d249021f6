#pragma once

#include <deque>
#include <map>
#include <memory>
#include <optional>

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_events/juce_events.h>

#include "core/SchedulerTimer.h"
#include "devices/Function.h"
#include "settings/CVPoint.h"

/** The CV calibration of the connected model: its channels and points from the registry, the state
    of a calibration and a queue of messages sent one every 500 ms. Created for the "Calibration" function.

    Models of protocol 0 (the Lumo R) speak fixed SysEx messages and note pairs; every other model
    speaks the packet protocol (operation mode 03, mode query 02, CV value 0D). */
class CalibrationController : public juce::ChangeBroadcaster,
                              public juce::ChangeListener
{
public:
    explicit CalibrationController (Zandorvik::Function& function);
    ~CalibrationController() override;

    /** Makes the channel the selected one and reloads pointNames. */
    void setCVChannel (int channel);
    /** Sends a CV value message to the connected model at once: target (a channel, 40 store,
        20 factory calibration), point, a 21-bit amount and mode (1 raise, 2 lower). Nothing is
        sent when a field does not fit its bytes. */
    static void setCVValue (int target, int point, int amount, int mode);
    /** Asks a type-0 model for its operation mode and waits for it. */
    void queryDeviceMode();
    /** The reported mode: calibrating when it is 10. */
    void updateOperationMode (int mode);
    /** The Lumo R calibration report: calibrating when the state is 2, with the current point. */
    void lumoR_OnCalibrationReport (int state, int point);

    // Lumo R steps: each queues one note message of the selected channel (the caller starts the timer).
    void lumoR_IncrementCoarsePress();
    void lumoR_IncrementCoarseRelease();
    void lumoR_DecrementCoarsePress();
    void lumoR_DecrementCoarseRelease();
    void lumoR_IncrementFinePress();
    void lumoR_IncrementFineRelease();
    void lumoR_DecrementFinePress();
    void lumoR_DecrementFineRelease();

    /** The page's buttons by name ("start", "save", "exit", "default", "coarse_increment", …), in the
        protocol of the connected model; false for a name it does not know. */
    bool pressButton (const juce::String& name);
    /** The point toggle n was switched on: it becomes the current point (the Lumo R also selects it). */
    void selectPoint (int point);
    /** The calibrations that the instrument of a type-2 page guides itself, by button text. */
    static const juce::StringArray& deviceCalibrationNames();
    /** Asks the instrument for one of them (packet 74, sub-packet 04, its index); false for an unknown name. */
    static bool chooseDeviceCalibration (const juce::String& name);

    /** Starts (or restarts) the countdown of the queue. */
    void startQueueTimer();
    bool isQueueTimerRunning() const noexcept { return queueTimer.isRunning(); }

    void changeListenerCallback (juce::ChangeBroadcaster*) override {}
    /** Sends the first queued message, or stops when the queue is empty. */
    void timerCallback();

    static constexpr int queueIntervalMs = 500;
    /** Between leaving calibration and asking for the mode again (packet protocol). */
    static constexpr int exitQueryDelayMs = 500;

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

    struct Step;

private:
    void readChannels (const juce::var& channels, bool lumoR);
    void run (const Step& step);
    void queueCvValue (int target, int point, int amount, int mode);
    void queueOperationMode (int mode);
    void sendOperationMode (int mode);
    void queueModeQuery();
    void queueLumoRCommand (int command, int argument);
    void queueNote (bool on, int note, int velocity);
    void queueNotePair (int note, int offVelocity);
    void leaveLumoRCalibration();
    void queryModeAfterExit();

    SchedulerTimer queueTimer { [this] { timerCallback(); } };
    /** Delayed steps hold a weak pointer to this, so a controller deleted meanwhile does nothing. */
    std::shared_ptr<int> lifetime = std::make_shared<int> (0);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CalibrationController)
};
