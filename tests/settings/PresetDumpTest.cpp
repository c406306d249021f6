/*
 * Runs the dump actions of GeneralController against a simulated instrument, from the button's
 * method to the bytes on the port or on disk. A receive action sends a request, gathers the answer
 * until the line stays quiet, and only then asks for a target file. A send action asks for a file
 * first, checks it whole, and then sends it. The tests stand in for the user by answering the
 * recorded file dialogs and message boxes, and move time forward through the rig. Each connectTo
 * builds a new instrument, so its results must be read before the next one.
 */
#include "settings/GeneralController.h"

#include "support/RecordingFileChooserSink.h"
#include "support/SimulatedCoreFixture.h"
#include "support/SimulatedPresetDumps.h"

using Bytes = juce::Array<juce::uint8>;

namespace
{
Bytes bytesOf (const juce::MidiMessage& message)
{
    return { message.getRawData(), message.getRawDataSize() };
}

Bytes joined (const std::vector<juce::MidiMessage>& messages)
{
    // Keeps the order of the messages and adds nothing between them, which is the layout expected
    // of a saved file.
    Bytes all;
    for (auto& m : messages)
        all.addArray (bytesOf (m));
    return all;
}

Bytes hex (const char* text)
{
    Bytes bytes;
    for (auto& token : juce::StringArray::fromTokens (text, " ", {}))
        bytes.add ((juce::uint8) token.getHexValue32());
    return bytes;
}

juce::MemoryBlock blockOf (const Bytes& bytes)
{
    return { bytes.begin(), (size_t) bytes.size() };
}

Bytes fileBytes (const juce::File& file)
{
    // A file that cannot be loaded leaves the block empty, so the comparison in the test fails
    // instead of the helper.
    juce::MemoryBlock data;
    file.loadFileAsData (data);
    return { static_cast<const juce::uint8*> (data.getData()), (int) data.getSize() };
}

using Operation = void (GeneralController::*)();
} // namespace

class PresetDumpTest : public SimulatedCoreFixture
{
protected:
    /** Connects a registry of one model with a General function to its simulated instrument. */
    GeneralController& connectTo (const juce::String& name, int protocol, const juce::String& m2)
    {
        // Only the name, the protocol and the last model byte vary. That byte is the seventh of
        // each frame in the tables: m2 "33" belongs to F0 00 3B 6E 00 01 33.
        writeModel ("m", R"({"devices":[{"devicename":")" + name + R"(","protocol":)" + juce::String (protocol)
                             + R"(,"modelid":["00","01",")" + m2 + R"("]}],"functions":[{"name":"General","type":0}]})");
        load();
        // The old dumps object was built on the old synth, so it has to go before the next line
        // replaces that instrument.
        dumps.reset();
        synth = std::make_unique<SimulatedInstrument> (rig.ports, core->getDeviceByName (name));
        dumps = std::make_unique<SimulatedPresetDumps> (*synth, false);
        EXPECT_TRUE (connect());
        // Connecting has its own traffic. Clearing it here lets the tests count from the first
        // message of the action under test.
        synth->received.clear();
        return *core->generalController;
    }

    std::vector<juce::String> boxTexts() const
    {
        // Title and text are joined so that one comparison checks the number of boxes, their order
        // and their wording.
        std::vector<juce::String> texts;
        for (auto& box : dialogs.requests)
            texts.push_back (box.title + ": " + box.text);
        return texts;
    }

    RecordingFileChooserSink chooser;
    // Declared before dumps, so it is destroyed after it; dumps is built on this instrument.
    std::unique_ptr<SimulatedInstrument> synth;
    std::unique_ptr<SimulatedPresetDumps> dumps;
};

