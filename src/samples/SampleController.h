#pragma once

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include <juce_events/juce_events.h>

#include "core/FileChooserSink.h"
#include "core/SchedulerTimer.h"
#include "devices/Function.h"
#include "samples/WavefileReader.h"

class SampleConversionCache;

/** The sample librarian of the sample drum machines: slot names, sample infos, the slot table of
    one bank, uploads, bank files, backup and restore. Created for the model's "Sample" function.

    Everything runs on the message thread. WAV conversion runs on a worker thread (see
    convertSample); its result comes back to the message thread. The one timer is a SchedulerTimer,
    so tests drive it with their clock. */
class SampleController : public juce::ChangeBroadcaster
{
public:
    using Bytes = juce::Array<juce::uint8>;
    /** A converted file; shared with the conversion cache, never changed once made. */
    using Reader = std::shared_ptr<const WavefileReader>;
    /** Gets the converted file on the message thread; nullptr when it could not be read. */
    using ConversionCallback = std::function<void (Reader)>;
    /** Gets one converted file per path, in the order asked for. */
    using ConversionsCallback = std::function<void (std::vector<Reader>)>;

    explicit SampleController (Zandorvik::Function& function);
    ~SampleController() override;

    /** 7-in-8 packing (Zandorvik::Tool::PackSysexData), the last group padded with zeros: returns
        ceil(length / 7) * 8; out must have room for that. */
    static juce::uint16 PackSysexData (const juce::uint8* in, juce::uint8* out, juce::uint32 length);
    /** The inverse: each whole group of 8 bytes gives 7; returns the count written. */
    static juce::uint16 UnpackSysexData (const juce::uint8* in, juce::uint8* out, juce::uint32 length);

    //==============================================================================
    // Page mode, sample infos and bank tables
    /** 0 single upload, 1 list upload, 2 slot arrangement (which asks for the sample infos). */
    void setCurrentState (int state);
    /** Asks for every sample's info (77 30); nothing in demo mode. */
    void requestSampleInfos();
    /** Asks for the slot table of a bank (0 to 15). */
    void requestBankData (int bank);
    /** Sends the bank table back (78, bankReplyHeader, packed bankData). */
    void storeBankInfo();
    /** Writes a slot's sample number (little-endian) into the table and stores the bank. */
    void updateBankSampleNumber (int slot, int sampleNumber);

    //==============================================================================
    // Replies (from the core's dispatch)
    /** The status of the last sample, bank or restore message (the second argument is not read). */
    void receivedACK (int status, int);
    /** The sample-info reply (78 30): its "SMPH" records become sampleInfos. */
    void receivedAllSampleInfos (const juce::uint8* message, int length);
    /** One backup reply (78 31): appended to the backup and the 2000 ms silence timer restarted. */
    void receivedAllUserSampleData (const juce::uint8* message, int length);
    /** A bank reply (78 4x): captured for an export, collected by a backup, or the bank's table. */
    void receivedBankData (const juce::uint8* message, int length);

    void timerCallback();
    bool isTimerRunning() const noexcept { return timer.isRunning(); }
    int getTimerInterval() const noexcept { return timer.getInterval(); }

    /** An asynchronous box; warning icon for "Failure" and "Warning" (the int is not used). */
    void showAlertWindow (juce::String title, juce::String message, int);

    //==============================================================================
    // Bank files, backup and restore
    /** Captures the current bank's next reply and offers it for saving as a .syx file; nothing
        while a backup, restore or import runs. The page asks the demo check first. */
    void exportOneBankData();
    /** Asks the demo check, chooses a .syx bank file and sends it into the current bank. */
    void importOneBankData();
    /** The save dialog of a captured bank. */
    void openSyxFile();
    /** Asks the demo check, then collects every user sample (77 31, then 77 32) through the
        core's gather mode. */
    void startBackup();
    /** The save dialog of a finished backup. */
    void openARSFile();
    /** Restores an .ars file (after the page's open dialog); a damaged file sends nothing. */
    void restoreFromFile (const juce::File& file);
    /** Sends the next restore message, or ends the restore. */
    void sendRestoreData();

