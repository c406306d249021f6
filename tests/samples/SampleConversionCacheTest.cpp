/*
 * Checks how a sample file is converted for the device, first on the cache alone and then through
 * the controller. Real WAV files are written to a temporary folder, handed to convert with a
 * callback, and collected by finish, which waits for the worker and then pumps the message queue.
 * Answers that need work arrive only through that queue, while answers already known come back
 * inside the call, so the tests pump in the first case and not in the second.
 */
#include <cmath>

#include <sndfile.h>

#include "samples/SampleControllerFixture.h"
#include "samples/SampleConversionCache.h"

namespace
{
/** A tone written with libsndfile in any rate, channel count and encoding. */
juce::File writeTone (const juce::File& file, int rate, int channels, int encoding, double seconds)
{
    // The format field needs both parts, the WAV container and the sample encoding, or libsndfile
    // refuses to open the file.
    SF_INFO info { 0, rate, channels, SF_FORMAT_WAV | encoding, 0, 0 };
    SNDFILE* out = sf_open (file.getFullPathName().toRawUTF8(), SFM_WRITE, &info);
    EXPECT_NE (out, nullptr);
    const auto frames = (sf_count_t) (seconds * rate);
    // Samples are interleaved: frame i of channel c sits at i * channels + c, so frame 2 of the
    // right channel in a stereo file is index 5.
    std::vector<float> samples ((size_t) (frames * channels));
    for (sf_count_t i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            samples[(size_t) (i * channels + c)] = 0.3f * (float) std::sin (0.05 * (double) i * (c + 1));
    sf_writef_float (out, samples.data(), frames);
    // Closing completes the header and the data on disk, so the file can be read as soon as this
    // returns.
    sf_close (out);
    return file;
}

/** Runs the message thread's jobs until the cache has answered. */
void finish (SampleConversionCache& cache)
{
    // Idle means only that the worker is done. The callbacks still wait in the message queue, so
    // the loop below has to run before a result is looked at.
    ASSERT_TRUE (cache.waitUntilIdle (60000));
    while (SimulatedMidiRig::runPendingMessages())
    {
    }
}
} // namespace

class SampleConversionCacheTest : public ::testing::Test
{
protected:
    TempFolder temp;
};

TEST_F (SampleConversionCacheTest, AFileIsConvertedOnceUntilItChanges)
{
    const auto file = writeTone (temp.file ("kick.wav"), 44100, 2, SF_FORMAT_PCM_16, 0.3);
    SampleConversionCache cache;
    std::vector<SampleConversionCache::Reader> results;
    // Starts true and is only ever ANDed, so a single callback on a wrong thread leaves it false.
    bool onMessageThread = true;
    auto keep = [&] (SampleConversionCache::Reader r)
    {
        onMessageThread = onMessageThread && juce::MessageManager::getInstance()->isThisTheMessageThread();
        results.push_back (r);
    };

    // A hover and an Add at the same time wait for one conversion.
    cache.convert (file.getFullPathName(), keep);
    cache.convert (file.getFullPathName(), keep);
    EXPECT_TRUE (results.empty()); // the work is on the worker
    EXPECT_TRUE (cache.isBusy());
    finish (cache);
    ASSERT_EQ (results.size(), 2u);
    EXPECT_TRUE (onMessageThread);
    // Same pointer, not merely equal contents: both waiting callers share the reader of the one
    // conversion.
    EXPECT_EQ (results[0], results[1]);
    ASSERT_NE (results[0], nullptr);
    EXPECT_TRUE (results[0]->isDeviceFormat());
    EXPECT_EQ (cache.getConversionCount(), 1);
    EXPECT_FALSE (cache.isBusy());

    // A second Add is answered at once from the cache.
    cache.convert (file.getFullPathName(), keep);
    // No finish before this check: a cached answer must arrive inside convert itself.
    EXPECT_EQ (results.size(), 3u);
    EXPECT_EQ (cache.getConversionCount(), 1);
    EXPECT_EQ (cache.find (file.getFullPathName()), results[0]);

    // An edited file is converted again.
    writeTone (file, 48000, 1, SF_FORMAT_PCM_24, 0.2);
    // The time is moved five seconds on, so the rewrite counts as a change even where the file
    // system's time stamps are coarse.
    file.setLastModificationTime (juce::Time::getCurrentTime() + juce::RelativeTime::seconds (5));
    EXPECT_EQ (cache.find (file.getFullPathName()), nullptr);
    cache.convert (file.getFullPathName(), keep);
    finish (cache);
    EXPECT_EQ (cache.getConversionCount(), 2);
    ASSERT_EQ (results.size(), 4u);
    // The results vector still owns the first reader, so the new one cannot have reused its
    // address and the comparison is meaningful.
    EXPECT_NE (results[3], results[0]);

    // Nothing but the user's file is left beside it.
    EXPECT_EQ (temp.get().findChildFiles (juce::File::findFiles, false).size(), 1);
}

TEST_F (SampleConversionCacheTest, EveryInputEndsInTheDeviceFormatOrIsNamedAsNot)
{
    struct Case
    {
        int rate, channels, encoding;
        bool deviceFormat;
    };
    // The last case has the rate and channel count of the fourth, which passes, so only its 8-bit
    // encoding can make the answer false.
    const Case cases[] = { { 44100, 2, SF_FORMAT_PCM_16, true }, { 48000, 1, SF_FORMAT_PCM_24, true },
                           { 96000, 2, SF_FORMAT_FLOAT, true },  { 24000, 1, SF_FORMAT_PCM_16, true },
                           { 8000, 1, SF_FORMAT_PCM_32, true },  { 24000, 1, SF_FORMAT_PCM_U8, false } };
    SampleConversionCache cache;
    for (auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.rate) + " Hz, " + juce::String (c.channels) + " ch, " + juce::String (c.encoding));
        // Rate and encoding are both in the name because two cases share 24000 Hz and must not
        // overwrite one another.
        const auto file = writeTone (temp.file ("in" + juce::String (c.rate) + "_" + juce::String (c.encoding) + ".wav"), c.rate,
                                     c.channels, c.encoding, 0.1);
        SampleConversionCache::Reader result;
        cache.convert (file.getFullPathName(), [&] (SampleConversionCache::Reader r) { result = r; });
        // The callback writes to a local by reference, so it has to run before this pass of the
        // loop ends.
        finish (cache);
        ASSERT_NE (result, nullptr);
        EXPECT_EQ (result->isDeviceFormat(), c.deviceFormat);
    }
    // Starts as a non-null reader, so a null afterwards proves the callback ran. Nothing is
    // pumped: a file that does not exist is answered inside convert.
    SampleConversionCache::Reader missing = std::make_shared<const WavefileReader> ("");
    cache.convert (temp.file ("none.wav").getFullPathName(), [&] (SampleConversionCache::Reader r) { missing = r; });
    EXPECT_EQ (missing, nullptr);
    for (auto& f : temp.get().findChildFiles (juce::File::findFiles, false))
        EXPECT_FALSE (f.getFileName().containsIgnoreCase ("_tmp")) << f.getFileName();
}

