#pragma once

#include <sndfile.h>

#include "samples/SampleController.h"
#include "support/RecordingFileChooserSink.h"
#include "support/SimulatedCoreFixture.h"
#include "support/SimulatedSampleMemory.h"

/** A sample drum machine (00 01 28, or another model byte) with its sample memory, connected on
    the virtual ports and the manual clock. */
class SampleControllerFixture : public SimulatedCoreFixture
{
protected:
    using Bytes = juce::Array<juce::uint8>;

    void SetUp() override { connectDrum(); }

    void connectDrum (int functionType = 1, const char* m2 = "28", int slots = 16)
    {
        drum = nullptr;
        memory = nullptr;
        writeModel ("qdr", juce::String (R"({"devices":[{"devicename":"QDR","protocol":3,"modelid":["00","01",")") + m2
                               + R"("],"type":0}],"functions":[{"name":"Sample","type":)" + juce::String (functionType) + "}]}");
        load();
        drum = std::make_unique<SimulatedInstrument> (rig.ports, core->getDeviceByName ("QDR"));
        memory = std::make_unique<SimulatedSampleMemory> (*drum, functionType == 1 ? 16 : 14, slots);
        ASSERT_TRUE (connect());
        ASSERT_NE (core->sampleController, nullptr);
        dialogs.requests.clear();
    }

    SampleController& controller() { return *core->sampleController; }

    /** Sample bytes of a test file: a pattern that makes every chunk different. */
    static Bytes pattern (int count, int seed = 0)
    {
        Bytes data;
        for (int i = 0; i < count; ++i)
            data.add ((juce::uint8) ((i * 37 + i / 251 + seed * 11) & 0xFF));
        return data;
    }

    /** A canonical WAV file; the data chunk declares `declared` bytes (default: what it holds). */
    juce::File wave (const juce::String& name, const Bytes& data, int rate = 24000, int bits = 16, int channels = 1,
                     juce::int64 declared = -1)
    {
        juce::MemoryOutputStream out;
        const int block = bits / 8 * channels;
        out.write ("RIFF", 4);
        out.writeInt (36 + data.size());
        out.write ("WAVEfmt ", 8);
        out.writeInt (16);
        out.writeShort (1);
        out.writeShort ((short) channels);
        out.writeInt (rate);
        out.writeInt (rate * block);
        out.writeShort ((short) block);
        out.writeShort ((short) bits);
        out.write ("data", 4);
        out.writeInt ((int) (declared >= 0 ? declared : data.size()));
        out.write (data.begin(), (size_t) data.size());
        return temp.write (name, out.getMemoryBlock());
    }

    /** Chooses the file as the single-sample page does and waits for its conversion. */
    void choose (const juce::File& file)
    {
        controller().setCurrtntFile (file.getFullPathName());
        finishConversions();
    }

    void finishConversions()
    {
        ASSERT_TRUE (controller().waitForConversions (60000));
        rig.settle();
    }

    /** Moves the clock on in 10 ms steps, letting the conversions that start meanwhile finish. */
    void run (double ms)
    {
        for (double t = 0; t < ms; t += 10)
        {
            rig.advance (10, 10);
            if (core->sampleController != nullptr && controller().isConverting())
                finishConversions();
        }
    }

    /** The last message box shown, as "title: text". */
    juce::String lastAlert() const
    {
        return dialogs.requests.empty() ? juce::String() : dialogs.requests.back().title + ": " + dialogs.requests.back().text;
    }

    /** A list-page entry for this file. */
    static juce::var entry (const juce::File& file, const juce::String& sampleName)
    {
        auto* object = new juce::DynamicObject();
        object->setProperty ("fullFileName", file.getFullPathName());
        object->setProperty ("filename", file.getFileNameWithoutExtension());
        object->setProperty ("sampleName", sampleName);
        object->setProperty ("percentage", "0");
        return juce::var (object);
    }

    RecordingFileChooserSink files;
    std::unique_ptr<SimulatedInstrument> drum;
    std::unique_ptr<SimulatedSampleMemory> memory;
};
