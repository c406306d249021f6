/*
 * Sends converted WAV files and a stored factory image over virtual ports to a simulated
 * instrument, and checks the bytes that arrive, the progress and the dialogs. Test waves are built
 * in memory, written to temporary files and loaded by the controller, which turns them into
 * messages. A manual clock then lets these out one a tick, so no message leaves until a test
 * advances it. The fixture empties the instrument's record after connecting, so that later counts
 * leave out the connection's own traffic.
 */
#include "support/SimulatedCoreFixture.h"

#include "devices/EmbeddedResources.h"
#include "wavetables/WavetableController.h"
#include "wavetables/WavetablePanel.h"

namespace
{
// Builds a mono WAV file by hand: a 44-byte header, then a sine at half of full scale that repeats
// every 128 frames, so 128 frames hold one whole period. The bits must be 8 or 16, since any other
// value would put 16-bit samples under a header that says otherwise.
juce::MemoryBlock monoWave (int bits, int frames)
{
    juce::MemoryOutputStream out;
    const int bytes = bits / 8;
    out.write ("RIFF", 4);
    // The RIFF size counts what follows this field: 36 bytes of header and the samples. For 128
    // frames of 16 bits that is 36 + 256 = 292.
    out.writeInt (36 + frames * bytes);
    out.write ("WAVEfmt ", 8);
    out.writeInt (16);
    // Format 1 is uncompressed PCM; the second 1 is the number of channels.
    out.writeShort (1);
    out.writeShort (1);
    out.writeInt (48000);
    out.writeInt (48000 * bytes);
    out.writeShort ((short) bytes);
    out.writeShort ((short) bits);
    out.write ("data", 4);
    out.writeInt (frames * bytes);
    for (int i = 0; i < frames; ++i)
    {
        const double x = 0.5 * std::sin (2.0 * juce::MathConstants<double>::pi * i / 128.0);
        // 8-bit WAV samples are unsigned with silence at 128, while 16-bit ones are signed around
        // 0. As x peaks at 0.5, the highest values are 128 + 63 = 191 and 16383, which is why a
        // test can expect a displayMax above 16000.
        if (bits == 8)
            out.writeByte ((char) (128 + (int) (x * 127)));
        else
            out.writeShort ((short) (x * 32767));
    }
    return out.getMemoryBlock();
}

// Counts SysEx messages by their end byte. Data bytes inside a message stay below 0x80, so 0xF7
// cannot turn up within one.
int f7Count (const juce::MemoryBlock& data)
{
    int n = 0;
    for (size_t i = 0; i < data.getSize(); ++i)
        n += static_cast<const juce::uint8*> (data.getData())[i] == 0xF7 ? 1 : 0;
    return n;
}
} // namespace

/** The wavetable synthesizer on the virtual ports, its controller driven on the manual clock. */
class WavetableSendTest : public SimulatedCoreFixture
{
protected:
    void SetUp() override
    {
        writeModel ("orna", R"({"devices":[{"devicename":"ORNA","protocol":3,"modelid":["00","01","39"],"type":0}],
            "functions":[{"name":"Wavetable","type":0}]})");
        load();
        synth = std::make_unique<SimulatedInstrument> (rig.ports, core->getDeviceByName ("ORNA"));
        ASSERT_TRUE (connect());
        ASSERT_NE (core->wavetableController, nullptr);
        synth->received.clear();
    }

    // Dereferences the pointer without a check; SetUp has already asserted that it is set.
    WavetableController& wavetable() { return *core->wavetableController; }

    // Writes a wave under the fixture's temporary files, replacing one of the same name, and
    // returns the full path for setCurrtntFile.
    juce::String file (const juce::String& name, int bits, int frames)
    {
        const auto f = temp.file (name);
        const auto bytes = monoWave (bits, frames);
        f.replaceWithData (bytes.getData(), bytes.getSize());
        return f.getFullPathName();
    }

    // Keeps the messages with 0x74 0x5D in bytes 8 and 9. The size is tested before those bytes
    // are read, and other traffic from the page, such as its request for slot names, is left out.
    std::vector<juce::MidiMessage> wavetableMessages() const
    {
        std::vector<juce::MidiMessage> found;
        for (auto& m : synth->received)
            if (m.isSysEx() && m.getRawDataSize() > 10 && m.getRawData()[8] == 0x74 && m.getRawData()[9] == 0x5D)
                found.push_back (m);
        return found;
    }

    std::unique_ptr<SimulatedInstrument> synth;
};

