#pragma once

#include <juce_events/juce_events.h>

#include "core/FileChooserSink.h"
#include "core/SchedulerTimer.h"

/** The wave presets and sequences of the wavetable synthesizer (model 00 01 39): dumps into .syx
    files ("receive") and sends of such files ("send"), one record at a time, each answered by
    the instrument, in one of six operations: a single preset or sequence, one bank of 100, or
    both banks.

    Its reply timer runs on the Scheduler clock. Message thread only. */
class WavePresetController : public juce::ChangeBroadcaster
{
public:
    /** One of the six operations: what it asks for, what comes back, how much. */
    struct Operation
    {
        juce::uint8 request;
        juce::uint8 record;
        int recordSize;
        int records;
    };
    static const Operation operations[6];

    static constexpr int replyTimeoutMs = 5000;
    static constexpr int recordsPerBank = 100;

    WavePresetController();
    ~WavePresetController() override;

    /** Starts a receive of receiveOperation. */
    void receivePresetData();
    /** Starts a send: the open dialog of a .syx file for sendOperation. */
    void sendPresetData();

    void dumpSinglePreset();
    void dumpSingleSequence();
    void dumpBankPreset();
    void dumpBankSequence();
    void dumpAllBank();
    void dumpAllSequence();

    /** A record from the instrument (74 06 preset, 74 0E sequence), taken while it was asked for. */
    void onReceivedWavePreset (const juce::uint8* message, int length);
    /** The instrument's answer to a sent record (74 12 or 74 0A): byte 12 = 01 took it. */
    void onReceivedWavePresetACK (const juce::uint8* message, int length);

    void sendSinglePreset();
    void sendSingleSequence();
    void sendCompleteBankPreset();
    void sendCompleteBankSequence();
    void sendAllBank();
    void sendAllSequence();

    /** Writes presetName into the first recordCount records of fileData and renews their checksums. */
    void applyPresetNameToBuffer (int recordSize, int recordCount);
    /** The save dialog of a finished dump (true) or the open dialog of a send (false). */
    void openSyxFile (bool save);
    void showAlertWindow (juce::String title, juce::String message);
    /** The reply time-out. */
    void timerCallback();
    bool isTimerRunning() const noexcept { return timer.isRunning(); }

    //==============================================================================
    std::unique_ptr<FileChooserSink::Dialog> fileChooser;
    int receiveOperation = 0;
    int receiveBank = 0;
    int receivePreset = 0;
    int sendOperation = 0;
    int sendBank = 0;
    int sendPreset = 0;
    juce::String presetName;
    int position = -1;
    int bankCounter = -1;
    /** 0 idle, 1 sending, 2 receiving. */
    int transferMode = 0;
    juce::MemoryBlock receivedData;
    juce::MemoryBlock fileData;

private:
    void request (bool sequence, int bank, int number);
    void requestInBank (bool sequence);
    void requestInAllBanks (bool sequence);
    void takeRecord (const juce::uint8* message, int length);
    void sendRecord (int offset, int size, int bank, int number);
    void sendInBank (int recordSize);
    void sendInAllBanks (int recordSize);
    void sendComplete();
    void endTransfer();
    void saveDump (const juce::File& file);
    void takeSendFile (const juce::File& file);
    void setProgress (double value);
    const Operation* operationOf (int value) const;

    /** The bank and number of the record asked for last. */
    int requestedBank = -1, requestedNumber = -1;
    SchedulerTimer timer { [this] { timerCallback(); } };

    JUCE_DECLARE_WEAK_REFERENCEABLE (WavePresetController)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WavePresetController)
};
