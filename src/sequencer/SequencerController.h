#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_events/juce_events.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include "devices/Function.h"

/** The connected model's step sequencer: its type, the state of every sequencer transfer and
    the paced sending of queued requests. Created for the model's "Sequencer" function. */
class SequencerController : public juce::Timer,
                            public juce::ChangeBroadcaster
{
public:
    using Bytes = juce::Array<juce::uint8>;

    explicit SequencerController (Zandorvik::Function& function);
    ~SequencerController() override;

    void timerCallback() override;

    /** A device acknowledgement with its status, offered while a store is pending or a merge runs. */
    void receivedACK (int status, int);
    /** The payload of a packet-78 reply while pattern data or the global block is awaited. */
    void receivedSequencerData (const juce::uint8* payload, int length);
    /** Requests the global block of the song-mode drum types; nothing for the other types. */
    void loadGlobalData();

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
    std::function<void (int)> onDumpProgress;
    std::function<void (int)> onMergeProgress;
    juce::int64 lastRecallTimeMs = 0;
    std::unique_ptr<juce::FileChooser> fileChooser;
    /** A pattern or block reply is expected; lets packet-78 replies through to receivedSequencerData. */
    bool isWaitingForData = false;
    /** A global block was requested. */
    bool isLoadingGlobalData = false;
    bool isDumping = false;
    bool isMerging = false;
    int sequencerType = 0;
    Zandorvik::Function* sequencerFunction = nullptr;
    int bankIndex = 0;
    int patternIndex = 0;
    int bankLimit = 0;
    int patternLimit = 0;
    int keyOffset = 0;
    int zoom03 = 30, zoom06 = 30, zoom11 = 30, zoom10 = 60, zoom07 = 60, zoom12 = 60, zoom04 = 60, zoom05 = 60,
        zoom08 = 60;
    juce::File dumpFile;
    juce::HeapBlock<juce::uint8> mergeBuffer;
    int mergeBufferSize = 0;
    int mergeTimeoutCount = 0;
    bool isMergeRecordTimerArmed = false;
    /** A store of type 6, 11 or 12 awaits its acknowledgements. */
    bool isStorePending = false;
    int storeAcksExpected = 0;
    juce::int64 storeDeadlineMs = 0;
    const int recordLength00 = 262, recordLength01 = 112, recordLength03 = 44;
    const int globalRecordLength04 = 144, patternRecordLength04 = 960, songRecordLength04 = 136;
    const int globalRecordLength05 = 152, patternRecordLength05 = 1016, songRecordLength05 = 136;
    const int globalRecordLength07 = 264, patternRecordLength07 = 3680, songRecordLength07 = 136;
    const int globalRecordLength08 = 152, patternRecordLength08 = 1016, songRecordLength08 = 136;
    const int globalRecordLength10 = 248, patternRecordLength10 = 1904, songRecordLength10 = 136;
    const int globalRecordLength12 = 272, patternRecordLength12 = 2368;
    int dumpSongIndex12 = 0;
    int mergeSongIndex12 = 0;
    const int songRecordLength12 = 160;
    const int recordLength06 = 69, recordLength11 = 69;
    int numOfKey = 121;
    /** Requests that the timer sends one per tick, first in first out. */
    juce::Array<juce::MidiMessage> pendingRequests;
    /** The last reply payload handed over, kept until the pattern models take it. */
    Bytes lastReceivedPayload;

private:
    void setTypeLimits();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SequencerController)
};