TEST_F (WavetableSendTest, ASendGoesOutOneMessageEveryTickUnderItsName)
{
    wavetable().setCurrtntFile (file ("Soft Saw.wav", 16, 128));
    ASSERT_EQ (wavetable().messages.size(), 64);
    EXPECT_EQ (wavetable().slotName, "Soft Saw");
    EXPECT_EQ (wavetable().fileSampleCount, 128);
    EXPECT_GT (wavetable().displayMax, 16000.0);
    EXPECT_LT (wavetable().displayMin, -16000.0);

    wavetable().destinationIndex = 34;
    wavetable().destination = 0x40;
    wavetable().setSlotName ("PAD");
    // The packets that arrive are compared with this copy, because another file is loaded while
    // the send is under way.
    const auto converted = wavetable().messages;
    wavetable().startSending();
    wavetable().startSending(); // one send
    // The slot's label takes the new name as soon as the send starts, before any message has gone
    // out.
    EXPECT_EQ (wavetable().destinationNames[34], "WT-64:PAD");
    rig.settle();
    EXPECT_TRUE (wavetableMessages().empty()) << "the first goes out on the first tick";

    // A file loaded meanwhile does not mix into the slot.
    rig.advance (WavetableController::tickMs * 10, 10);
    wavetable().setCurrtntFile (file ("other.wav", 16, 256));
    std::vector<double> progress;
    // Ten ticks have passed, and these 55 make 65: one for each of the 64 messages and one to
    // finish. The progress is therefore 63/64 after the 64th tick and back at 0 after the last.
    for (int tick = 10; tick < 65; ++tick)
    {
        rig.advance (WavetableController::tickMs, 10);
        progress.push_back (core->busyProgress);
    }
    const auto sent = wavetableMessages();
    ASSERT_EQ (sent.size(), 64u);
    for (int p = 0; p < 64; ++p)
    {
        const auto* b = sent[(size_t) p].getRawData();
        ASSERT_EQ (sent[(size_t) p].getRawDataSize(), WavetableController::sentMessageSize);
        EXPECT_EQ (b[11], p);
        EXPECT_EQ (juce::String ((const char*) b + 13, 16), "PAD             ");
        const auto* c = static_cast<const juce::uint8*> (converted.getReference (p).getData());
        // The converted message has no name in it. Sending inserts 16 characters at byte 13, which
        // moves the 293 data bytes from 13 to 29, and they end at byte 321, just before the
        // checksum.
        EXPECT_EQ (std::memcmp (b + 29, c + 13, 293), 0) << "packet " << p << " of the file the send started with";
        // The checksum covers the name as well as the data, so it has to be worked out after the
        // name is inserted. Keeping the low 7 bits makes it a valid SysEx data byte: a sum of 300
        // gives 44.
        int sum = 0;
        for (int i = 13; i <= 321; ++i)
            sum += b[i];
        EXPECT_EQ (b[322], sum & 0x7F);
    }
    EXPECT_DOUBLE_EQ (progress[progress.size() - 2], 63.0 / 64.0);
    EXPECT_EQ (progress.back(), 0.0);
    EXPECT_FALSE (wavetable().sending);
    EXPECT_FALSE (wavetable().isTimerRunning());
}