TEST_F (PresetDumpTest, EachRequestSendsTheBytesOfItsModel)
{
    using G = GeneralController;
    // The plain actions have fixed request bytes, but those ending in _1 depend on the model.
    // receiveAllPreset_1 sends 00 77 00 to the QV-3 MICRO, 00 10 to the SL-3 MINI and 00 20 to the
    // other models listed, including one with an ordinary name.
    const struct
    {
        const char* device;
        int protocol;
        const char* m2;
        Operation operation;
        const char* bytes;
    } cases[] = {
        { "Dump Synth 33", 2, "33", &G::receiveActivePreset, "F0 00 3B 6E 00 01 33 00 00 F7" },
        { "Dump Synth 33", 2, "33", &G::receiveAllPreset, "F0 00 3B 6E 00 01 33 00 10 F7" },
        { "Dump Synth 33", 2, "33", &G::receiveActivePattern, "F0 00 3B 6E 00 01 33 01 00 F7" },
        { "Dump Synth 33", 2, "33", &G::receiveAllPattern, "F0 00 3B 6E 00 01 33 01 10 F7" },
        { "QV-3 MICRO", 3, "31", &G::receiveActivePreset_1, "F0 00 3B 6E 00 01 31 00 77 01 F7" },
        { "QV-3 MICRO", 3, "31", &G::receiveAllPreset_1, "F0 00 3B 6E 00 01 31 00 77 00 F7" },
        { "NV-6000 MICRO", 2, "38", &G::receiveActivePreset_1, "F0 00 3B 6E 00 01 38 00 00 F7" },
        { "NV-6000 MICRO", 2, "38", &G::receiveAllPreset_1, "F0 00 3B 6E 00 01 38 00 20 F7" },
        { "NV-6000M MICRO", 2, "62", &G::receiveAllPreset_1, "F0 00 3B 6E 00 01 62 00 20 F7" },
        { "SL-3 MINI", 2, "66", &G::receiveAllPreset_1, "F0 00 3B 6E 00 01 66 00 10 F7" },
        { "SL-3 MINI", 2, "66", &G::receiveActivePreset_1, "F0 00 3B 6E 00 01 66 00 00 F7" },
        { "Other Synth", 2, "44", &G::receiveAllPreset_1, "F0 00 3B 6E 00 01 44 00 20 F7" },
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.device) + " " + c.bytes);
        auto& general = connectTo (c.device, c.protocol, c.m2);
        (general.*c.operation)();
        rig.settle();
        // Exactly one message: a repeated request would make the instrument dump twice. The
        // assertion also guards the index in the next line.
        ASSERT_EQ (synth->received.size(), 1u);
        EXPECT_EQ (bytesOf (synth->received[0]), hex (c.bytes));
    }
}

TEST_F (PresetDumpTest, ADumpOfSeveralMessagesIsSavedWholeOnceItEnds)
{
    auto& general = connectTo ("Dump Synth 33", 2, "33");
    const std::vector<juce::MidiMessage> dump { dumps->dumpMessage (0x10, { 1, 2, 3 }), dumps->dumpMessage (0x11, { 4, 5 }),
                                                dumps->dumpMessage (0x12, { 6 }) };
    // The simulated instrument answers the request 00 10, the one receiveAllPreset sends to this
    // model, with these three messages.
    dumps->setDump (0x00, { 0x10 }, dump);
    // The old file holds 650 characters, so anything left standing behind the six short messages
    // would show in the byte comparison below.
    const auto target = temp.write ("out/all.syx", juce::String::repeatedString ("old contents ", 50));

    general.receiveAllPreset();
    // Stops 10 ms short of the quiet time. The second dump must restart the wait, otherwise the
    // dialog would open 10 ms later and the run would be cut in two.
    rig.advance (GeneralController::dumpQuietMs - 10);
    EXPECT_TRUE (chooser.requests.empty()) << "the dump may still go on";
    general.receiveAllPreset(); // the same dump again, back to back: one run, one dialog
    rig.advance (GeneralController::dumpQuietMs + 10);

    ASSERT_EQ (chooser.requests.size(), 1u);
    EXPECT_EQ (chooser.requests[0].title, "Choose a file to open...");
    EXPECT_EQ (chooser.requests[0].pattern, "*.syx");
    EXPECT_TRUE (chooser.requests[0].saving);
    chooser.answer (target);
    // The target exists already, so the choice of a file is not enough: nothing may be overwritten
    // until this question is answered.
    ASSERT_TRUE (dialogs.press ("Replace")) << "no question before replacing the old file";

    // The expected file is the three messages followed by the same three again, since both
    // requests fell into one run.
    auto twice = joined (dump);
    twice.addArray (joined (dump));
    EXPECT_EQ (fileBytes (target), twice) << "every message of the run, and nothing of the old file";
    EXPECT_EQ (general.dumpFile, target);
    EXPECT_EQ (core->lastPath, target.getParentDirectory().getFullPathName());
    // The replace question no longer counts among the requests here, which leaves the success box
    // at index 0.
    EXPECT_EQ (boxTexts(), std::vector<juce::String> { "Succeed: Dump succeed!" });
    EXPECT_EQ (dialogs.requests[0].icon, MessageBoxIconType::InfoIcon);

    // A file that cannot be written is no success, and leaves nothing behind.
    dialogs.requests.clear();
    general.receiveAllPreset();
    rig.advance (GeneralController::dumpQuietMs + 10);
    // The parent folder does not exist. The write has to fail without creating it, which the check
    // on the folder below confirms.
    chooser.answer (temp.file ("missing folder/dump.syx"));
    EXPECT_EQ (boxTexts(), std::vector<juce::String> { "Warning: The file could not be written." });
    EXPECT_FALSE (temp.file ("missing folder").exists());

    // Cancelled: nothing at all.
    dialogs.requests.clear();
    general.receiveAllPreset();
    rig.advance (GeneralController::dumpQuietMs + 10);
    // An empty juce::File stands for a closed dialog. The dump is dropped without a box, since the
    // user chose to stop.
    chooser.answer ({});
    EXPECT_TRUE (dialogs.requests.empty());
}

