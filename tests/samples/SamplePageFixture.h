/*
 * Sets up a model with the "Sample" function for the page tests, either as a demo or connected to
 * a simulated drum, and writes the WAV files they load. A test calls openModel first; only then
 * are the controller and, when connected, the drum there to use.
 */
#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

#include "samples/SampleController.h"
#include "support/SimulatedCoreFixture.h"

/** A sample drum machine with the "Sample" function, in demo mode or connected to the simulated
    instrument, and WAV files written by the test. */
class SamplePageFixture : public SimulatedCoreFixture
{
protected:
    void openModel (bool demo)
    {
        writeModel ("qdr", R"({"devices":[{"devicename":"QDR","protocol":3,"modelid":["00","01","53"],"type":0}],
            "functions":[{"name":"Sample","type":1}]})");
        /* The model has to be written before load reads it. */
        load();
        if (demo)
            ASSERT_TRUE (core->gotoDemoDeviceByName ("QDR"));
        else
        {
            /* The instrument must be on the ports before connect looks for it. In demo mode drum
               stays null. */
            drum = std::make_unique<SimulatedInstrument> (rig.ports, core->getDeviceByName ("QDR"));
            ASSERT_TRUE (connect());
        }
        ASSERT_NE (core->sampleController, nullptr);
    }

    /** A 16-bit sine of the given frames below the test's folder. */
    juce::File writeWave (const juce::String& name, int rate, int channels, int frames)
    {
        auto file = temp.file (name);
        /* The name may contain a folder, as in "stereo/loop.wav", and the output stream does not
           create one. */
        file.getParentDirectory().createDirectory();
        juce::AudioBuffer<float> buffer (channels, frames);
        for (int c = 0; c < channels; ++c)
            for (int i = 0; i < frames; ++i)
                buffer.setSample (c, i, 0.5f * std::sin ((float) i * 0.05f * (float) (c + 1)));
        juce::WavAudioFormat format;
        /* The writer takes over the stream and completes the file when it is destroyed on return.
           The stream appends to an existing file, so use a new name for each wave. */
        std::unique_ptr<juce::AudioFormatWriter> writer (
            format.createWriterFor (new juce::FileOutputStream (file), rate, (unsigned) channels, 16, {}, 0));
        writer->writeFromAudioSampleBuffer (buffer, 0, frames);
        return file;
    }

    SampleController& controller() { return *core->sampleController; }

    void TearDown() override
    {
        /* Running conversions get up to ten seconds to end before the core goes away. */
        if (core != nullptr && core->sampleController != nullptr)
            core->sampleController->waitForConversions (10000);
        drum.reset();
        SimulatedCoreFixture::TearDown();
    }

    std::unique_ptr<SimulatedInstrument> drum;
};
