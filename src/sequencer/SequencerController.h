#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_events/juce_events.h>

#include <deque>

#include "core/FileChooserSink.h"
#include "devices/Function.h"
#include "core/SchedulerTimer.h"
#include "sequencer/SequencerData00.h"
#include "sequencer/SequencerData01.h"
#include "sequencer/SequencerData02.h"
#include "sequencer/SequencerData03.h"
#include "sequencer/SequencerData04.h"
#include "sequencer/SequencerData05.h"
#include "sequencer/SequencerData06.h"
#include "sequencer/SequencerData07.h"
#include "sequencer/SequencerData08.h"
#include "sequencer/SequencerData09.h"
#include "sequencer/SequencerData10.h"
#include "sequencer/SequencerData11.h"
#include "sequencer/SequencerData12.h"
#include "sequencer/SequencerGeometry.h"

class PatternBankFile;
class PatternBankFileWriter;
class PatternBankLayout;
class PatternFile;

/** The connected model's step sequencer: one pattern model of every sequencer type, recall and
    reply decoding, the global blocks, bank dump and merge with .sqs files, pattern export and
    import with .seq files, acknowledgements and the paced sending of queued requests.

    Each per-type operation serves the model of its own type; replies are decoded into the model
    of the request they answer. A reply is taken only while a request of its kind is outstanding
    (a song-mode reply by its block code); the instrument need not echo the request's selector
    bytes. A dump is stricter: it appends only the reply that names the record asked for, and
    takes a reply that names no record only when no second one follows it. isWaitingForData is
    set while requests are outstanding or a dump runs.

    The controller's one timer is a SchedulerTimer it owns (tests advance the Scheduler's clock).
    All entry points are for the message thread.
*/
class SequencerController : public juce::ChangeBroadcaster
{
public:
    using Bytes = juce::Array<juce::uint8>;

    explicit SequencerController (Zandorvik::Function& function);
    ~SequencerController() override;

    //==============================================================================
    // The timer: request pacing and the deadlines of dumps, merges and stores
    void timerCallback();
    void startTimer (int intervalMs);
    void stopTimer();
    bool isTimerRunning() const noexcept { return timer.isRunning(); }
    int getTimerInterval() const noexcept { return timer.getInterval(); }

    //==============================================================================
    // Acknowledgements and stores
    /** A device acknowledgement with its status (0 accepted), offered while a store or a merge waits. */
    void receivedACK (int status, int);
    /** Sends the record at the running merge's position (again, after a refusal or a time-out). */
    void continueMergeSequencerData();
    /** Arms the wait for a store's acknowledgements (1 for types 6 and 11, 3 for type 12) with
        its 3000 ms deadline; the store's completion or failure is then shown by the controller. */
    void armStoreAcknowledgement (int acknowledgements);
    /** Sends one maker frame with this command and payload to the connected device at once. */
    void sendToDevice (int command, const Bytes& payload);
    /** The editors' Store: writes the type's model to the device as 78 messages (song-mode types
        their global, song and pattern blocks in this order) and arms the acknowledgement wait of
        types 6, 11 and 12. Refused (false, nothing sent) while an earlier store still waits, since
        its late acknowledgements would be counted for this one, and for a type without a pattern. */
    bool storeSequencerData (int type);
    /** An editor's Store button: storeSequencerData, or a warning that says why it was refused. */
    void storeFromEditor (int type);
    static inline const juce::String storeRefusedText {
        "The previous store is still waiting for the device's answer. Try again when it has finished."
    };
    /** The 78 payloads that storeSequencerData sends, in order. */
    juce::Array<Bytes> storePayloads (int type);

    //==============================================================================
    // Recall and replies
    void recallSequencerData00();
    void recallSequencerData01();
    void recallSequencerData02();
    void recallSequencerData03();
    void recallSequencerData04();
    void recallSequencerData05();
    void recallSequencerData06();
    void recallSequencerData07();
    void recallSequencerData08();
    void recallSequencerData10();
    void recallSequencerData11();
    void recallSequencerData12();

    /** A packet-78 reply payload from the core's dispatch. */
    void receivedSequencerData (const juce::uint8* payload, int length);
    /** True when a reply payload answers a request that is still outstanding. */
    bool isExpectedReply (const juce::uint8* payload, int length) const;

    /** Decoders of a reply payload (two selector bytes, then the image as nibble pairs; type 11
        the image itself) into the model of their type. A short payload changes nothing. */
    void receivedSequencerData00 (const juce::uint8* payload, int length);
    void receivedSequencerData01 (const juce::uint8* payload, int length);
    void receivedSequencerData03 (const juce::uint8* payload, int length);
    void receivedSequencerData11 (const juce::uint8* payload, int length);

