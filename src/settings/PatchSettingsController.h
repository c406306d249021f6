#pragma once

#include <juce_events/juce_events.h>

#include "devices/Function.h"

/** The parameters of the instrument's current patch: the patch table and the KEM 27 reads of its
    values and of the current patch and bank. Created for the "PatchSettings" function. */
class PatchSettingsController : public juce::ChangeBroadcaster,
                                public juce::Timer
{
public:
    explicit PatchSettingsController (Zandorvik::Function& function);
    ~PatchSettingsController() override;

    /** Loads the patch table named by the function's "patchsettingspath", then marks itself loaded. */
    void initialize();

    /** One KEM 27 patch-parameter reply for the batch in flight. */
    void onReceiveKem27Parameter (const unsigned char* message, int length);
    /** The reply to the current-patch-and-bank query. */
    void onReceiveKem27PatchAndBank (const unsigned char* message, int length);
    /** The instrument refused the batch in flight. */
    void onReceiveKem27PatchNack();

    /** A KEM 27 patch read is running with a batch in flight. */
    bool kem27BatchInFlight() const { return busy && ! batchIds.isEmpty(); }

    void timerCallback() override;

    //==============================================================================
    bool loaded = false;
    Zandorvik::Function& function;
    juce::Array<juce::var> rows;
    /** One object per parameter with "parameterId", "byteIdx", "numBytes" and the live "value". */
    juce::Array<juce::var> parameters;
    juce::int64 lastReadTimeMs = 0;
    juce::Array<int> pendingIds;
    juce::Array<int> pendingIndices;
    juce::Array<int> batchIndices;
    juce::Array<int> batchIds;
    bool morePending = false;
    int batchSize = 0;
    /** A KEM 27 patch read is running. */
    bool busy = false;
    int retries = 0;
    bool singleMode = false;
    int currentPatch = -1;
    int currentBank = -1;
    /** The current-patch-and-bank query waits for its reply. */
    bool awaitingPatchAndBank = false;
    int patchAndBankToken = 0;
    bool startDeferred = false;

private:
    juce::Array<int> unpackValues (const unsigned char* message, int length) const;
    void endRead();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PatchSettingsController)
};
