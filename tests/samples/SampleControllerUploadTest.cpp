/*
 * Follows sample uploads from the chosen WAV file to the messages the simulated drum takes.
 * choose() converts a file and leaves a reader if it can be sent; sendSampleData() then sends an
 * info header and chunks of up to 2048 bytes, moving on as statuses arrive. The batch tests fill
 * uploadList instead and call sendSampleDatas(), which works through the rows. Statuses queued in
 * memory decide whether a message is accepted, refused or left unanswered, and the clock has to
 * run for the upload to proceed.
 */
#include "samples/SampleControllerFixture.h"

namespace
{
juce::uint32 readLE (const juce::Array<juce::uint8>& block, int offset, int count)
{
    juce::uint32 value = 0;
    // Goes from the last byte down to the first, as the lowest byte is stored first: 34 12 reads
    // as 0x1234. A count above 4 would overflow the result.
    for (int i = count - 1; i >= 0; --i)
        value = (value << 8) | block[offset + i];
    return value;
}

/** The name field of an info block, up to its first zero. */
juce::String nameIn (const juce::Array<juce::uint8>& block)
{
    juce::String name;
    // The field is 16 bytes wide, and a name that fills it has no closing zero, so the bound at 32
    // is what ends the loop then.
    for (int i = 16; i < 32 && block[i] != 0; ++i)
        name += (juce::juce_wchar) block[i];
    return name;
}
} // namespace

class SampleUploadTest : public SampleControllerFixture
{
protected:
    void sendAndRun (double ms = 20000)
    {
        controller().sendSampleData (0, 0);
        run (ms);
    }
};

TEST_F (SampleUploadTest, ASampleGoesOutAsHeaderAndChunksOfTwoKilobytes)
{
    struct Case
    {
        int bytes;
        std::vector<int> chunkSizes;
        std::vector<int> messageSizes;
        double finalProgress;
    };
    // A message is 13 bytes plus 8 for every started group of 7. The 32-byte info block gives 40 +
    // 13 = 53, 2048 bytes give 293 * 8 + 13 = 2357, and 904 bytes give 130 * 8 + 13 = 1053.
    const Case cases[] = { { 4096, { 2048, 2048 }, { 53, 2357, 2357 }, 1.0 },
                           { 5000, { 2048, 2048, 904 }, { 53, 2357, 2357, 1053 }, 0.0 } };
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.bytes);
        connectDrum();
        const auto data = pattern (c.bytes, c.bytes);
        choose (wave ("01-kick.wav", data));
        ASSERT_NE (controller().sampleReader, nullptr);
        EXPECT_EQ (controller().sampleName, "01-kick");
        controller().sampleName.clear(); // the header then names it from the file
        sendAndRun();

        ASSERT_EQ (memory->headers.size(), 1u);
        const auto& block = memory->headers[0];
        ASSERT_EQ (block.size(), 35); // 40 packed bytes give 35, the info block and padding
        EXPECT_EQ (readLE (block, 0, 4), (juce::uint32) c.bytes);
        // The checksum adds the rate, the bit depth, the characters of the upper-case name and
        // every data byte. With KICK that is 24016 + 290 = 24306 before the data.
        juce::uint32 sum = 24000 + 16;
        for (const char* p = "KICK"; *p != 0; ++p)
            sum += (juce::uint8) *p;
        for (auto b : data)
            sum += b;
        EXPECT_EQ (readLE (block, 4, 4), sum);
        EXPECT_EQ (readLE (block, 8, 4), 24000u);
        EXPECT_EQ (readLE (block, 12, 2), 16u);
        EXPECT_EQ (readLE (block, 14, 2), 0u);
        EXPECT_EQ (nameIn (block), "KICK");
        // "KICK" fills bytes 16 to 19. nameIn() stops at the first zero, so stray bytes behind the
        // name would show up only here.
        for (int i = 20; i < 32; ++i)
            EXPECT_EQ (block[i], 0);

        // Has to stop the test on a mismatch, because the loop below indexes chunks by the
        // expected count.
        ASSERT_EQ (memory->chunks.size(), c.chunkSizes.size());
        Bytes sent;
        for (size_t i = 0; i < c.chunkSizes.size(); ++i)
        {
            // The packing pads the last group; the chunk's own bytes come first.
            const int size = c.chunkSizes[i];
            // 2048 bytes unpack to 293 * 7 = 2051 and 904 to 910, so the chunk may be longer than
            // what was sent.
            EXPECT_GE (memory->chunks[i].size(), size);
            sent.addArray (memory->chunks[i].begin(), size);
        }
        EXPECT_EQ (sent, data);
        ASSERT_EQ (memory->taken.size(), c.messageSizes.size());
        for (size_t i = 0; i < c.messageSizes.size(); ++i)
            EXPECT_EQ (memory->taken[i].size(), c.messageSizes[i]) << i;

        EXPECT_EQ (lastAlert(), "Success: Sample Sent successfully!");
        EXPECT_FALSE (controller().awaitingStatus);
        EXPECT_FALSE (controller().uploadStarted);
        EXPECT_EQ (controller().uploadProgress, c.finalProgress);
        EXPECT_EQ (core->busyProgress, 0.0);
        // The name is cleared after the upload, so an edited name cannot carry over to the next
        // file.
        EXPECT_TRUE (controller().sampleName.isEmpty());
    }
}