    //==============================================================================
    // Upload
    /** Converts the file (in the background) and makes it the next upload; the change message
        comes when it is ready. A file over maxSampleBytes or not convertible is refused with a
        message box and leaves no sample. */
    void setCurrtntFile (juce::String path);
    /** (0, 0) sends the header of the current sample; later (offset, 2048) one chunk. */
    void sendSampleData (int offset, int length);
    /** Starts or continues the batch over uploadList. */
    void sendSampleDatas();

    //==============================================================================
    // Background conversion, for the pages (Add, hover) and the upload
    /** Converts a WAV file on the worker thread and calls back on the message thread. A file
        converted before (same path and modification time) is answered at once from the cache.
        The callback is dropped when the controller goes first; a caller that may go first
        guards itself (a SafePointer). */
    void convertSample (const juce::String& path, ConversionCallback onDone);
    /** Several files, one after the other; one callback with every result. */
    void convertSamples (const juce::StringArray& paths, ConversionsCallback onDone);
    /** The cached conversion of an unchanged file, or nullptr (no conversion is started). */
    Reader findConvertedSample (const juce::String& path) const;
    /** A conversion is queued or running. */
    bool isConverting() const;
    /** Share of the queued conversions done, 0 to 1; 0 when none runs. */
    double getConversionProgress() const;
    /** Blocks until the worker is idle (for tests and shutdown); false on time-out. */
    bool waitForConversions (int timeoutMs) const;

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

    // Upload
    /** The converted sample of the next upload, in the device's format; none when refused. */
    Reader sampleReader;
    juce::String sampleName;
    bool uploadStarted = false;
    bool lastWasHeader = false;
    int lastChunkOffset = 0;
    int lastChunkLength = 0;
    int bytesSent = 0;
    /** The sample bytes the reader holds (not the size its file declares). */
    int bytesTotal = 0;
    double uploadProgress = 0.0;
    int resendCount = 0;
    /** The list page's entries: "fullFileName", "filename", "sampleName", "sampleRate",
        "bitsPerSample", "size", "percentage". */
    juce::Array<juce::var> uploadList;
    int listIndex = 0;
    /** The list page's chosen paths, in the order first added. */
    juce::StringArray uploadPaths;

    // Bank files, backup and restore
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

    /** Data bytes of one sample chunk. */
    static constexpr int chunkBytes = 2048;
    /** Sends of one message before the upload gives up. */
    static constexpr int maxSends = 6;

private:
    /** Tells the user to wait for the transfer with the device that runs; true when one runs. */
    bool refuseWhile (bool transferRunning);
    int recordSize() const;
    void readSlotTable();
    void sendToDevice (const Bytes& payload, int packet);
    /** The connected model's identifier bytes (0 for missing ones). */
    std::array<juce::uint8, 3> currentModel() const;
    void setProgress (double value);

    // Upload steps (SampleControllerUpload.cpp)
    /** Takes a finished conversion as the next upload; false (after telling the user) when refused. */
    bool takeConvertedFile (Reader reader);
    void loadThenSend (const juce::String& path, const juce::String& name);
    void sendHeader();
    void sendChunk (int offset, int length);
    void uploadRefused (const juce::String& text);
    void uploadAccepted();
    void uploadTimedOut();
    void resetUpload();
    bool hasListEntry() const;
    void setListPercentage (const juce::String& percentage);

    // Bank files, backup and restore steps (SampleControllerBanks.cpp, SampleControllerBackup.cpp)
    void bankImportAnswered (int status);
    void bankImportTimedOut();
    void takeBankFile (const juce::File& file);
    void saveBankFile (const juce::File& file);
    void collectBackupMessage (const juce::uint8* message, int length);
    void backupSilence();
    void saveBackupFile (const juce::File& file);
    void restoreAnswered (int status);
    void endRestore();
    void failRestore (const juce::String& text);
    bool writeFile (const juce::File& file, const Bytes& data);

    std::unique_ptr<SampleConversionCache> conversions;
    /** The file whose conversion is the latest asked for; older results are dropped. */
    juce::String pendingFile;
    SchedulerTimer timer { [this] { timerCallback(); } };

    JUCE_DECLARE_WEAK_REFERENCEABLE (SampleController)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SampleController)
};