class SampleConversionTest : public SampleControllerFixture
{
};

TEST_F (SampleConversionTest, TheControllerConvertsInTheBackgroundAndKeepsTheLatestChoice)
{
    const auto first = writeTone (temp.file ("first.wav"), 44100, 2, SF_FORMAT_PCM_16, 0.2);
    const auto second = writeTone (temp.file ("second.wav"), 48000, 1, SF_FORMAT_PCM_24, 0.2);
    // Both choices are made before any message is delivered. The later one must win, yet the first
    // file's conversion is still kept and can be found afterwards.
    controller().setCurrtntFile (first.getFullPathName());
    controller().setCurrtntFile (second.getFullPathName());
    EXPECT_EQ (controller().sampleReader, nullptr);
    finishConversions();
    ASSERT_NE (controller().sampleReader, nullptr);
    EXPECT_EQ (controller().sampleName, "second");
    EXPECT_TRUE (controller().sampleReader->isDeviceFormat());
    EXPECT_NE (controller().findConvertedSample (first.getFullPathName()), nullptr);

    std::vector<SampleController::Reader> all;
    // The answer keeps the order of the request, and a path without a file holds its place with a
    // null instead of shortening the list.
    controller().convertSamples ({ first.getFullPathName(), second.getFullPathName(), temp.file ("x.wav").getFullPathName() },
                                 [&] (std::vector<SampleController::Reader> r) { all = std::move (r); });
    ASSERT_EQ (all.size(), 3u); // both were converted already: answered at once
    EXPECT_EQ (all[1], controller().sampleReader);
    EXPECT_EQ (all[2], nullptr);
}
