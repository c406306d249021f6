#pragma once

#include <juce_events/juce_events.h>

#include "librarian/PendingMove.h"
#include "librarian/SwapOperation.h"
#include "librarian/SwapRecord.h"

/** The librarian of the connected model: patch names, the slot tags used on the wire, caches of
    the patch and sequence dumps read from the instrument, and the state of every long librarian
    operation. One object per connection; the pages and the core's dump-file reception read and
    write its members directly. */
class LibrarianController : public juce::Timer,
                            public juce::ChangeBroadcaster
{
public:
    using Bytes = juce::Array<juce::uint8>;
    using Completion = std::function<void (bool success, juce::String message)>;

    enum PresetFileFormat
    {
        vmpresetFile = 0,
        syxFile = 1
    };

    /** One preset read for an export; values that own their bytes. */
    struct ExportedPresetRecord
    {
        int slot = 0;
        juce::String name;
        Bytes patchData;
        int patchDeclaredLength = 0;
        Bytes sequenceData;
        int sequenceDeclaredLength = 0;
    };

    /** One preset taken from a preset file, with the same fields. */
    using ImportPresetRecord = ExportedPresetRecord;

    struct ImportQueueEntry
    {
        ImportPresetRecord record;
        int targetSlot = 0;
    };

    static constexpr int slotCount = 512;
    static constexpr int yf35PresetCount = 400;

    LibrarianController();
    ~LibrarianController() override;

    void timerCallback() override;

    /** 7-in-8 unpacking (Zandorvik::Tool::UnpackSysexData): each whole group of 8 bytes gives 7,
        a partial last group is dropped. Returns (length / 8) * 7; out must have room for that. */
    static juce::uint16 UnpackSysexData (const juce::uint8* in, juce::uint8* out, juce::uint32 length);

    /** The slot as the user sees it: bank letter and position counted from 001 (slot 134 is B007). */
    static juce::String formatSlotTag (int slot);
    /** Replaces \ / : * ? " < > | by underscores. */
    static juce::String sanitizeForFilename (const juce::String& text);

    /** One YF-35 preset-name reply (neither argument is read): asks for the next name until 400. */
    void onReceivedPresetNameYF35 (const juce::uint8* message, int length);
    /** Shows which KEM 27 banks could not be read, then forgets them. */
    void reportFailedPatchNamesLoad();

    /** Queues the KEM 27 write of one slot's patch; does nothing for a slot without a tag. */
    void saveOnePatchKem27 (Bytes patch, int slot, int size);

    /** Gives up the slot being exported: a one-file-per-preset export goes on with the next slot,
        a single-file export stops and reports the message. */
    void failCurrentExportIndex (const juce::String& message, bool abandonRead);
    void finishIndividualExport();
    void writeExportRecords();
    /** Writes the records as a .vmpreset file or a .syx stream (by exportFormat); false when not written. */
    bool writePresetRecordsToFile (const juce::File& file, const juce::Array<ExportedPresetRecord>& records);
    /** The pause between two export reads: 1 ms on a KEM 27 with firmware 0.4 or later, else 100 ms. */
    int exportPaceMs() const;

    //==============================================================================
    juce::StringArray yf35PatchNames;
    PresetFileFormat exportFormat = vmpresetFile;
    bool exportReadActive = false;
    int exportIndex = -1;
    int exportRetryCount = 0;
    bool exportIsKem27 = false;
    juce::String exportPresetName;
    juce::Array<int> exportQueue;
    int exportTotal = 0;
    juce::Array<ExportedPresetRecord> exportRecords;
    juce::File exportFile;
    bool exportIndividually = false;
    juce::File exportDirectory;
    int exportFailedCount = 0;
    Completion exportCompletion;
    bool sequenceReadPending = false;
    bool exportAdvancePending = false;
    bool renamePending = false;
    int renameSlot = -1;
    /** Always 16 printable characters while a rename runs. */
    juce::String renameNewName;
    bool importStepActive = false;
    bool importIsKem27 = false;
    juce::Array<ImportQueueEntry> importQueue;
    int importTotal = 0;
    int importTargetSlot = -1;
    Bytes importPatchData;
    Bytes importSequenceData;
    int importPatchDeclaredLength = 0;
    int importSequenceDeclaredLength = 0;
    int importStep = 0;
    Completion importCompletion;
    juce::uint32 importStepStartMs = 0;
    int yf35NameIndex = 0;
    bool yf35NameReadActive = false;
    juce::StringArray patchNamesQVLO;
    juce::StringArray patchNamesKEM27;
    /** Device tags A000 to D127 in slot order, one table per family. */
    juce::StringArray slotTagsQVLO;
    juce::StringArray slotTagsKEM27;
    juce::Array<int> movedOriginsQVLO;
    juce::Array<int> movedOriginsKEM27;
    /** The last dump read per slot, as received. */
    juce::Array<Bytes> patchDataQVLO;
    juce::Array<Bytes> patchDataKEM27;
    juce::Array<Bytes> sequenceDataKEM27;
    juce::Array<PendingMove> movesQVLO;
    juce::Array<PendingMove> movesKEM27;
    juce::Array<SwapOperation> swapsKEM27;
    juce::Array<SwapRecord> swapRecordsKEM27;
    bool swapBatchActiveKEM27 = false;
    juce::Array<SwapOperation> swapsQVLO;
    juce::Array<SwapRecord> swapRecordsQVLO;
    bool swapBatchActiveQVLO = false;
    /** A librarian operation runs (and waits for its dump-file transfers); pages refuse new ones. */
    bool busy = false;
    /** The running operation has shown a failure box. */
    bool operationFailed = false;
    bool multiLoadActive = false;
    bool multiSaveActive = false;
    int patchDeclaredLength = 0;
    int sequenceDeclaredLength = 0;
    bool awaitingPatch = false;
    /** The KEM 27 sequence of the current slot is being read; slot dumps go to the sequence cache. */
    bool readingSequence = false;
    bool patchWritten = false;
    /** The KEM 27 bank whose names are read, -1 when none. */
    int namesBank = -1;
    bool nextBankPending = false;
    int multiLoadRetryCount = 0;
    juce::Array<int> failedReads;
    bool namesReadPending = false;
    int namesRetryCount = 0;
    juce::StringArray failedNameBanks;

private:
    void endExport();
    Completion takeExportCompletion();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LibrarianController)
};