TEST_F (SampleUploadTest, TheNameIsTheEditedOneOrThePartAfterTheDash)
{
    struct Case
    {
        const char* file;
        const char* edited;
        const char* sent;
    };
    // An edited name wins over the file's. Otherwise the part after the first dash counts, so
    // a-b-c gives B-C, and without a dash the whole name. All are sent in upper case and cut to 16
    // characters, which drops Q and R in the last case.
    const Case cases[] = { { "01-kick.wav", "", "KICK" },
                           { "01-kick.wav", "Snare Top", "SNARE TOP" },
                           { "ride.wav", "", "RIDE" },
                           { "a-b-c.wav", "", "B-C" },
                           { "x.wav", "ABCDEFGHIJKLMNOPQR", "ABCDEFGHIJKLMNOP" } };
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.file);
        connectDrum();
        choose (wave (c.file, pattern (100)));
        controller().sampleName = c.edited;
        sendAndRun (100);
        ASSERT_EQ (memory->headers.size(), 1u);
        EXPECT_EQ (nameIn (memory->headers[0]), c.sent);
    }
}

TEST_F (SampleUploadTest, ALostStatusResendsTheSameMessageAndSixSendsGiveUp)
{
    // Header, chunk 0 accepted; chunk 2048 lost once, then accepted; the last chunk accepted.
    memory->statuses = { 0, 0, SimulatedSampleMemory::silent, 0, 0 };
    choose (wave ("tom.wav", pattern (5000)));
    sendAndRun();
    // Four chunks for a file of three: offsets 0, 2048, 2048 again and 4096.
    ASSERT_EQ (memory->chunks.size(), 4u);
    EXPECT_EQ (memory->chunks[1], memory->chunks[2]);
    EXPECT_EQ (memory->chunks[3][0], pattern (5000)[4096]);
    EXPECT_EQ (lastAlert(), "Success: Sample Sent successfully!");

    // No answer at all: the header goes out six times, then the failure.
    for (bool lostChunk : { false, true })
    {
        SCOPED_TRACE (lostChunk);
        connectDrum();
        memory->status = SimulatedSampleMemory::silent;
        // The queued 0 accepts the header; after it the silent default applies, so the first chunk
        // is the message that gets lost.
        if (lostChunk)
            memory->statuses = { 0 };
        choose (wave ("tom.wav", pattern (5000)));
        // Just short of 12 s the upload must still be trying; the failure may come only in the run
        // after it.
        sendAndRun (11990);
        EXPECT_TRUE (controller().uploadStarted);
        run (20000);
        // Six messages if the header is lost; seven if the chunk is, as the accepted header comes
        // on top.
        EXPECT_EQ (memory->taken.size(), 1u + 6u - (lostChunk ? 0u : 1u));
        EXPECT_EQ (lostChunk ? memory->chunks.size() : memory->headers.size(), 6u);
        EXPECT_EQ (lastAlert(), "Failure: Sample upload failed: the device stopped responding.");
        EXPECT_FALSE (controller().uploadStarted);
        EXPECT_FALSE (controller().awaitingStatus);
        EXPECT_EQ (core->busyProgress, 0.0);
    }
}

TEST_F (SampleUploadTest, TheDeviceRefusingASampleEndsTheUpload)
{
    struct Case
    {
        int status;
        const char* alert;
    };
    for (auto c : { Case { 8, "Failure: The sample already exists.!" }, Case { 3, "Failure: Sample error!" } })
    {
        SCOPED_TRACE (c.status);
        connectDrum();
        // The header is accepted and the first of two chunks refused. Two messages taken show that
        // a refusal, unlike silence, is neither retried nor followed by the next chunk.
        memory->statuses = { 0, c.status };
        choose (wave ("clap.wav", pattern (4096)));
        sendAndRun();
        EXPECT_EQ (memory->taken.size(), 2u);
        EXPECT_EQ (lastAlert(), c.alert);
        EXPECT_FALSE (controller().uploadStarted);
        EXPECT_FALSE (controller().awaitingStatus);
        EXPECT_EQ (core->busyProgress, 0.0);
    }
}

