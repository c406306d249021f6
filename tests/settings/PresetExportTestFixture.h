/*
 * Connects a preset model to a simulated instrument and gives tests the means to select a preset,
 * answer file dialogs and inspect the traffic. connectTo() has to run first: it creates synth and
 * banks and the controller that the other helpers reach through core. saveAs() and choose() answer
 * a dialog that is already open, so the transfer must have been started and have got that far.
 * Both let the rig settle before they return, so results can be checked at once.
 */
#pragma once

#include "settings/GeneralController.h"
#include "support/RecordingFileChooserSink.h"
#include "support/SimulatedCoreFixture.h"
#include "support/SimulatedPresetBanks.h"

/** The preset models of the global settings page, one of them connected to a simulated
    instrument that keeps its presets (SimulatedPresetBanks), with recorded file dialogs. */
class PresetExportTestFixture : public SimulatedCoreFixture
{
protected:
    using Bytes = juce::Array<juce::uint8>;

    GeneralController& connectTo (const juce::String& name)
    {
        struct Model
        {
            const char* folder;
            const char* name;
            int protocol;
            const char* m2;
        };
        const Model models[] = {
            { "yf35", "YF-35", 5, "41" },
            { "kem350", "KEM 350", 5, "40" },
            { "halden", "HALDEN", 2, "4C" },
            { "mindlo", "MINDLO_RLD", 2, "4C" },
        };
        /* The modelid bytes come back in the messages: "00", "01", "41" are the 00 01 41 that
           follow 6E in a YF-35 read. */
        for (auto& m : models)
            writeModel (m.folder, juce::String (R"({"devices":[{"devicename":")") + m.name + R"(","protocol":)"
                                      + juce::String (m.protocol) + R"(,"modelid":["00","01",")" + m.m2
                                      + R"("]}],"functions":[{"name":"General","type":0,"keepalive":true,"settings":[)"
                                      + R"({"type":"program_dump","name":"Programs","subtype":0},)"
                                      + R"({"type":"preset_upload","name":"Upload","subtype":0}]}]})");
        load();
        synth = std::make_unique<SimulatedInstrument> (rig.ports, core->getDeviceByName (name));
        banks = std::make_unique<SimulatedPresetBanks> (*synth);
        banks->fill (1);
        EXPECT_TRUE (connect());
        EXPECT_NE (core->generalController, nullptr);
        /* Drops the messages of the connection itself, so tests count only what they cause. */
        synth->received.clear();
        return *core->generalController;
    }

    /** The settings entries that say which preset is the current one. */
    void selectPreset (int bank, int number)
    {
        auto& values = core->generalController->values;
        /* Array::set() appends when the index lies past the end, so the list is filled up to 20
           entries first; otherwise entry 18 could land at position 0. */
        while (values.size() < 20)
            values.add (0);
        /* The YF-35 keeps bank and number in entries 18 and 19, the other models in 13 and 0. For
           the KEM 350, bank 1 and number 5 set entry 13 to 1 and entry 0 to 5. */
        const bool yf35 = core->currentDeviceName == "YF-35";
        values.set (yf35 ? 18 : 13, bank);
        values.set (yf35 ? 19 : 0, number);
    }

    /** Answers the open save dialog with a file of the test's folder and returns its bytes. */
    Bytes saveAs (const juce::String& name)
    {
        EXPECT_TRUE (files.isOpen());
        EXPECT_TRUE (files.requests.back().saving);
        const auto file = temp.file (name);
        /* Must be read before the dialog is answered, because the answer may create the file. */
        const bool replacing = file.existsAsFile();
        files.answer (file);
        if (replacing)
        {
            EXPECT_TRUE (dialogs.press ("Replace")) << "no question before replacing " << name;
        }
        rig.settle();
        /* Stays empty if no file was written, so the caller's comparison fails instead of reading
           old bytes. */
        juce::MemoryBlock contents;
        file.loadFileAsData (contents);
        return { static_cast<const juce::uint8*> (contents.getData()), (int) contents.getSize() };
    }

    /** Answers the open file dialog with a file of these bytes. */
    void choose (const Bytes& bytes, const juce::String& name = "chosen.syx")
    {
        EXPECT_TRUE (files.isOpen());
        EXPECT_FALSE (files.requests.back().saving);
        EXPECT_EQ (files.requests.back().title, "Choose a file to open...");
        EXPECT_EQ (files.requests.back().pattern, "*.syx");
        files.answer (temp.write (name, juce::MemoryBlock (bytes.begin(), (size_t) bytes.size())));
        rig.settle();
    }

    /* The raw data includes the F0 and F7 around a system exclusive message. */
    static Bytes bytesOf (const juce::MidiMessage& message) { return { message.getRawData(), message.getRawDataSize() }; }

    /** The messages the instrument got with this packet byte. */
    std::vector<Bytes> receivedWith (int packet) const
    {
        std::vector<Bytes> found;
        for (auto& m : synth->received)
            if (synth->packetOf (m) == packet)
                found.push_back (bytesOf (m));
        return found;
    }

    /* Without any box these give an empty string, so a test fails on the comparison rather than on
       an empty list. */
    juce::String lastBoxTitle() const { return dialogs.requests.empty() ? juce::String() : dialogs.requests.back().title; }
    juce::String lastBoxText() const { return dialogs.requests.empty() ? juce::String() : dialogs.requests.back().text; }

    /** Keep-alive goes on after every transfer. */
    void expectKeepAlive() const
    {
        EXPECT_TRUE (core->generalController->isTimerRunning());
        EXPECT_EQ (core->generalController->getTimerInterval(), 3000);
    }

    RecordingFileChooserSink files;
    std::unique_ptr<SimulatedInstrument> synth;
    /* Built from *synth, so it is declared after synth and destroyed before it. */
    std::unique_ptr<SimulatedPresetBanks> banks;
};
