#include "samples/SampleController.h"

#include "core/CoreController.h"
#include "samples/SampleConversionCache.h"
#include "samples/SampleMessages.h"

namespace
{
constexpr int replyTimeoutMs = 2000;
constexpr int infoBlockSize = 32;
constexpr int nameBytes = 16;
constexpr double busyValue = 2.0;

void writeLittleEndian (SampleController::Bytes& block, int offset, juce::uint32 value, int count)
{
    for (int i = 0; i < count; ++i)
        block.set (offset + i, (juce::uint8) (value >> (8 * i)));
}

/** The name the device stores: the part after the first "-" of the file name, unless a name was
    given; upper case. */
juce::String uploadName (const WavefileReader& reader, const juce::String& given)
{
    if (given.isNotEmpty())
        return given.toUpperCase();
    const auto file = reader.getFileName();
    return (file.contains ("-") ? file.fromFirstOccurrenceOf ("-", false, false) : file).toUpperCase();
}
} // namespace

//==============================================================================
void SampleController::setCurrtntFile (juce::String path)
{
    JUCE_ASSERT_MESSAGE_THREAD
    sampleReader = nullptr;
    pendingFile = path;
    conversions->convert (path, [this, path] (Reader reader)
    {
        if (pendingFile != path)
            return; // a newer file was chosen meanwhile
        pendingFile.clear();
        takeConvertedFile (std::move (reader));
    });
}

bool SampleController::takeConvertedFile (Reader reader)
{
    juce::String refusal;
    if (reader == nullptr || reader->sampleData.isEmpty())
        refusal = "The file could not be read or holds no sample data.";
    else if (! reader->isDeviceFormat())
        refusal = "The file could not be converted to 24000 Hz, 16-bit mono: it cannot be sent.";
    else if ((juce::int64) reader->sampleData.size() > maxSampleBytes)
        refusal = "The file size should be less than " + juce::String (maxSampleBytes) + " bytes!";

    if (refusal.isNotEmpty())
    {
        sampleReader = nullptr;
        showAlertWindow ("Warning", refusal, 0);
        sendChangeMessage();
        return false;
    }
    sampleReader = std::move (reader);
    sampleName = sampleReader->getFileName().substring (0, nameBytes);
    sendChangeMessage();
    return true;
}

void SampleController::loadThenSend (const juce::String& path, const juce::String& name)
{
    sampleReader = nullptr;
    pendingFile = path;
    awaitingStatus = true;
    conversions->convert (path, [this, path, name] (Reader reader)
    {
        if (pendingFile != path)
            return;
        pendingFile.clear();
        if (takeConvertedFile (std::move (reader)))
        {
            if (name.isNotEmpty())
                sampleName = name;
            sendSampleData (0, 0);
            return;
        }
        // A refused file counts as done; the batch goes on with the next one.
        setListPercentage ("100");
        ++listIndex;
        sendSampleDatas();
    });
}

//==============================================================================
void SampleController::sendSampleData (int offset, int length)
{
    JUCE_ASSERT_MESSAGE_THREAD
    if (sampleReader == nullptr)
    {
        if (uploadStarted) // the sample went while its upload ran
            uploadRefused ("Sample error!");
        return;
    }
    awaitingStatus = true;
    if (! uploadStarted)
    {
        sendHeader();
        return;
    }
    sendChunk (offset, length);
    bytesSent += length;
}

void SampleController::sendHeader()
{
    if (! sampleReader->isDeviceFormat())
    {
        uploadRefused ("The sample is not 24000 Hz, 16-bit mono; nothing was sent.");
        return;
    }
    bytesSent = 0;
    bytesTotal = sampleReader->sampleData.size();
    uploadProgress = 0.0;

    Bytes block;
    block.insertMultiple (0, 0, infoBlockSize);
    const auto name = uploadName (*sampleReader, sampleName);
    juce::uint32 checksum = (juce::uint32) sampleReader->sampleRate + (juce::uint32) sampleReader->bitsPerSample;
    for (int i = 0; i < nameBytes; ++i)
    {
        const auto c = (juce::uint8) (i < name.length() ? (name[i] & 0xFF) : 0);
        block.set (16 + i, c);
        checksum += c;
    }
    for (auto byte : sampleReader->sampleData)
        checksum += byte;
    writeLittleEndian (block, 0, (juce::uint32) bytesTotal, 4);
    writeLittleEndian (block, 4, checksum, 4);
    writeLittleEndian (block, 8, (juce::uint32) sampleReader->sampleRate, 4);
    writeLittleEndian (block, 12, (juce::uint32) sampleReader->bitsPerSample, 2);

    Bytes payload { 0x10, 0x00, 0x00 };
    payload.addArray (SampleMessages::pack (block));
    sendToDevice (payload, 0x78);
    uploadStarted = true;
    lastWasHeader = true;
    timer.start (replyTimeoutMs);
    if (currentState == 0)
    {
        setProgress (0.1);
        sendChangeMessage();
    }
}