TEST_F (SampleUploadTest, FilesThatAreNoDeviceSampleAreRefusedBeforeAnythingIsSent)
{
    struct Case
    {
        const char* what;
        std::function<juce::File()> make;
        const char* alert;
    };
    // The files are built by functions, so each is written when its case runs. The file over the
    // limit has 1048578 bytes, one 16-bit sample more than allowed.
    const Case cases[] = {
        { "empty data chunk", [this] { return wave ("empty.wav", {}); },
          "Warning: The file could not be read or holds no sample data." },
        { "shorter than a header", [this] { return temp.write ("short.wav", juce::MemoryBlock (30, true)); },
          "Warning: The file could not be read or holds no sample data." },
        { "8 bits", [this] { return wave ("eight.wav", pattern (400), 24000, 8); },
          "Warning: The file could not be converted to 24000 Hz, 16-bit mono: it cannot be sent." },
        { "missing", [this] { return temp.file ("gone.wav"); },
          "Warning: The file could not be read or holds no sample data." },
        { "over the limit", [this] { return wave ("big.wav", pattern (1048578)); },
          "Warning: The file size should be less than 1048576 bytes!" },
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        connectDrum();
        choose (c.make());
        EXPECT_EQ (controller().sampleReader, nullptr);
        EXPECT_EQ (lastAlert(), c.alert);
        // Sending without a reader must do nothing; in particular it must not start waiting for a
        // status.
        controller().sendSampleData (0, 0);
        run (3000);
        EXPECT_TRUE (memory->taken.empty());
        EXPECT_FALSE (controller().awaitingStatus);
    }

    // Exactly the limit is taken.
    controller().maxSampleBytes = 4096;
    choose (wave ("limit.wav", pattern (4096)));
    EXPECT_NE (controller().sampleReader, nullptr);
}

TEST_F (SampleUploadTest, ATruncatedFileAnnouncesTheBytesItHolds)
{
    choose (wave ("cut.wav", pattern (3000), 24000, 16, 1, 8000));
    ASSERT_NE (controller().sampleReader, nullptr);
    // The reader keeps the 8000 bytes the file declares. The header sent must still say 3000, or
    // the drum would wait for data that does not exist.
    EXPECT_EQ (controller().sampleReader->dataSize, 8000u);
    controller().sendSampleData (0, 0);
    run (10000);
    ASSERT_EQ (memory->headers.size(), 1u);
    EXPECT_EQ (readLE (memory->headers[0], 0, 4), 3000u);
    EXPECT_EQ (memory->chunks.size(), 2u);
    EXPECT_EQ (controller().bytesTotal, 3000);
    EXPECT_EQ (lastAlert(), "Success: Sample Sent successfully!");
}

TEST_F (SampleUploadTest, ABatchGoesOnPastARefusedFileAndSendsTheRowNames)
{
    controller().setCurrentState (1);
    rig.settle();
    const juce::var entries[] = { entry (wave ("12-KICK LOW.wav", pattern (2000, 1)), "KICK LOW"),
                                  entry (wave ("13-SNARE.wav", pattern (2000, 2)), "SNARE"),
                                  entry (wave ("14-HAT.wav", pattern (2000, 3)), "HAT") };
    // A juce::var holding an object shares it when copied, so the percentages the controller
    // writes into its list can be read from entries afterwards.
    for (auto& e : entries)
        controller().uploadList.add (e);
    // First file: header, one chunk; second: header refused as existing; third: header, chunk.
    memory->statuses = { 0, 0, 8, 0, 0 };
    controller().sendSampleDatas();
    run (20000);

    ASSERT_EQ (memory->headers.size(), 3u);
    EXPECT_EQ (nameIn (memory->headers[0]), "KICK LOW");
    EXPECT_EQ (nameIn (memory->headers[1]), "SNARE");
    EXPECT_EQ (nameIn (memory->headers[2]), "HAT");
    // 2000 bytes fit in one chunk, so the two accepted files send one each and the refused one
    // none.
    EXPECT_EQ (memory->chunks.size(), 2u);
    for (auto& e : entries)
        EXPECT_EQ (e["percentage"].toString(), "100");
    EXPECT_EQ (lastAlert(), "Success: All Sample Sent successfully!");
    // A refusal within a batch shows no box of its own; the single dialog is the closing message.
    EXPECT_EQ (dialogs.requests.size(), 1u);
    EXPECT_TRUE (controller().uploadList.isEmpty());
    EXPECT_FALSE (controller().awaitingStatus);
    EXPECT_EQ (core->busyProgress, 0.0);
}

TEST_F (SampleUploadTest, ABatchSkipsAFileItCannotSend)
{
    controller().setCurrentState (1);
    rig.settle();
    // The first file has no data and cannot be sent. The batch has to pass over it, or B would
    // never go out.
    const juce::var entries[] = { entry (wave ("a.wav", {}), "A"), entry (wave ("b.wav", pattern (100)), "B") };
    for (auto& e : entries)
        controller().uploadList.add (e);
    controller().sendSampleDatas();
    run (5000);
    ASSERT_EQ (memory->headers.size(), 1u);
    EXPECT_EQ (nameIn (memory->headers[0]), "B");
    // The skipped row ends at 100 as well, so this value means that the row is done, not that its
    // sample was sent.
    EXPECT_EQ (entries[0]["percentage"].toString(), "100");
    EXPECT_EQ (lastAlert(), "Success: All Sample Sent successfully!");
}
