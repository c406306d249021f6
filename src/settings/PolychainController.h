#pragma once

#include <map>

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

private:
    static juce::StringArray countList (int first, int last, int step);
    void send (int packet);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PolychainController)
};
