#include "settings/CalibrationController.h"

#include "core/CoreController.h"
#include "settings/GeneralController.h"

/** One thing a button of the calibration page does. */
struct CalibrationController::Step
{
    enum class Kind
    {
        queueMode,      ///< operation mode 03 [first] into the queue
        sendMode,       ///< operation mode 03 [first] at once
        queueModeQuery, ///< mode query 02 into the queue, the report awaited from now on
        queryModeLater, ///< the mode query after the exit delay
        queueCv,        ///< CV value 0D into the queue
        sendCv,         ///< CV value 0D at once
        queueLumoR,     ///< the Lumo R message F0 00 3B 6E 00 7F first second 00 00 F7
        queueNote,      ///< a Lumo R note-on and its note-off of velocity second
        call,           ///< one of the Lumo R note handlers
        leaveLumoR      ///< idle at once, back to the first point
    };

    Kind kind;
    int first;  ///< mode byte, CV target, Lumo R command or note
    int second; ///< CV point, Lumo R argument or note-off velocity
    int amount; ///< CV amount
    int mode;   ///< CV mode
    void (CalibrationController::*handler)();

    bool queues() const { return kind != Kind::sendMode && kind != Kind::sendCv && kind != Kind::queryModeLater && kind != Kind::leaveLumoR; }
};

namespace
{
using Step = CalibrationController::Step;
using Kind = Step::Kind;
using C = CalibrationController;

// Stand-ins resolved when the step runs.
constexpr int theChannel = -1, thePoint = -1, theCoarseStep = -1, theFineStep = -2;
constexpr int raise = 1, lower = 2, none = 0;
constexpr int storeTarget = 0x40, factoryTarget = 0x20;

Step mode (Kind kind, int value) { return { kind, value, 0, 0, 0, nullptr }; }
Step only (Kind kind) { return { kind, 0, 0, 0, 0, nullptr }; }
Step cv (Kind kind, int target, int point, int amount, int cvMode) { return { kind, target, point, amount, cvMode, nullptr }; }
Step lumoR (int command, int argument) { return { Kind::queueLumoR, command, argument, 0, 0, nullptr }; }
Step note (int number, int offVelocity) { return { Kind::queueNote, number, offVelocity, 0, 0, nullptr }; }
Step call (void (C::*handler)()) { return { Kind::call, 0, 0, 0, 0, handler }; }

struct ButtonRow
{
    const char* name;
    bool refusedInDemo;
    std::vector<Step> packet;
    std::vector<Step> lumoR;
};

const std::vector<ButtonRow>& buttonRows()
{
    static const std::vector<ButtonRow> rows {
        { "start", true,
          { mode (Kind::queueMode, 0x10), cv (Kind::queueCv, theChannel, 0, 0, raise), only (Kind::queueModeQuery) },
          { lumoR (0x0E, 0x00), lumoR (0x70, 0x01) } },
        { "save", false,
          { cv (Kind::sendCv, storeTarget, 0, 0, none) },
          { note (0x31, 0x40) } },
        { "exit", false,
          { mode (Kind::sendMode, 0x00), only (Kind::queryModeLater) },
          { note (0x3D, 0x64), only (Kind::leaveLumoR) } },
        { "default", false,
          { cv (Kind::sendCv, factoryTarget, 0, 0, none), cv (Kind::sendCv, theChannel, thePoint, 0, raise) },
          { lumoR (0x0F, 0x00), lumoR (0x70, 0x01) } },
        { "coarse_increment", false,
          { cv (Kind::sendCv, theChannel, thePoint, theCoarseStep, raise) },
          { call (&C::lumoR_IncrementCoarsePress), call (&C::lumoR_IncrementCoarseRelease) } },
        { "coarse_decrement", false,
          { cv (Kind::sendCv, theChannel, thePoint, theCoarseStep, lower) },
          { call (&C::lumoR_DecrementCoarsePress), call (&C::lumoR_DecrementCoarseRelease) } },
        { "fine_increment", false,
          { cv (Kind::sendCv, theChannel, thePoint, theFineStep, raise) },
          { call (&C::lumoR_IncrementFinePress), call (&C::lumoR_IncrementFineRelease) } },
        { "fine_decrement", false,
          { cv (Kind::sendCv, theChannel, thePoint, theFineStep, lower) },
          { call (&C::lumoR_DecrementFinePress), call (&C::lumoR_DecrementFineRelease) } },
    };
    return rows;
}

constexpr int deviceCalibrationPacket = 0x74, deviceCalibrationSubPacket = 0x04;
} // namespace

bool CalibrationController::pressButton (const juce::String& name)
{
    JUCE_ASSERT_MESSAGE_THREAD
    const auto& rows = buttonRows();
    const auto row = std::find_if (rows.begin(), rows.end(), [&] (const ButtonRow& r) { return name == r.name; });
    if (row == rows.end())
        return false;

    auto* core = CoreController::getInstance();
    if (row->refusedInDemo && core->rejectInDemo ("Calibration"))
        return true;

    bool queued = false;
    for (auto& step : core->currentDevice().protocol == 0 ? row->lumoR : row->packet)
    {
        run (step);
        queued = queued || step.queues();
    }
    if (queued)
        startQueueTimer();
    return true;
}

void CalibrationController::run (const Step& step)
{
    const int target = step.first == theChannel ? selectedChannel : step.first;
    const int point = step.second == thePoint ? currentPoint : step.second;
    const int amount = step.amount == theCoarseStep ? coarseStep : step.amount == theFineStep ? fineStep : step.amount;

    switch (step.kind)
    {
        case Kind::queueMode:      queueOperationMode (step.first); break;
        case Kind::sendMode:       sendOperationMode (step.first); break;
        case Kind::queueModeQuery: queueModeQuery(); break;
        case Kind::queryModeLater: queryModeAfterExit(); break;
        case Kind::queueCv:        queueCvValue (target, point, amount, step.mode); break;
        case Kind::sendCv:         setCVValue (target, point, amount, step.mode); break;
        case Kind::queueLumoR:     queueLumoRCommand (step.first, step.second); break;
        case Kind::queueNote:      queueNotePair (step.first, step.second); break;
        case Kind::call:           (this->*step.handler)(); break;
        case Kind::leaveLumoR:     leaveLumoRCalibration(); break;
    }
}

//==============================================================================
const juce::StringArray& CalibrationController::deviceCalibrationNames()
{
    // The position in the list is the data byte the instrument expects.
    static const juce::StringArray names { "VCA/VCF", "CV-Input", "Mod Wheel", "Pitch Wheel" };
    return names;
}

bool CalibrationController::chooseDeviceCalibration (const juce::String& name)
{
    const int index = deviceCalibrationNames().indexOf (name);
    if (index < 0)
        return false;
    GeneralController::setOneParameter (deviceCalibrationPacket, deviceCalibrationSubPacket, { (juce::uint8) index }, name);
    return true;
}