TEST_F (WavetableSendTest, NamesAndFilesThatAreNotTaken)
{
    // The path of an 8-bit file is kept although it yields no messages and no fileName, so a
    // filled filePath does not mean that a file is loaded.
    wavetable().setCurrtntFile (file ("Eight.wav", 8, 256));
    EXPECT_EQ (wavetable().filePath, temp.file ("Eight.wav").getFullPathName());
    EXPECT_TRUE (wavetable().messages.isEmpty());
    EXPECT_TRUE (wavetable().fileName.isEmpty()) << "not loaded";

    // The endings .wav and .WAV are taken, but .Wav is not, and the earlier path stays in place.
    wavetable().setCurrtntFile (file ("Mixed.Wav", 16, 256));
    EXPECT_EQ (wavetable().filePath, temp.file ("Eight.wav").getFullPathName()) << "ignored";

    // A name taken from a file keeps all its 21 characters in slotName and is cut to 16 only when
    // it goes into a message. A name given to setSlotName is cut at once, as the 17 characters
    // below show.
    wavetable().setCurrtntFile (file ("A very long wave name.WAV", 16, 256));
    EXPECT_EQ (wavetable().slotName, "A very long wave name");
    const auto named = WavetableController::messageWithName (wavetable().messages.getReference (0), wavetable().slotName);
    EXPECT_EQ (juce::String (static_cast<const char*> (named.getData()) + 13, 16), "A very long wave");
    // The accented letter is two bytes above 0x7F in UTF-8, which SysEx data may not contain. It
    // is dropped, and the five characters left are padded with spaces to 16.
    const auto accented = WavetableController::messageWithName (wavetable().messages.getReference (0), juce::CharPointer_UTF8 ("Ch\xc3\xb6r 1"));
    const auto* bytes = static_cast<const juce::uint8*> (accented.getData());
    EXPECT_EQ (juce::String ((const char*) bytes + 13, 16), "Chr 1           ");
    // The first and last bytes are skipped, as they frame the message and do have the top bit set.
    for (int i = 1; i < WavetableController::sentMessageSize - 1; ++i)
        ASSERT_LT (bytes[i], 0x80) << i;
    wavetable().setSlotName ("Seventeen chars!!");
    EXPECT_EQ (wavetable().slotName, "Seventeen chars!");
}

TEST_F (WavetableSendTest, TheFactoryRestoreSendsEveryStoredMessageWhole)
{
    int size = 0;
    const auto* image = EmbeddedResources::getNamedResource ("ornaFactory_syx", size);
    ASSERT_NE (image, nullptr);
    const juce::MemoryBlock factory (image, (size_t) size);

    wavetable().showAlertWindow ("Attention", "This will restore the factory wavetables and transients. Existing data will be overwritten. Continue?", 10101);
    ASSERT_EQ (dialogs.requests.size(), 1u);
    EXPECT_EQ (dialogs.requests[0].buttons, juce::StringArray ({ "OK", "Cancel" }));
    // The answer is an index into the buttons: 1 is Cancel, and 0 is OK.
    dialogs.answer (1);
    EXPECT_FALSE (wavetable().restoring) << "Cancel";

    wavetable().showAlertWindow ("Attention", juce::String::fromUTF8 ("…"), 10101);
    dialogs.answer (0);
    ASSERT_TRUE (wavetable().restoring);
    // A file is loaded first, so that the refusal below comes from the running restore and not
    // from having nothing to send.
    wavetable().setCurrtntFile (file ("w.wav", 16, 128));
    wavetable().startSending();
    EXPECT_FALSE (wavetable().sending) << "no send during a restore";

    const int messages = f7Count (factory);
    rig.advance (WavetableController::tickMs * 3.0, 10);
    EXPECT_EQ (synth->received.size(), 3u);
    EXPECT_EQ (synth->received[0].getRawDataSize(), WavetableController::sentMessageSize);
    EXPECT_EQ (std::memcmp (synth->received[0].getRawData(), factory.getData(), (size_t) WavetableController::sentMessageSize), 0);
    // With the three ticks above this makes exactly one tick for each message. Unlike a wavetable
    // send, a restore needs no further tick to finish.
    rig.advance (WavetableController::tickMs * (messages - 3.0), 50);
    EXPECT_EQ ((int) synth->received.size(), messages);
    EXPECT_FALSE (wavetable().restoring) << "ended with its last message";
    EXPECT_EQ (core->busyProgress, 0.0);
    ASSERT_FALSE (dialogs.requests.empty());
    EXPECT_EQ (dialogs.requests.back().title, "Success");
    EXPECT_EQ (dialogs.requests.back().text, "The factory wavetables and transients were sent.");
}

