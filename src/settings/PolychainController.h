#pragma once

#include <map>
#include <memory>

#include <juce_events/juce_events.h>

#include "devices/Function.h"

/** The poly chain of several units of one model: the choice lists of the page, the chain state
    reported by the first unit and the queries for it. Created for the "PolyChain" function. */
class PolychainController : public juce::ChangeBroadcaster
{
public:
    explicit PolychainController (Zandorvik::Function& function);
    ~PolychainController() override;

    /** Refills deviceCountList for voiceModeName. */
    void rebuildDeviceList();
    /** Refills monoIndexList with 1 to totalDeviceIndex + 2, then broadcasts. */
    void rebuildMonoList();

    /** Asks for the operation mode (packet 02) and waits for it. */
    void queryDeviceMode();
    /** The reported mode: 21 chain set-up, 20 chain on, 00 chain off; others are ignored. */
    void updateOperationMode (int mode);
    /** Asks for the chain settings (packet 7E) and waits for them. */
    void queryPolyChain();
    void updatePolyChain (int total, int voiceMode, int monoIndex, int priority);

    // The page's choices, by list position.
    /** Another device count; in Mono mode the mono list follows. */
    void selectTotalDevice (int position);
    /** Another voice mode: its device list is rebuilt, then a change is broadcast. */
    void selectVoiceMode (int position);
    void selectMonoIndex (int position) { monoIndex = position; }
    void selectPriority (int position) { priority = position; }

    /** Switches the chain on: chain set-up, the device count, the voice mode, then chain on, as
        steps on the Scheduler, and asks for the mode at the end. Only while the chain is off,
        its settings are known, no command waits and the selected count is an entry of the list,
        else a warning says which; true when the sequence started. Refused in demo mode. */
    bool enableChain();
    /** Switches the chain off and asks for the mode 500 ms later; always accepted (a sequence
        still running finishes first). Refused in demo mode. */
    void disableChain();

    /** The pauses of the sequences, in ms. */
    static constexpr int setUpPauseMs = 500;
    static constexpr int stepPauseMs = 100;
    static constexpr int settlePauseMs = 500;

    //==============================================================================
    juce::StringArray deviceCountList;
    juce::StringArray voiceModeList;
    juce::StringArray monoIndexList;
    juce::StringArray priorityList;
    int totalDeviceIndex = 0;
    int voiceModeIndex = 0;
    int monoIndex = 0;
    int priority = 0;
    bool chainEnabled = false;
    bool commandPending = false;
    bool settingsReady = false;
    /** A mode query is unanswered. */
    bool awaitingMode = false;
    /** A chain-settings query is unanswered. */
    bool awaitingSettings = false;
    juce::String voiceModeName;
    /** The instrument's voice-mode codes. */
    std::map<int, juce::String> voiceModeNames;
    /** An enable or disable sequence is between its steps. */
    bool sequenceRunning = false;
    /** "Disable" was chosen while a sequence ran; it follows that sequence. */
    bool disableQueued = false;

private:
    static juce::StringArray countList (int first, int last, int step);
    void send (int packet);
    void send (int packet, std::initializer_list<int> payload);
    /** Why "Enable" cannot start now, in the user's words; empty when it can. */
    juce::String whyEnableIsRefused() const;
    /** The device count of the selected entry (pairs halved for Unison-2); 0 when none is selected. */
    int selectedTotal() const;
    /** The code of the selected voice mode; 1 (Poly) when none matches. */
    int selectedModeCode() const;
    /** Runs the step after the pause unless the controller is gone by then. */
    void after (int milliseconds, std::function<void()> step);
    void finishSequence();

    /** Dies with the controller, so a step armed earlier finds it gone. */
    std::shared_ptr<int> lifetime = std::make_shared<int> (0);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PolychainController)
};
