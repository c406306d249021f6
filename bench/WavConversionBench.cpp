#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include <samplerate.h>
#include <sndfile.h>

#include "BenchInstrumentRig.h"
#include "core/CoreController.h"
#include "core/DialogSink.h"
#include "samples/SampleController.h"
#include "samples/WavefileReader.h"
#include "support/SimulatedSampleMemory.h"

namespace
{
constexpr int seconds = 60, rate = 48000, channels = 2;

std::vector<float> toneSamples()
{
    std::vector<float> samples ((size_t) seconds * rate * channels);
    for (size_t i = 0; i < samples.size() / channels; ++i)
        for (size_t c = 0; c < (size_t) channels; ++c)
            samples[i * channels + c] = 0.4f * (float) std::sin (2.0 * juce::MathConstants<double>::pi * (440.0 + 220.0 * c) * (double) i / rate);
    return samples;
}

/** The 60 s stereo 48 kHz 16-bit file a user would choose. */
const juce::File& wavFile()
{
    static const juce::File file = []
    {
        auto f = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("voxmaranth-bench-60s.wav");
        SF_INFO info { 0, rate, channels, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 0, 0 };
        SNDFILE* out = sf_open (f.getFullPathName().toRawUTF8(), SFM_WRITE, &info);
        const auto samples = toneSamples();
        sf_writef_float (out, samples.data(), (sf_count_t) samples.size() / channels);
        sf_close (out);
        return f;
    }();
    return file;
}
} // namespace

// The whole conversion the sample pages run: read, resample, mix to mono, load.
static void BM_WavefileReader60sStereo48k (benchmark::State& state)
{
    const auto path = wavFile().getFullPathName();
    for (auto _ : state)
    {
        WavefileReader reader (path);
        benchmark::DoNotOptimize (reader.sampleData.size());
    }
}
BENCHMARK (BM_WavefileReader60sStereo48k)->Unit (benchmark::kMillisecond)->UseRealTime();

// The resampler alone, on the same data in memory, in one call.
static void BM_LibsamplerateBestSinc60sStereo48k (benchmark::State& state)
{
    const auto input = toneSamples();
    const double ratio = 24000.0 / rate;
    std::vector<float> output ((size_t) (input.size() * ratio) + 1024);
    for (auto _ : state)
    {
        SRC_DATA data {};
        data.data_in = input.data();
        data.input_frames = (long) input.size() / channels;
        data.data_out = output.data();
        data.output_frames = (long) output.size() / channels;
        data.src_ratio = ratio;
        benchmark::DoNotOptimize (src_simple (&data, SRC_SINC_BEST_QUALITY, channels));
    }
}
BENCHMARK (BM_LibsamplerateBestSinc60sStereo48k)->Unit (benchmark::kMillisecond)->UseRealTime();

namespace
{
/** Keeps the last message box's title and text, installed for its lifetime. */
struct BoxKeeper : DialogSink
{
    BoxKeeper() { DialogSink::install (this); }
    ~BoxKeeper() override { DialogSink::install (nullptr); }
    void show (MessageBoxRequest request) override { lastBox = request.title + ": " + request.text; }

    juce::String lastBox;
};

/** A sample drum machine with its sample memory, connected to the core on the manual clock. */
struct SampleRig : BoxKeeper, BenchInstrumentRig
{
    SampleRig()
        : BenchInstrumentRig ("qdr", "QDR",
                              R"({"devices":[{"devicename":"QDR","protocol":3,"modelid":["00","01","28"],"type":0}],)"
                              R"("functions":[{"name":"Sample","type":1}]})"),
          memory (addPlugIn<SimulatedSampleMemory>())
    {
        connect();
    }

    SimulatedSampleMemory& memory;
};
} // namespace

// The single-sample page's work on the same file: its conversion in the background, then its
// upload to the simulated drum machine in 2048-byte chunks. conversion_ms and upload_ms are
// wall-clock times; the virtual ports answer at once.
static void BM_SixtySecondSampleConvertedAndUploaded (benchmark::State& state)
{
    const auto path = wavFile().getFullPathName();
    SampleRig rig;
    auto* controller = rig.core->sampleController.get();
    if (controller == nullptr)
        return state.SkipWithError ("the drum machine did not connect");
    controller->maxSampleBytes = 1 << 24;
    for (auto _ : state)
    {
        rig.memory.chunks.clear();
        rig.memory.taken.clear();
        rig.lastBox.clear();
        const double start = juce::Time::getMillisecondCounterHiRes();
        controller->setCurrtntFile (path);
        if (! controller->waitForConversions (60000))
            return state.SkipWithError ("the conversion did not finish");
        rig.settle();
        const double converted = juce::Time::getMillisecondCounterHiRes();
        if (controller->sampleReader == nullptr)
            return state.SkipWithError ("the file was not converted");
        const int bytes = controller->sampleReader->sampleData.size();
        controller->sendSampleData (0, 0);
        for (int i = 0; i < 100000 && controller->uploadStarted; ++i)
            rig.settle();
        const double uploaded = juce::Time::getMillisecondCounterHiRes();
        if (rig.lastBox != "Success: Sample Sent successfully!" || (int) rig.memory.chunks.size() != (bytes + 2047) / 2048)
            return state.SkipWithError ("the upload did not end in success");
        state.SetIterationTime ((uploaded - start) / 1000.0);
        state.counters["conversion_ms"] = converted - start;
        state.counters["upload_ms"] = uploaded - converted;
        state.counters["bytes"] = bytes;
        state.counters["messages"] = (double) rig.memory.taken.size();
    }
}
BENCHMARK (BM_SixtySecondSampleConvertedAndUploaded)->Iterations (1)->UseManualTime()->Unit (benchmark::kMillisecond);