TEST_F (WavetableSendTest, EveryButtonOfThePageAnswersInDemoAndConnected)
{
    // One row of the table: arrange prepares a fresh page, then the button is clicked and exactly
    // one dialog must appear.
    struct Case
    {
        const char* name;
        bool demo;
        std::function<void (WavetablePanel&)> arrange;
        // A pointer to member lets a row name its button before any page exists.
        juce::TextButton WavetablePanel::*button;
        const char* title;
        // Only the start of the dialog's text is compared, so a row may leave out the rest.
        const char* text;
    };
    // Takes a page it does not use, so that it can be an arrange step by itself.
    const auto load = [this] (WavetablePanel&) { wavetable().setCurrtntFile (file ("Soft Saw.wav", 16, 128)); };
    const Case cases[] = {
        { "demo, nothing loaded", true, [] (WavetablePanel&) {}, &WavetablePanel::sendButton, "Not available in demo",
          "Sending wavetables needs a connected ORNA." },
        { "demo, a file loaded", true, load, &WavetablePanel::sendButton, "Not available in demo", "Sending wavetables needs a connected ORNA." },
        { "demo restore", true, [] (WavetablePanel&) {}, &WavetablePanel::restoreButton, "Not available in demo",
          "Restoring the factory wavetables needs a connected ORNA." },
        { "nothing loaded", false, [] (WavetablePanel&) {}, &WavetablePanel::sendButton, "Nothing to send", "No WAV file is loaded." },
        { "a file too short for the chosen waves", false,
          [load] (WavetablePanel& page) {
              load (page);
              page.samplesBox.comboBox.setSelectedItemIndex (5, juce::sendNotificationSync); // 4096 a wave
          },
          &WavetablePanel::sendButton, "Nothing to send",
          "\"Soft Saw.wav\" does not convert with the chosen options. It holds 128 samples: one whole wave of 4096 samples is needed." },
        { "a file refused after a good one, then an option changed", false,
          [this, load] (WavetablePanel& page) {
              load (page);
              wavetable().setCurrtntFile (file ("Grit.wav", 8, 256)); // refused; the page keeps showing the saw
              page.samplesBox.comboBox.setSelectedItemIndex (1, juce::sendNotificationSync); // converts the refused file
              EXPECT_TRUE (wavetable().fileInfoText().startsWith ("Soft Saw.wav")) << "the load is unchanged";
          },
          &WavetablePanel::sendButton, "Nothing to send",
          "\"Grit.wav\" does not convert with the chosen options. Its samples are 8-bit: " },
        { "a send running", false,
          [this, load] (WavetablePanel& page) {
              load (page);
              // The clock stands still from here to the click, so the send is still running when
              // the button is pressed.
              wavetable().startSending();
          },
          &WavetablePanel::sendButton, "Please wait", "A wavetable is being sent." },
        { "restore", false, [] (WavetablePanel&) {}, &WavetablePanel::restoreButton, "Attention", "This will restore the factory wavetables" },
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        if (c.demo)
            ASSERT_TRUE (core->gotoDemoDeviceByName ("ORNA"));
        else
            ASSERT_TRUE (connect());
        WavetablePanel page;
        c.arrange (page);
        // Cleared after arrange, so that whatever the preparation caused is not counted as the
        // button's answer.
        dialogs.requests.clear();
        synth->received.clear();
        (page.*c.button).triggerClick();
        // JUCE delivers triggerClick asynchronously, so the dialog is there only after the
        // messages have been handled.
        rig.settle();
        ASSERT_EQ (dialogs.requests.size(), 1u);
        EXPECT_EQ (dialogs.requests[0].title, c.title);
        EXPECT_TRUE (dialogs.requests[0].text.startsWith (c.text)) << dialogs.requests[0].text;
        if (c.demo)
        {
            EXPECT_FALSE (wavetable().sending || wavetable().restoring) << "nothing runs in demo mode";
            // Had a send started, three ticks would have brought the progress to 2/64.
            rig.advance (WavetableController::tickMs * 3.0, 10);
            EXPECT_EQ (core->busyProgress, 0.0);
        }
        dialogs.requests.clear();
    }
}