    //==============================================================================
    // Global blocks
    /** Asks for the global block of the song-mode types; nothing for the other types. */
    void loadGlobalData();
    /** Send the model's global block to the device; refused (false) until a global block of that
        model was read from the device or a file, so defaults never overwrite the device's globals. */
    bool saveGlobalData07();
    bool saveGlobalData10();
    bool saveGlobalData12();
    /** The global settings page's write-through: for a sequencer-global setting with sub-packet -1,
        stores the value into its model and saves that global block. True when the setting was one. */
    bool writeThroughGlobalSetting (const juce::String& settingName, int subPacket, const Bytes& value);

    //==============================================================================
    // Bank dump and merge (.sqs)
    void dumpSequencerData00();
    void dumpSequencerData01();
    void dumpSequencerData03();
    void dumpSequencerData04();
    void dumpSequencerData05();
    void dumpSequencerData06();
    void dumpSequencerData07();
    void dumpSequencerData08();
    void dumpSequencerData10();
    void dumpSequencerData11();
    void dumpSequencerData12();
    /** Dumps the device's whole pattern memory of this type into the file, which is replaced
        only when the dump completes. Ignored while a dump or merge runs. */
    void dumpBankToFile (int type, const juce::File& file);

    void mergeSequencerData00();
    void mergeSequencerData01();
    void mergeSequencerData03();
    void mergeSequencerData04();
    void mergeSequencerData05();
    void mergeSequencerData06();
    void mergeSequencerData07();
    void mergeSequencerData08();
    void mergeSequencerData10();
    void mergeSequencerData11();
    void mergeSequencerData12();
    /** Checks the bank file and writes it back into the device record by record; a file of
        another model is merged only after the user agrees. Ignored while a dump or merge runs. */
    void mergeBankFromFile (int type, const juce::File& file);

    //==============================================================================
    // Pattern files (.seq); they need no device
    void exportSequencerData00();
    void exportSequencerData01();
    void exportSequencerData02();
    void exportSequencerData03();
    void exportSequencerData04();
    void exportSequencerData05();
    void exportSequencerData06();
    void exportSequencerData07();
    void exportSequencerData08();
    void exportSequencerData10();
    void exportSequencerData11();
    void exportSequencerData12();
    /** Writes the current pattern of this type's model into the file; true when it was written. */
    bool exportPatternToFile (int type, const juce::File& file);

    void importSequencerData00();
    void importSequencerData01();
    void importSequencerData02();
    void importSequencerData03();
    void importSequencerData04();
    void importSequencerData05();
    void importSequencerData06();
    void importSequencerData07();
    void importSequencerData08();
    void importSequencerData10();
    void importSequencerData11();
    void importSequencerData12();
    /** Reads a pattern file into this type's model; a file of another model is imported only
        after the user agrees, and a damaged one changes nothing. */
    void importPatternFromFile (int type, const juce::File& file);

    /** The drum row names of the controller's type, top row first. */
    juce::StringArray getDrumNames() const;

    //==============================================================================
    // Codecs
    /** 7 bytes in 8 (Zandorvik::Tool::PackSysexData): a carrier whose bit k is bit 7 of byte k, then
        the 7 low parts; a short last group is padded with zeros. Returns 8 x ceil (length / 7). */
    static juce::uint16 PackSysexData (const juce::uint8* in, juce::uint8* out, juce::uint32 length);
    /** The inverse of PackSysexData; a trailing group of fewer than 8 bytes is ignored. Returns 7 x (length / 8). */
    static juce::uint16 UnpackSysexData (const juce::uint8* in, juce::uint8* out, juce::uint32 length);
    static Bytes packBlock (const juce::uint8* in, int length);
    static Bytes unpackBlock (const juce::uint8* in, int length);
    /** The type-2 form of 7 in 8: the carrier's bit 6 - k is bit 7 of byte k, a short last group is not padded. */
    static Bytes packHighFirst (const juce::uint8* in, int length);
    /** Its inverse, stopping after maxOut bytes. */
    static Bytes unpackHighFirst (const juce::uint8* in, int length, int maxOut);

    /** Each byte as its high nibble, then its low nibble. */
    static Bytes& oneByteToTwoBytes (const Bytes& in, Bytes& out);
    /** (p << 4) | q for each pair; q is not masked, an odd last byte is dropped. */
    static Bytes& twoBytesToOneByte (const Bytes& in, Bytes& out);
    /** Three bytes (least significant first) as four 7-bit groups, least significant first;
        a partial last group is padded with zeros. */
    static Bytes& threeBytesToFourBytes (const Bytes& in, Bytes& out);
    /** Four groups read most significant first into three bytes, least significant first.
        Not the inverse of threeBytesToFourBytes: the instrument sends the groups in reverse order. */
    static Bytes& fourBytesToThreeBytes (const Bytes& in, Bytes& out);

