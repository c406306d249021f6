#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include <samplerate.h>
#include <sndfile.h>

#include "samples/WavefileReader.h"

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