TEST_F (PresetDumpTest, AFileIsSentOnlyWhenEveryMessageIsADumpOfTheModelAndKind)
{
    using G = GeneralController;
    // What a file may contain depends on the model and on the action. For model 33, All Preset
    // takes a message with 15 after the model byte but not one with 16. For the QV-3 MICRO, the
    // byte after 00 78 decides: 01 passes as the active preset and 00 as all presets, and only
    // through the actions ending in _1.
    const struct
    {
        const char* device;
        int protocol;
        const char* m2;
        Operation operation;
        const char* file;
        bool sent;
    } cases[] = {
        { "Dump Synth 33", 2, "33", &G::sendActivePreset, "F0 00 3B 6E 00 01 33 15 F7", true },
        { "Dump Synth 33", 2, "33", &G::sendActivePreset, "F0 00 3B 6E 00 01 33 15", false },
        { "Dump Synth 33", 2, "33", &G::sendActivePreset, "F0 00 3B 6E 00 01 33 F7", false },
        { "Dump Synth 33", 2, "33", &G::sendAllPreset, "F0 00 3B 6E 00 01 33 15 01 F7", true },
        { "Dump Synth 33", 2, "33", &G::sendAllPreset, "F0 00 3B 6E 00 01 33 16 01 F7", false },
        { "Dump Synth 33", 2, "33", &G::sendAllPattern, "F0 00 3B 6E 00 01 33 10 01 F7 F0 00 3B 6E 00 01 33 20 02 F7", true },
        { "Dump Synth 33", 2, "33", &G::sendActivePattern, "F0 00 3B 6E 00 01 33 25 01 F7", true },
        { "Dump Synth 33", 2, "33", &G::sendActivePattern, "F0 00 3B 6E 00 01 33 20 01 F7", false },
        // A second message that the kind does not allow (a factory reset) refuses the whole file.
        { "Dump Synth 33", 2, "33", &G::sendAllPreset, "F0 00 3B 6E 00 01 33 10 01 F7 F0 00 3B 6E 00 01 33 7D F7", false },
        { "Dump Synth 33", 2, "33", &G::sendAllPreset, "F0 00 3B 6E 00 01 33 10 01 F7 90 40 7F", false },
        { "Dump Synth 33", 2, "33", &G::sendAllPreset, "F0 00 3B 6E 00 01 34 10 01 F7", false },
        { "Dump Synth 33", 2, "33", &G::sendAllPreset, "F0 00 3B 6F 00 01 33 10 01 F7", false },
        { "Dump Synth 33", 2, "33", &G::sendAllPreset, "F0 00 3B 6E 00 01 33 10 81 F7", false },
        { "QV-3 MICRO", 3, "31", &G::sendActivePreset_1, "F0 00 3B 6E 00 01 31 00 78 01 05 F7", true },
        { "QV-3 MICRO", 3, "31", &G::sendActivePreset, "F0 00 3B 6E 00 01 31 00 78 01 05 F7", false },
        { "QV-3 MICRO", 3, "31", &G::sendAllPreset_1, "F0 00 3B 6E 00 01 31 00 78 01 05 F7", false },
        { "QV-3 MICRO", 3, "31", &G::sendAllPreset_1, "F0 00 3B 6E 00 01 31 00 78 00 05 F7", true },
        { "NV-6000 MICRO", 2, "38", &G::sendAllPreset_1, "F0 00 3B 6E 00 01 38 11 05 F7", true },
        { "NV-6000 MICRO", 2, "38", &G::sendAllPreset_1, "F0 00 3B 6E 00 01 38 12 05 F7", false },
        { "NV-6000 MICRO", 2, "38", &G::sendActivePreset_1, "F0 00 3B 6E 00 01 38 16 05 F7", true },
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.device) + " " + c.file);
        auto& general = connectTo (c.device, c.protocol, c.m2);
        const auto file = temp.write ("send.syx", blockOf (hex (c.file)));
        // connectTo does not empty these two lists, so the leftovers of the previous row would
        // spoil the counts below.
        dialogs.requests.clear();
        chooser.requests.clear();

        (general.*c.operation)();
        ASSERT_EQ (chooser.requests.size(), 1u);
        // A send opens an existing file, so the dialog must not be the saving kind.
        EXPECT_FALSE (chooser.requests[0].saving);
        chooser.answer (file);
        rig.settle();

        if (c.sent)
        {
            // The messages are joined again because a file may go out as several of them; the row
            // with 10 and 20 for All Pattern arrives as two. The bytes must match the file
            // exactly.
            Bytes taken;
            for (auto& m : dumps->dumpsTaken)
                taken.addArray (m);
            EXPECT_EQ (taken, hex (c.file));
            EXPECT_EQ (boxTexts(), std::vector<juce::String> { "Succeed: Sent succeed!" });
        }
        else
        {
            // Nothing at all may have gone out, not even the valid first message of a file whose
            // second one is refused. This holds only if the whole file is checked before sending
            // starts.
            EXPECT_TRUE (synth->received.empty());
            EXPECT_EQ (boxTexts(), std::vector<juce::String> { "Warning: Wrong file!" });
            EXPECT_EQ (dialogs.requests[0].icon, MessageBoxIconType::WarningIcon);
        }
    }
}

