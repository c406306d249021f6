#pragma once

#include <juce_events/juce_events.h>

#include "core/FileChooserSink.h"
#include "devices/Function.h"

/** The sample librarian of the sample drum machines: slot names, sample infos, the slot table of
    one bank, and the state of uploads, bank files, backup and restore. Created for the model's
    "Sample" function. */
class SampleController : public juce::ChangeBroadcaster,
                         public juce::Timer
{
public:
    using Bytes = juce::Array<juce::uint8>;

    explicit SampleController (Zandorvik::Function& function);
    ~SampleController() override;

    /** 7-in-8 packing (Zandorvik::Tool::PackSysexData), the last group padded with zeros: returns
        ceil(length / 7) * 8; out must have room for that. */
    static juce::uint16 PackSysexData (const juce::uint8* in, juce::uint8* out, juce::uint32 length);

    /** Asks for the slot table of a bank (0 to 15). */
    void requestBankData (int bank);

    /** The status of the last sample, bank or restore message (the second argument is not read). */
    void receivedACK (int status, int);
    /** The sample-info reply (78 30): its "SMPH" records become sampleInfos. */
    void receivedAllSampleInfos (const juce::uint8* message, int length);
    /** One backup reply (78 31): appended to the backup and the 2000 ms silence timer restarted. */
    void receivedAllUserSampleData (const juce::uint8* message, int length);
    /** A bank reply (78 4x): the bank's slot table and name. */
    void receivedBankData (const juce::uint8* message, int length);

    void timerCallback() override;

    //==============================================================================
    /** 1 selects 16-byte slot records, any other value 14-byte records. */
    int functionType = 0;
    int slotCount = 16;
    juce::StringArray slotNames;
    juce::int64 maxSampleBytes = 1048576;
    int bankCount = 16;
    int currentBank = 0;
    juce::StringArray bankNames;
    /** Bytes 9 to 11 of the last bank reply, sent back with the bank. */
    int bankReplyHeader[3] = { 0x40, 0, 0 };
    Bytes bankData;
    juce::Array<int> bankSampleNumbers;
    juce::Array<int> bankSampleTable;
    /** One object per sample on the instrument: "depth", "name", "length". */
    juce::Array<juce::var> sampleInfos;
    /** 0 single-sample upload, 1 list upload, 2 slot arrangement. */
    int currentState = 0;
    bool sampleInfosRequested = false;
    /** A sent message waits for its status reply. */
    bool awaitingStatus = false;
    juce::String sampleName;
    bool uploadStarted = false;
    std::unique_ptr<FileChooserSink::Dialog> fileChooser;
    bool backupRunning = false;
    bool backupPart2Requested = false;
    Bytes backupData;
    bool restoreRunning = false;
    Bytes restoreData;
    int restorePosition = 0;
    bool bankExportRunning = false;
    Bytes bankExportData;
    bool bankImportRunning = false;

private:
    int recordSize() const;
    void readSlotTable();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SampleController)
};