TEST_F (WavetableSendTest, ASendSaysWhereItWentOnceTheLastMessageIsOut)
{
    WavetablePanel page;
    wavetable().setCurrtntFile (file ("Soft Saw.wav", 16, 128));
    page.destinationBox.comboBox.setSelectedItemIndex (34, juce::sendNotificationSync);
    // The text is set without a notification; the Return handler, called directly, reads it from
    // the editor.
    page.nameField.editor.setText ("PAD", false);
    page.textEditorReturnKeyPressed (page.nameField.editor);
    page.sendButton.triggerClick();
    rig.settle();
    EXPECT_TRUE (wavetable().sending);
    rig.advance (WavetableController::tickMs * 64.0, 10);
    EXPECT_TRUE (dialogs.requests.empty()) << "not before the last message has gone";
    // The 64 messages went out in the ticks above; the 65th tick ends the send and brings the
    // dialog.
    rig.advance (WavetableController::tickMs, 10);
    ASSERT_EQ (dialogs.requests.size(), 1u);
    EXPECT_EQ (dialogs.requests[0].title, "Success");
    EXPECT_EQ (dialogs.requests[0].text, "The wavetable was sent to WT-64:PAD.");
    EXPECT_EQ ((int) wavetableMessages().size(), 64);
}

TEST_F (WavetableSendTest, TheInfoLineShowsNoFiguresWithoutAFile)
{
    WavetablePanel page;
    // The separator is given as UTF-8 bytes, so it does not depend on the encoding of the source.
    const juce::String dot ("  " + juce::String (juce::CharPointer_UTF8 ("\xc2\xb7")) + "  ");
    wavetable().sendChangeMessage(); // any broadcast, as a slot-name reply or a tick
    rig.settle();
    EXPECT_EQ (page.viewer.infoLabel.getText(), "No file loaded");
    EXPECT_FALSE (page.viewer.flipButton.isEnabled());
    EXPECT_FALSE (page.viewer.maximizeButton.isEnabled());

    struct Case { const char* name; int frames; juce::String line; };
    // A single frame already counts as a loaded file, and its line needs the singular "sample".
    const Case cases[] = {
        { "One.wav", 1, "One.wav" + dot + "16-bit" + dot + "1 sample" },
        { "Saw.wav", 128, "Saw.wav" + dot + "16-bit" + dot + "128 samples" },
    };
    for (auto& c : cases)
    {
        wavetable().setCurrtntFile (file (c.name, 16, c.frames));
        // The label follows the controller's change message, which JUCE delivers asynchronously.
        rig.settle();
        EXPECT_EQ (page.viewer.infoLabel.getText(), c.line);
        EXPECT_TRUE (page.viewer.flipButton.isEnabled()) << c.name;
        EXPECT_TRUE (page.viewer.maximizeButton.isEnabled()) << c.name;
    }
}