    //==============================================================================
    /** Percentages of a running dump or merge: -1 when its dialog was cancelled, 100 at its end. */
    std::function<void (int)> onDumpProgress;
    std::function<void (int)> onMergeProgress;
    /** Milliseconds of the last recall that was carried out; a recall within 500 ms of it is ignored. */
    juce::int64 lastRecallTimeMs = 0;
    /** The dialog of the dump, merge, import or export in progress. */
    std::unique_ptr<FileChooserSink::Dialog> fileChooser;
    /** Requests are outstanding; lets packet-78 replies through to receivedSequencerData. */
    bool isWaitingForData = false;
    /** A global block requested by loadGlobalData is outstanding. */
    bool isLoadingGlobalData = false;
    bool isDumping = false;
    bool isMerging = false;
    int sequencerType = 0;

    SequencerData00 sequencerData00;
    SequencerData01 sequencerData01;
    SequencerData02 sequencerData02;
    SequencerData03 sequencerData03;
    SequencerData04 sequencerData04;
    SequencerData05 sequencerData05;
    SequencerData06 sequencerData06;
    SequencerData07 sequencerData07;
    SequencerData08 sequencerData08;
    SequencerData09 sequencerData09;
    SequencerData10 sequencerData10;
    SequencerData11 sequencerData11;
    SequencerData12 sequencerData12;

    Zandorvik::Function* sequencerFunction = nullptr;
    /** Position of a running dump or merge; the song-mode walks use -1 for the global and song records. */
    int bankIndex = 0;
    int patternIndex = 0;
    /** Banks and patterns per bank of the single-block types. */
    int bankLimit = 0;
    int patternLimit = 0;
    int keyOffset = 0;
    int zoom03 = 30, zoom06 = 30, zoom11 = 30, zoom10 = 60, zoom07 = 60, zoom12 = 60, zoom04 = 60, zoom05 = 60,
        zoom08 = 60;
    /** The file a running dump will replace when it completes. */
    juce::File dumpFile;
    /** Consecutive expiries of the merge's record timer; the fourth ends the merge. */
    int mergeTimeoutCount = 0;
    bool isMergeRecordTimerArmed = false;
    /** A store awaits its acknowledgements. */
    bool isStorePending = false;
    int storeAcksExpected = 0;
    juce::int64 storeDeadlineMs = 0;
    /** Data bytes of the bank records, as the merge reads them. */
    const int recordLength00 = recordLengthOf (0), recordLength01 = recordLengthOf (1), recordLength03 = recordLengthOf (3);
    const int globalRecordLength04 = recordLengthOf (4, Block::global), patternRecordLength04 = recordLengthOf (4),
              songRecordLength04 = recordLengthOf (4, Block::song);
    const int globalRecordLength05 = recordLengthOf (5, Block::global), patternRecordLength05 = recordLengthOf (5),
              songRecordLength05 = recordLengthOf (5, Block::song);
    const int globalRecordLength07 = recordLengthOf (7, Block::global), patternRecordLength07 = recordLengthOf (7),
              songRecordLength07 = recordLengthOf (7, Block::song);
    const int globalRecordLength08 = recordLengthOf (8, Block::global), patternRecordLength08 = recordLengthOf (8),
              songRecordLength08 = recordLengthOf (8, Block::song);
    const int globalRecordLength10 = recordLengthOf (10, Block::global), patternRecordLength10 = recordLengthOf (10),
              songRecordLength10 = recordLengthOf (10, Block::song);
    const int globalRecordLength12 = recordLengthOf (12, Block::global), patternRecordLength12 = recordLengthOf (12);
    int dumpSongIndex12 = 0;
    int mergeSongIndex12 = 0;
    const int songRecordLength12 = recordLengthOf (12, Block::song);
    const int recordLength06 = recordLengthOf (6), recordLength11 = recordLengthOf (11);
    int numOfKey = 121;
    /** Requests that the timer sends one per pacing interval, first in first out. A deque, since
        taking the first of a juce::Array move-assigns MidiMessages, which leaks their long data. */
    std::deque<juce::MidiMessage> pendingRequests;

    /** Times of the waits, in milliseconds. */
    static constexpr int recallHoldOffMs = 500;
    static constexpr int replyWaitMs = 5000;
    /** How long a dump listens for extra replies after taking one that named no record. */
    static constexpr int strayReplyWaitMs = 200;
    static constexpr int mergeRecordWaitMs = 2000;
    static constexpr int storeWaitMs = 3000;
    /** Times a merge record is sent before it counts as not written. */
    static constexpr int mergeRecordAttempts = 3;
    /** Consecutive record time-outs that end a merge. */
    static constexpr int mergeGiveUpExpiries = 4;

private:
    using Block = SequencerBlocks::Block;

