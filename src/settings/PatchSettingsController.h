#pragma once

#include <memory>

#include <juce_events/juce_events.h>

#include "core/SchedulerTimer.h"
#include "devices/Function.h"

/** The parameters of the instrument's current patch: the patch table and the KEM 27 reads of its
    values and of the current patch and bank. Created for the "PatchSettings" function. */
class PatchSettingsController : public juce::ChangeBroadcaster
{
public:
    explicit PatchSettingsController (Zandorvik::Function& function);
    ~PatchSettingsController() override;

    /** Loads the patch table named by the function's "patchsettingspath", then marks itself loaded. */
    void initialize();

    /** Asks the device for its current patch values in its model's way; nothing in demo mode,
        and, unless forced, nothing within readIntervalMs of the last accepted read. */
    void readPatchParameters (bool force);
    /** Starts the KEM 27 batched read, or puts it off in steps of startRetryMs while another
        exchange with the instrument runs. */
    void startKem27PatchParameterRead();
    /** Takes the next batch (the first one fills the pending lists) and sends it. */
    void getAllPatchKem27Parameters();
    /** One read request for these ids, in the form of the global read. */
    static void getPatchKem27Parameter (juce::Array<int> ids);

    /** One KEM 27 patch-parameter reply for the batch in flight. */
    void onReceiveKem27Parameter (const unsigned char* message, int length);
    /** The reply to the current-patch-and-bank query. */
    void onReceiveKem27PatchAndBank (const unsigned char* message, int length);
    /** The instrument refused the batch in flight. */
    void onReceiveKem27PatchNack();

    /** A KEM 27 patch read is running with a batch in flight. */
    bool kem27BatchInFlight() const { return busy && ! batchIds.isEmpty(); }

    /** The reply time-out of the batch in flight: the batch is sent again, at most three times,
        then the read is given up with the warning "Some Patch Parameters Were Not Read". */
    void timerCallback();
    bool isTimerRunning() const noexcept { return replyTimer.isRunning(); }

    /** Abandons a running read and an open patch-and-bank query. */
    void cancelKem27ParameterRead();
    /** Ends a read: asks for the current patch and bank and broadcasts a change. */
    void finishKem27PatchBatch();
    /** Asks the device for its current patch and bank (the ids of the global table, else 67 and 68). */
    void requestCurrentPatchAndBankKEM27();
    /** Stores the edited patch into its own slot (parameter 8 = 512 + 128 x bank + patch); while the
        current patch or bank is unknown it only says so. */
    void saveCurrentPatchKEM27();

    static constexpr int readIntervalMs = 1001;
    static constexpr int startRetryMs = 100;
    static constexpr int replyTimeoutMs = 3000;
    static constexpr int maxResends = 3;
    static constexpr int maxBatchIds = 64;
    static constexpr int patchAndBankTimeoutMs = 3000;
    static constexpr int storeParameterId = 8;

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
    /** Another exchange with the instrument runs: the global KEM 27 read, a dump-file task, a
        librarian operation. */
    static bool mustWait();
    void fillPendingLists();
    /** After a batch: the next one, or the end of the read. */
    void continueRead();
    void sendBatch();

    SchedulerTimer replyTimer { [this] { timerCallback(); } };
    /** Dies with the controller, so a deferred start or a query time-out finds it gone. */
    std::shared_ptr<int> lifetime = std::make_shared<int> (0);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PatchSettingsController)
};