TEST_F (PresetDumpTest, TheTitlesAndASendThatDoesNotGoOut)
{
    using G = GeneralController;
    auto& general = connectTo ("Dump Synth 33", 2, "33");
    // The actions ending in _1 share title and kind with their plain partners, so kind alone does
    // not tell which of the two was pressed.
    const struct
    {
        Operation operation;
        const char* title;
        int kind;
    } cases[] = { { &G::sendActivePreset, "Active Preset", 0 }, { &G::sendAllPreset, "All Preset", 1 },
                  { &G::sendActivePattern, "Active Pattern", 2 }, { &G::sendAllPattern, "All Pattern", 3 },
                  { &G::sendActivePreset_1, "Active Preset", 0 }, { &G::sendAllPreset_1, "All Preset", 1 } };
    for (auto& c : cases)
    {
        chooser.requests.clear();
        (general.*c.operation)();
        ASSERT_EQ (chooser.requests.size(), 1u);
        EXPECT_EQ (chooser.requests[0].title, c.title);
        // The kind is already set while the dialog is open, before any file is chosen.
        EXPECT_EQ (general.dumpKind, c.kind);
        chooser.answer ({});
    }
    // Six cancelled dialogs in a row must not have produced a single box.
    EXPECT_TRUE (dialogs.requests.empty());

    // The file passes, but the port takes nothing any more (demo entered while the dialog was open): no success.
    const auto file = temp.write ("send.syx", blockOf (hex ("F0 00 3B 6E 00 01 33 15 F7")));
    general.sendActivePreset();
    // The order matters: with demo mode on before the call, the action would be refused at once
    // and no dialog would open. Set here, it takes effect between the choice of action and the
    // sending.
    core->demoMode = true;
    chooser.answer (file);
    EXPECT_EQ (boxTexts(), std::vector<juce::String> { "Warning: The file could not be sent: the device is not connected." });

    // A file gone by the time it is read sends nothing and says so.
    dialogs.requests.clear();
    // Back out of demo mode, so that the missing file is the only reason left for a failure.
    core->demoMode = false;
    general.sendActivePreset();
    chooser.answer (temp.file ("gone.syx"));
    EXPECT_EQ (boxTexts(), std::vector<juce::String> { "Warning: The file " + temp.file ("gone.syx").getFullPathName() + " could not be read." });
}

TEST_F (PresetDumpTest, DemoModeRefusesEveryDumpAction)
{
    // Written by hand instead of through connectTo, because demo mode needs the registry entry but
    // no connected instrument.
    writeModel ("m", R"({"devices":[{"devicename":"Dump Synth 33","protocol":2,"modelid":["00","01","33"]}],"functions":[{"name":"General","type":0}]})");
    load();
    ASSERT_TRUE (core->gotoDemoDeviceByName ("Dump Synth 33"));
    auto& general = *core->generalController;
    using G = GeneralController;
    // All twelve actions are listed, receive and send, plain and _1, since each of them has to
    // refuse by itself.
    for (auto operation : { &G::receiveActivePreset, &G::receiveAllPreset, &G::receiveActivePattern, &G::receiveAllPattern,
                            &G::sendActivePreset, &G::sendAllPreset, &G::sendActivePattern, &G::sendAllPattern,
                            &G::receiveActivePreset_1, &G::receiveAllPreset_1, &G::sendActivePreset_1, &G::sendAllPreset_1 })
    {
        dialogs.requests.clear();
        (general.*operation)();
        // One box for each action, counted afresh because the list is cleared at the top of the
        // loop.
        ASSERT_EQ (dialogs.requests.size(), 1u);
        EXPECT_EQ (dialogs.requests[0].title, "Not available in demo");
        // Only the beginning is compared; it must name the model that was opened as a demo.
        EXPECT_TRUE (dialogs.requests[0].text.startsWith ("Dump transfer needs a connected Dump Synth 33."));
    }
    // Checked once after the loop: the list is never cleared here, so a dialog opened by any of
    // the actions would still be in it.
    EXPECT_TRUE (chooser.requests.empty());
}