void SampleController::sendChunk (int offset, int length)
{
    Bytes payload { 0x11, 0x00, 0x00 };
    payload.addArray (SampleMessages::pack (sampleReader->getSampleData (offset, length)));
    sendToDevice (payload, 0x78);
    lastWasHeader = false;
    lastChunkOffset = offset;
    lastChunkLength = length;
    timer.start (replyTimeoutMs);
}

//==============================================================================
void SampleController::resetUpload()
{
    timer.stop();
    resendCount = 0;
    uploadStarted = false;
    bytesSent = 0;
}

void SampleController::uploadRefused (const juce::String& text)
{
    resetUpload();
    setProgress (0.0);
    sendChangeMessage();
    showAlertWindow ("Failure", text, 0);
    awaitingStatus = false;
}

bool SampleController::hasListEntry() const
{
    return juce::isPositiveAndBelow (listIndex, uploadList.size()) && uploadList[listIndex].isObject();
}

void SampleController::setListPercentage (const juce::String& percentage)
{
    if (! hasListEntry())
        return;
    uploadList[listIndex].getDynamicObject()->setProperty ("percentage", percentage);
    sendChangeMessage();
}

void SampleController::uploadAccepted()
{
    timer.stop();
    resendCount = 0;
    uploadProgress = bytesTotal > 0 ? (double) ((float) bytesSent / (float) bytesTotal) : 1.0;
    setListPercentage (uploadProgress >= 1.0 ? "100" : juce::String ((int) (uploadProgress * 100.0)));
    if (uploadProgress > 1.0)
        uploadProgress = 0.0;
    setProgress (uploadProgress);

    if (bytesSent < bytesTotal)
    {
        sendSampleData (bytesSent, chunkBytes);
        sendChangeMessage();
        return;
    }

    const bool inBatch = hasListEntry();
    if (inBatch)
    {
        setListPercentage ("100");
        ++listIndex;
        if (listIndex < uploadList.size())
        {
            sendSampleDatas();
            sendChangeMessage();
            return;
        }
        uploadList.clearQuick();
    }
    listIndex = 0;
    resetUpload();
    sampleName.clear();
    awaitingStatus = false;
    setProgress (0.0);
    sendChangeMessage();
    showAlertWindow ("Success", inBatch ? "All Sample Sent successfully!" : "Sample Sent successfully!", 0);
}

void SampleController::uploadTimedOut()
{
    if (resendCount++ < maxSends - 1 && sampleReader != nullptr)
    {
        awaitingStatus = true;
        if (lastWasHeader)
        {
            uploadStarted = false;
            sendHeader();
        }
        else
        {
            sendChunk (lastChunkOffset, lastChunkLength);
        }
        return;
    }
    resetUpload();
    awaitingStatus = false;
    sampleName.clear();
    setProgress (0.0);
    sendChangeMessage();
    showAlertWindow ("Failure", "Sample upload failed: the device stopped responding.", 0);
}

void SampleController::sendSampleDatas()
{
    JUCE_ASSERT_MESSAGE_THREAD
    setProgress (busyValue);
    for (; juce::isPositiveAndBelow (listIndex, uploadList.size()); ++listIndex)
    {
        const auto& entry = uploadList.getReference (listIndex);
        if (! entry.isObject() || entry["percentage"].toString() == "100")
            continue;
        uploadStarted = false;
        loadThenSend (entry["fullFileName"].toString(), entry["sampleName"].toString());
        return;
    }
    setProgress (0.0);
    awaitingStatus = false;
    uploadStarted = false;
    listIndex = 0;
    uploadList.clearQuick();
    sendChangeMessage();
}

//==============================================================================
void SampleController::convertSample (const juce::String& path, ConversionCallback onDone)
{
    JUCE_ASSERT_MESSAGE_THREAD
    conversions->convert (path, std::move (onDone));
}

void SampleController::convertSamples (const juce::StringArray& paths, ConversionsCallback onDone)
{
    JUCE_ASSERT_MESSAGE_THREAD
    if (paths.isEmpty())
    {
        onDone ({});
        return;
    }
    struct Batch
    {
        std::vector<Reader> results;
        int remaining = 0;
        ConversionsCallback onDone;
    };
    auto batch = std::make_shared<Batch>();
    batch->results.resize ((size_t) paths.size());
    batch->remaining = paths.size();
    batch->onDone = std::move (onDone);
    for (int i = 0; i < paths.size(); ++i)
        conversions->convert (paths[i], [batch, i] (Reader reader)
        {
            batch->results[(size_t) i] = std::move (reader);
            if (--batch->remaining == 0)
                batch->onDone (std::move (batch->results));
        });
}

SampleController::Reader SampleController::findConvertedSample (const juce::String& path) const
{
    return conversions->find (path);
}

bool SampleController::isConverting() const
{
    return conversions->isBusy();
}

double SampleController::getConversionProgress() const
{
    return conversions->getProgress();
}

bool SampleController::waitForConversions (int timeoutMs) const
{
    return conversions->waitUntilIdle (timeoutMs);
}