    static constexpr int recordLengthOf (int type, Block block = Block::pattern)
    {
        return SequencerGeometry::recordLength (type, block);
    }

    enum class Purpose
    {
        recall,
        globalLoad
    };

    /** A request whose reply is awaited: its type, block (none for single-block types) and selectors. */
    struct ExpectedReply
    {
        int type;
        int block;
        int first, second;
        Purpose purpose;
        juce::int64 sinceMs;
    };

    static juce::int64 nowMs();
    void setTypeLimits();

    // Requests and replies
    void recall (int type);
    juce::Array<Bytes> recallRequests (int type) const;
    juce::MidiMessage buildMessage (int command, const Bytes& payload) const;
    void sendRequest (int type, const Bytes& payload, Purpose purpose);
    void queueRequests (int type, const juce::Array<Bytes>& payloads, int firstDelayMs, int gapMs);
    void expectReply (int type, const Bytes& request, Purpose purpose);
    int findExpectedReply (const juce::uint8* payload, int length) const;
    void updateWaitFlags();
    void decodeReply (int type, const juce::uint8* payload, int length);
    bool applyNibbleImage (int type, const juce::uint8* pairs, int length);
    bool applyBlock (int type, int block, const juce::uint8* image, int length);
    bool applyType2Block (const juce::uint8* coded, int length);
    bool applyType6Image (const juce::uint8* header, const Bytes& cells);
    void rearmTimer();

    // Global blocks
    bool saveGlobalData (int type);

    // Dump
    void chooseFile (const FileChooserSink::Request& request, std::function<void (const juce::File&)> onChosen);
    void chooseDumpFile (int type);
    void requestDumpRecord();
    /** What a reply is to the running dump: the record asked for, named or not, one reply too
        many, or none of its business. */
    enum class DumpReply
    {
        named,
        unnamed,
        stray,
        ignored
    };
    DumpReply judgeDumpReply (const juce::uint8* payload, int length) const;
    void dumpReceived (const juce::uint8* payload, int length);
    void continueDump();
    /** The dump's wait ran out: for a reply (the dump fails) or for stray replies (it goes on). */
    void dumpWaitEnded();
    void finishDump();
    void failDump (const juce::String& reason);
    void endDump();

    // Merge
    void chooseMergeFile (int type);
    void startMerge (const PatternBankLayout& layout, std::unique_ptr<PatternBankFile> bank);
    void retryOrSkipMergeRecord();
    void mergeRecordTimedOut();
    void advanceMerge();
    void finishMerge();
    void giveUpMerge();
    void endMerge();

    // Pattern files
    void chooseExportFile (int type);
    void chooseImportFile (int type);
    juce::Array<Bytes> codedPatternBlocks (int type);
    bool writePatternFile (const juce::File& file, const juce::Array<Bytes>& blocks);
    juce::String checkPatternBlocks (int type, const juce::Array<Bytes>& blocks) const;
    void applyPatternBlocks (int type, const juce::Array<Bytes>& blocks);
    void showImportFailure (int type, const juce::String& reason);

    /** Asks before a file of another model is used; proceed runs when the user agrees. */
    void confirmForeignFile (const juce::String& text, const juce::String& button, std::function<void (SequencerController&)> proceed);
    juce::String connectedDeviceName() const;
    /** Where every sequencer file dialog starts: the core's last folder. */
    juce::File lastFolder() const;
    juce::String firmwareVersionText() const;
    void setBusyProgress (double fraction);

    SchedulerTimer timer { [this] { timerCallback(); } };
    juce::int64 nextPacedSendMs = 0;
    int paceMs = 0;
    bool recallCarriedOut = false;
    std::vector<ExpectedReply> expectedReplies;
    /** Types whose model holds a global block read from the device or a file. */
    juce::Array<int> typesWithGlobalBlock;

    const PatternBankLayout* dumpLayout = nullptr;
    std::unique_ptr<PatternBankFileWriter> dumpWriter;
    int dumpRecord = 0;
    juce::int64 dumpDeadlineMs = 0;
    /** A reply that named no record was taken; any other reply before the next request is one too many. */
    bool isListeningForStrayReplies = false;

    const PatternBankLayout* mergeLayout = nullptr;
    std::unique_ptr<PatternBankFile> mergeBank;
    int mergeRecord = 0;
    int mergeRecordSends = 0;
    int mergeRecordsNotWritten = 0;
    juce::int64 mergeDeadlineMs = 0;

    JUCE_DECLARE_WEAK_REFERENCEABLE (SequencerController)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SequencerController)
};
