#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_events/juce_events.h>

#include "core/SchedulerTimer.h"
#include "librarian/PendingMove.h"
#include "librarian/SwapOperation.h"
#include "librarian/SwapRecord.h"

/** The librarian of the connected model: patch names, the slot tags used on the wire, caches of
    the patch and sequence dumps read from the instrument, and the state of every long librarian
    operation. One object per connection; the pages and the core's dump-file reception read and
    write its members directly.

    Its one timer is a SchedulerTimer it owns (tests advance the Scheduler's clock); a tick that
    neither stops nor restarts it fires again after the same interval. Message thread only. */
class LibrarianController : public juce::ChangeBroadcaster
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

    /** One preset listed by a peek. */
    struct PresetFileEntry
    {
        int slot = 0;
        juce::String name;
    };

    struct PresetFilePeekResult
    {
        bool ok = false;
        bool isKem27 = false;
        juce::Array<PresetFileEntry> entries;
        juce::String error;
    };

    static constexpr int slotCount = 512;
    static constexpr int yf35PresetCount = 400;
    /** The largest block and declared length a preset file holds. */
    static constexpr int maxBlockBytes = 1048576;
    /** The largest preset file that is read. */
    static constexpr juce::int64 maxPresetFileBytes = 67108864;

    LibrarianController();
    ~LibrarianController() override;

    //==============================================================================
    // The timer
    void timerCallback();
    void startTimer (int intervalMs) { timer.start (intervalMs); }
    void stopTimer() { timer.stop(); }
    bool isTimerRunning() const noexcept { return timer.isRunning(); }
    int getTimerInterval() const noexcept { return timer.getInterval(); }

    /** The connected device is the "Kem 27" (every other model is of the QV-Lo family). */
    static bool isKem27Device();

    /** 7-in-8 unpacking (Zandorvik::Tool::UnpackSysexData): each whole group of 8 bytes gives 7,
        a partial last group is dropped. Returns (length / 8) * 7; out must have room for that. */
    static juce::uint16 UnpackSysexData (const juce::uint8* in, juce::uint8* out, juce::uint32 length);

    /** The slot as the user sees it: bank letter and position counted from 001 (slot 134 is B007). */
    static juce::String formatSlotTag (int slot);
    /** The slot of a device tag ("B002" is 130); -1 for anything else. */
    static int slotIndexFromDeviceTag (const juce::String& tag);
    /** Replaces \ / : * ? " < > | by underscores. */
    static juce::String sanitizeForFilename (const juce::String& text);

    /** The name of a slot in the connected family's list; empty outside it. */
    juce::String getPatchNameByIndex (int slot) const;

    //==============================================================================
    // Patch names
    /** One YF-35 preset-name reply (neither argument is read): asks for the next name until 400. */
    void onReceivedPresetNameYF35 (const juce::uint8* message, int length);
    /** Shows which KEM 27 banks could not be read, then forgets them. */
    void reportFailedPatchNamesLoad();
    /** Starts reading the four KEM 27 banks; nothing while a bank read runs. */
    void loadPresetNamesKEM27();
    void requestPatchNamesBankKEM27 (int bank);
    /** A fresh QV-Lo name read: busy overlay, flags, then the request. */
    void startPatchNamesReadQVLO();
    void sendPatchNamesRequestQVLO();
    /** The names of KEM 27 bank b go to slots b * 128 to b * 128 + 127, blanks where none came. */
    void storeBankNamesKEM27 (int bank, const juce::StringArray& names);
    /** Reads the names again after a save or import: the family's fresh read. */
    void refreshPatchNames();

    //==============================================================================
    // Single transfers
    void loadPresetDataByIndexKEM27 (int slot);
    void loadPresetDataByIndexQVLO (int slot);
    void loadSequenceDataByIndexKEM27 (int slot);
    /** Queues the QV-Lo write of one slot's patch; does nothing for a slot without a tag. */
    void saveOnePatch (Bytes patch, int slot, int size);
    /** Queues the KEM 27 write of one slot's patch; does nothing for a slot without a tag. */
    void saveOnePatchKem27 (Bytes patch, int slot, int size);
    void saveOneSequenceKem27 (Bytes sequence, int slot, int size);
    /** Keeps a slot dump that arrived whole, with its own declared length. */
    void storeSlotDump (bool kem27, int slot, const Bytes& data, int declaredLength);
    /** Starts renaming a KEM 27 patch: 16 printable characters; false while busy. */
    bool startRename (int slot, const juce::String& newName);

    //==============================================================================
    // Saving the grid's moves
    /** "Save to Device": swap batches where the device can exchange slots, else the
        read-then-write save. False when busy or there is nothing to save. */
    bool saveToDevice();
    void loadMultiplePatches();
    void saveMultiplePatches();
    void reportFailedLoadsKEM27();
    bool isSwapSaveAvailable() const;
    juce::Array<SwapRecord> compressSwapsIntoRecords (const juce::Array<SwapOperation>& swaps) const;
    void executeNextSwapBatchKEM27();
    void executeNextSwapBatchQVLO();

    //==============================================================================
    // Export
    /** Starts an export of these slots into one file, or one file per preset into a folder
        (folder given, file empty). False while busy or without slots. */
    bool startExport (const juce::Array<int>& slots, PresetFileFormat format, const juce::File& file,
                      const juce::File& folder, Completion completion);
    void advanceExportQueue();
    void discardStaleExportReadTask();
    /** The dump of the slot being exported has arrived whole: the sequence next, or the record. */
    void continueExport();

    /** Gives up the slot being exported: a one-file-per-preset export goes on with the next slot,
        a single-file export stops and reports the message. */
    void failCurrentExportIndex (const juce::String& message, bool abandonRead);
    void finishIndividualExport();
    void writeExportRecords();
    /** The pause between two export reads: 1 ms on a KEM 27 with firmware 0.4 or later, else 100 ms. */
    int exportPaceMs() const;

    //==============================================================================
    // Import and the disconnection report
    /** Starts writing these entries; false while busy or without entries. */
    bool startImport (const juce::Array<ImportQueueEntry>& entries, bool kem27, Completion completion);
    void advanceImportQueue();
    void advanceImportSingle();
    void abortImportOnStall();
    /** Tells how far an export or import got when the device vanished; the callbacks are dropped. */
    void reportInterruptedByDisconnect();

    //==============================================================================
    // Preset files
    /** Writes the records as a .vmpreset file or a .syx stream (by exportFormat) through a
        temporary file that replaces the target; false when not written (the target unchanged). */
    bool writePresetRecordsToFile (const juce::File& file, const juce::Array<ExportedPresetRecord>& records) const;
    /** The records as the file's bytes; false when a record is outside what the readers accept. */
    bool encodePresetRecords (const juce::Array<ExportedPresetRecord>& records, juce::MemoryBlock& out) const;
    static bool parseVMPresetData (juce::InputStream& in, bool& isKem27, juce::Array<ImportPresetRecord>& records,
                                   juce::String& error);
    static bool parseSysExPresetData (const juce::MemoryBlock& bytes, bool& isKem27,
                                      juce::Array<ImportPresetRecord>& records, juce::String& error);
    static bool parsePresetFileData (const juce::MemoryBlock& bytes, bool& isKem27,
                                     juce::Array<ImportPresetRecord>& records, juce::String& error);
    bool parsePresetFiles (const juce::Array<juce::File>& files, bool& isKem27,
                           juce::Array<ImportPresetRecord>& records, juce::String& error) const;
    PresetFilePeekResult peekPresetFile (const juce::File& file) const;
    PresetFilePeekResult peekPresetFiles (const juce::Array<juce::File>& files) const;
    /** A record the readers would accept back (blocks and declared lengths 1 to 1 MiB). */
    static bool isRecordWithinFileBounds (const ExportedPresetRecord& record, bool kem27);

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
    /** The declared length that came with each cached dump. */
    juce::Array<int> patchDeclaredLengthsQVLO;
    juce::Array<int> patchDeclaredLengthsKEM27;
    juce::Array<int> sequenceDeclaredLengthsKEM27;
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
    Completion takeImportCompletion();
    void timeOutNameRead();
    void timeOutRename();
    void beginKem27NameRead();
    void timeOutExportRead();
    void stepMoveSave();
    bool readPhaseStep (bool kem27);
    void endReadPhase (bool kem27);
    void dropUnsafeMoves (bool kem27);
    void reportFailedLoads (bool kem27);
    void executeNextSwapBatch (bool kem27);
    void endSwapSave (bool kem27);
    void stopSwapSave (bool kem27, const juce::String& text);
    void timeOutSwapBatch (bool kem27);
    void queueSlotRead (bool kem27, bool sequence, int slot);
    void queueSlotWrite (bool kem27, bool sequence, const Bytes& data, int slot, int declaredLength);
    juce::MidiMessage buildRequest (const Bytes& payload) const;
    /** The firmware major, minor and patch of the update controller; 00 00 00 without one. */
    static Bytes firmwareBytes();

    SchedulerTimer timer { [this] { timerCallback(); } };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LibrarianController)
};
