/*
 * Checks what the general controller sends when settings are written: single parameters, the wave
 * block, the "Globals" file and the packed settings blocks. The tests connect a simulated
 * instrument, trigger a write, let the simulated time run, and compare the received bytes with
 * frames written out in full. A counting subclass stands in where only the number of writes or
 * reads matters. A rule shared by the file and block tests is that nothing goes out until the
 * instrument's own data has arrived, since an edit is merged into that data.
 */
#include "settings/GeneralController.h"

#include "core/DumpFileMessages.h"
#include "settings/GlobalBlockLayouts.h"
#include "settings/GlobalSettingsExchangeFixture.h"
#include "support/SimulatedCoreFixture.h"

using Bytes = juce::Array<juce::uint8>;

namespace
{
// Builds a model with one device and one General function of type 0. m2 is a hexadecimal string
// and becomes the last identifier byte, so "40" appears as 0x40 at index 6 of the expected frames.
juce::String model (const char* name, const char* m2)
{
    return juce::String (R"({"devices":[{"devicename":")") + name + R"(","protocol":3,"modelid":["00","01",")" + m2
           + R"("],"cloudmodel":"m"}],"functions":[{"name":"General","type":0}]})";
}

// Copies the raw bytes into an array that compares by content, so the result does not depend on
// the life of the message.
Bytes bytesOf (const juce::MidiMessage& message)
{
    Bytes bytes;
    bytes.addArray (message.getRawData(), message.getRawDataSize());
    return bytes;
}

/** Counts the coalesced block writes instead of sending them. */
class CountingController : public GeneralController
{
public:
    using GeneralController::GeneralController;
    void writeCsvValues() override { ++writes; }
    // Storing by index asks for a new read. Counting it here lets that test run without a
    // connected instrument.
    void readGlobalParameters() override { ++reads; }
    int writes = 0, reads = 0;
};
} // namespace

class GeneralControllerSettingWritesTest : public SimulatedCoreFixture
{
protected:
    // Loads the model, attaches a simulated instrument and connects. The instrument must exist
    // before connect(), and what it received while connecting is dropped, so the tests count their
    // own messages alone. The reference belongs to synth and ends with the next call.
    SimulatedInstrument& connectTo (const char* name, const char* m2)
    {
        writeModel ("m", model (name, m2));
        load();
        synth = std::make_unique<SimulatedInstrument> (rig.ports, core->getDeviceByName (name));
        EXPECT_TRUE (connect());
        synth->received.clear();
        return *synth;
    }

    Bytes lastReceived() const
    {
        // Gives an empty array when nothing arrived, so a comparison fails cleanly instead of
        // reading the back of an empty list.
        return synth->received.empty() ? Bytes() : bytesOf (synth->received.back());
    }

    std::unique_ptr<SimulatedInstrument> synth;
};

TEST_F (GeneralControllerSettingWritesTest, SingleWritesReachTheInstrumentAsSpecified)
{
    auto& instrument = connectTo ("Alpha", "40");
    struct Case
    {
        const char* what;
        std::function<void()> write;
        Bytes expected;
    };
    // A sub-packet of -1 leaves its byte out: packet 0x05 is followed directly by the value, while
    // 0x74 is followed by 0x04 and then the value. The text argument does not appear in the frame.
    // The third case sends 512 + 256 + 5 = 773, which is 6 * 128 + 5 and travels as the seven-bit
    // groups 05 06. The program request carries 0x4C as its model byte although the connected
    // device is described with 0x40, and 32 goes out as 0x20.
    const Case cases[] = {
        { "packet only", [] { GeneralController::setOneParameter (0x05, -1, { 0x01 }, "ignored"); },
          { 0xF0, 0x00, 0x3B, 0x6E, 0x00, 0x01, 0x40, 0x00, 0x05, 0x01, 0xF7 } },
        { "packet and sub-packet", [] { GeneralController::setOneParameter (0x74, 0x04, { 0x02 }, {}); },
          { 0xF0, 0x00, 0x3B, 0x6E, 0x00, 0x01, 0x40, 0x00, 0x74, 0x04, 0x02, 0xF7 } },
        { "KEM 27 parameter 8 = bank 2, patch 5", [] { GeneralController::setKem27Parameter (8, 512 + 128 * 2 + 5); },
          { 0xF0, 0x00, 0x3B, 0x6E, 0x00, 0x01, 0x40, 0x00, 0x50, 0x0A, 0x00, 0x08, 0x00, 0x05, 0x06, 0x00, 0x00, 0xF7 } },
        { "program request", [this] { core->generalController->requestPresetFromHalden (32); },
          { 0xF0, 0x00, 0x3B, 0x6E, 0x00, 0x01, 0x4C, 0x00, 0x20, 0xF7 } },
    };
    for (const auto& c : cases)
    {
        instrument.received.clear();
        c.write();
        // Lets the queued message reach the instrument; the size check below then also notices a
        // second, unwanted frame.
        rig.settle();
        ASSERT_EQ (instrument.received.size(), 1u) << c.what;
        EXPECT_EQ (lastReceived(), c.expected) << c.what;
    }

    instrument.received.clear();
    GeneralController::setOneParameter (-1, 3, { 0x01 }, {});
    // 0x80 does not fit in a seven-bit MIDI data byte, so the frame is refused as a whole rather
    // than sent with a cut value.
    GeneralController::setOneParameter (0x05, -1, { 0x80 }, {});
    rig.settle();
    EXPECT_TRUE (instrument.received.empty()) << "packet -1 and a refused frame send nothing";
}

TEST_F (GeneralControllerSettingWritesTest, TheWaveBlockCarriesHeadEntriesAndChecksum)
{
    auto& instrument = connectTo ("Alpha", "40");
    auto& general = *core->generalController;
    // The head is a value of its own, kept apart from the entries, and must lead the block.
    general.ornaHead = 0x11;
    general.ornaValues.clearQuick();
    for (int i = 0; i < 19; ++i) // one entry missing: sent as 0
        general.ornaValues.add (i == 0 ? 100 : i);
    general.sendWaveGlobalParametersBlock();
    rig.settle();
    ASSERT_EQ (instrument.received.size(), 1u);
    const auto bytes = lastReceived();
    // Eight header bytes, the packet number, 22 bytes of content and the closing F7. The content
    // is the head, twenty entries and the checksum.
    ASSERT_EQ (bytes.size(), 8 + 1 + 22 + 1);
    EXPECT_EQ (bytes[8], 0x76);
    EXPECT_EQ (bytes[9], 0x11);
    EXPECT_EQ (bytes[10], 100);
    EXPECT_EQ (bytes[29], 0) << "the missing twentieth entry";
    // The entries are 100 and 1 to 18, so the sum is 100 + 171 = 271 and the low seven bits are
    // 15. The head is not part of the sum.
    const int sum = 100 + (18 * 19) / 2;
    EXPECT_EQ (bytes[30], sum & 0x7F);
}

TEST_F (GeneralControllerSettingWritesTest, ABurstOfEditsMakesOneBlockWritePerWindow)
{
    writeModel ("m", model ("Alpha", "40"));
    load();
    // A controller of the test's own, built on the loaded function without any connection, since
    // its writes are only counted.
    CountingController general (*core->findFunction ("Alpha", "General"));
    for (int click = 0; click < 10; ++click)
    {
        general.saveCsvValue();
        rig.advance (4);
    }
    // The count is read after a whole window has passed since the last of the ten edits, so a
    // pending write has had its time.
    rig.advance (GeneralController::saveCoalesceMs);
    EXPECT_EQ (general.writes, 1) << "ten clicks 4 ms apart";

    general.saveCsvValue();
    rig.advance (GeneralController::saveCoalesceMs);
    EXPECT_EQ (general.writes, 2) << "a later edit writes again";

    {
        // The block ends while a write is still armed, which destroys the controller first. The
        // wait that follows has no expectation: the test holds if the late write does not touch
        // the object that is gone.
        CountingController doomed (*core->findFunction ("Alpha", "General"));
        doomed.saveCsvValue();
    }
    rig.advance (GeneralController::saveCoalesceMs); // the armed write finds its controller gone
}

TEST_F (GeneralControllerSettingWritesTest, StoringByIndexGrowsTheListBroadcastsAndReadsAgain)
{
    writeModel ("m", model ("Alpha", "40"));
    load();
    CountingController general (*core->findFunction ("Alpha", "General"));
    // The list starts empty, so index 5 fills positions 0 to 4 with zeros before the 9 is stored.
    general.setGlobalParametersWithIndex (5, 9);
    EXPECT_EQ (general.entireData, juce::Array<int> ({ 0, 0, 0, 0, 0, 9 }));
    // A negative index leaves the list at six entries but is still followed by a read, which makes
    // two reads in total.
    general.setGlobalParametersWithIndex (-1, 4);
    EXPECT_EQ (general.entireData.size(), 6);
    EXPECT_EQ (general.reads, 2);
}

//==============================================================================
using GeneralControllerGlobalWritesTest = GlobalSettingsExchangeFixture;

TEST_F (GeneralControllerGlobalWritesTest, QvloGlobalsAreReadEditedAndWrittenAsOneFile)
{
    const juce::String function = R"({"name":"General","type":1,"configpath":"globals.csv"})";
    struct Case
    {
        std::array<int, 3> firmware;
        Bytes headerTail;
    };
    // The firmware decides the tail of the file header. 0.3.103 gets none, while from 0.3.104 on
    // the three version numbers are appended, 104 being 0x68.
    const Case cases[] = {
        { { 0, 3, 103 }, {} },
        { { 0, 3, 104 }, { 0x00, 0x03, 0x68 } },
        { { 0, 4, 0 }, { 0x00, 0x04, 0x00 } },
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.firmware[2]);
        temp.write ("Devices/m/globals.csv", globalsTable);
        auto& instrument = connectTo (connectedModel ("QV-Lo 27", 3, "27", function, true), "QV-Lo 27", c.firmware);
        EXPECT_EQ (general().values, (juce::Array<juce::var> { 1, 2, 3 })) << "the table's defaults";

        writeEdits();
        EXPECT_TRUE (dumpFrames (instrument.received, 0x01).empty()) << "nothing is written before the device's file arrived";

        globals->setGlobalsFile ({ 7, 200, 9, 44 }); // a surplus byte is ignored
        // The values of the table are placeholders until this read replaces them with the bytes of
        // the device. The table has three entries, so three of the four bytes are taken.
        general().readGlobalParameters();
        rig.advance (500);
        ASSERT_EQ (general().values, (juce::Array<juce::var> { 7, 200, 9 }));

        general().values.set (1, 300); // more than a byte holds: written as 255
        writeEdits();
        EXPECT_EQ (globals->writtenGlobals(), (Bytes { 7, 255, 9 }));
        EXPECT_EQ (globals->writtenGlobalsDeclaredSize(), 3u);

        const auto headers = dumpFrames (instrument.received, 0x01);
        ASSERT_EQ (headers.size(), 1u);
        // The header is 12 fixed bytes, the four characters "BIN ", the size as four bytes with
        // the lowest first, and the name padded with blanks to 16 characters. The optional
        // firmware tail and F7 close it.
        const auto expectedHeader = concat ({ { 0xF0, 0x00, 0x3B, 0x6E, 0x00, 0x01, 0x27, 0x7F, 0x74, 0x07, 0x01, 0x7F },
                                              ascii ("BIN "), { 0x03, 0x00, 0x00, 0x00 }, ascii ("Globals         "),
                                              c.headerTail, { 0xF7 } });
        EXPECT_EQ (headers[0], expectedHeader);
        // Without a tail the frame has 12 + 4 + 4 + 16 + 1 = 37 bytes, and 37 - 8 = 29.
        EXPECT_EQ (headers[0].size() - 8, 29 + c.headerTail.size());
    }

    // 300 elements: their count in the header, 344 packed bytes on the wire.
    general().values.clearQuick();
    // The connection of the last case is still in use. More than 255 values are needed to make the
    // second size byte non-zero.
    for (int i = 0; i < 300; ++i)
        general().values.add (i % 256);
    synth->received.clear();
    writeEdits();
    const auto headers = dumpFrames (synth->received, 0x01);
    ASSERT_EQ (headers.size(), 1u);
    // The size field starts at index 16, after the 12 fixed bytes and "BIN ". 300 is 0x012C, sent
    // lowest byte first.
    EXPECT_EQ (Bytes (headers[0].begin() + 16, 4), (Bytes { 0x2C, 0x01, 0x00, 0x00 }));
    ASSERT_NE (files->findFile ("Globals"), nullptr);
    // Seven bytes are packed into eight, and 300 bytes need 43 groups with the last one filled up,
    // so 43 * 8 = 344.
    EXPECT_EQ (files->findFile ("Globals")->data.size(), 344);
}

TEST_F (GeneralControllerGlobalWritesTest, OnlyTheModelsThatReadTheGlobalsFileWriteIt)
{
    temp.write ("Devices/m/globals.csv", globalsTable);
    const juce::String function = R"({"name":"General","type":1,"configpath":"globals.csv"})";
    for (auto* name : { "QV-Lo", "QV-Lo D", "QV-Lo 27 Desktop" })
    {
        SCOPED_TRACE (name);
        auto& instrument = connectTo (connectedModel (name, 3, "27", function), name);
        globals->setGlobalsFile ({ 4, 5, 6 });
        // The file is handed straight to the core and marked as intact beforehand. A model that
        // would not ask for it therefore also has received data, and the model name alone decides
        // about the write.
        core->lastReceivedFileIntact = true;
        core->receivedDumpFileData (DumpFileMessages::paddedName ("Globals"), 3, SimulatedGlobalSettings::packed ({ 4, 5, 6 }));
        writeEdits();
        // The expectation comes from the same predicate that governs reading, which ties the two
        // directions together.
        const bool writes = GeneralController::readsGlobalsFile (name);
        EXPECT_EQ (dumpFrames (instrument.received, 0x01).size(), writes ? 1u : 0u);
    }
}

TEST_F (GeneralControllerGlobalWritesTest, Kem27GlobalsAreWrittenBackIntoTheBlockReceived)
{
    connectTo (connectedModel ("Kem 27", 3, "3E"), "Kem 27", { 1, 0, 0 }, false);
    // Each pair is a byte offset and a width. The last one needs bytes 9 and 10, one more than the
    // ten-byte block below holds.
    for (auto [byteIdx, numBytes] : { std::pair { 0, 2 }, { 2, 1 }, { 8, 2 }, { 9, 2 } })
        general().values.add (entry ({ { "parameterId", byteIdx }, { "byteIdx", byteIdx }, { "numBytes", numBytes }, { "value", 0 } }));

    writeEdits();
    EXPECT_TRUE (dumpFrames (synth->received, 0x01).empty()) << "no block received yet: nothing to write";
    EXPECT_TRUE (core->dumpFileQueue.isEmpty());

    const Bytes block { 0x34, 0x12, 0x05, 0x00, 0x00, 0x00, 0x00, 0x00, 0x02, 0x01 };
    core->lastReceivedFileIntact = true;
    core->receivedDumpFileData (DumpFileMessages::paddedName ("Globals"), block.size(), SimulatedGlobalSettings::packed (block));
    // Values are read lowest byte first: 34 12 becomes 0x1234 and, at the end of the block, 02 01
    // becomes 0x0102. The entry that would run past the end keeps its 0.
    EXPECT_EQ ((int) general().values[0]["value"], 0x1234);
    EXPECT_EQ ((int) general().values[2]["value"], 0x0102) << "a value ending at the block's last byte";
    EXPECT_EQ ((int) general().values[3]["value"], 0);

    // One edit arrives as text and one needs both of its bytes. 300 is 0x012C and lands as 2C 01
    // at offset 8.
    general().values[1].getDynamicObject()->setProperty ("value", "7");
    general().values[2].getDynamicObject()->setProperty ("value", 300);
    writeEdits();
    // Bytes that belong to no entry keep what the instrument sent. The entry at offset 9 is not
    // written either, or its 0 would have replaced the 01 in the last byte.
    EXPECT_EQ (globals->writtenGlobals(), (Bytes { 0x34, 0x12, 0x07, 0x00, 0x00, 0x00, 0x00, 0x00, 0x2C, 0x01 }));
    EXPECT_EQ (globals->writtenGlobalsDeclaredSize(), 10u) << "the length the instrument declared";
    // The write leaves a number in place of the text "7".
    EXPECT_TRUE (general().values[1]["value"].isInt());

    const auto headers = dumpFrames (synth->received, 0x01);
    ASSERT_EQ (headers.size(), 1u);
    EXPECT_EQ (headers[0], concat ({ { 0xF0, 0x00, 0x3B, 0x6E, 0x00, 0x01, 0x3E, 0x7F, 0x74, 0x07, 0x01, 0x7F }, ascii ("BIN "),
                                     { 0x0A, 0x00, 0x00, 0x00 }, ascii ("Globals         "), { 0xF7 } }));
}

TEST_F (GeneralControllerGlobalWritesTest, BlockModelsAnswerTheirReadAndTakeTheirWriteWithoutAByteAbove7F)
{
    struct Case
    {
        const char* name;
        const char* m2;
        int blockSize;
        int editedEntry, editedValue, editedOffset; // a value above 127 lands little-endian at the offset
    };
    // The entry number and its byte offset differ by model: entry 2 sits at offset 7 in one block,
    // entry 15 at offset 22 in the other.
    const Case cases[] = {
        { "YF-35", "41", GlobalBlockLayouts::yf35BlockSize, 2, 4883, 7 },
        { "KEM 350", "40", GlobalBlockLayouts::kem350BlockSize, 15, 4883, 22 },
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto& instrument = connectTo (connectedModel (c.name, 5, c.m2), c.name);
        // Seeded with the block size, so a failing run can be repeated with the same bytes.
        juce::Random random (c.blockSize);
        Bytes block;
        for (int i = 0; i < c.blockSize; ++i)
            block.add ((juce::uint8) random.nextInt (256));
        // Some fields of this block are converted on the way in, so random bytes would not come
        // back unchanged. The preset is split into number and bank, and the value at offset 13 is
        // kept in tenths: 250 becomes 25 and returns as 250, whereas 1234 would become 123 and
        // lose its last digit.
        if (c.blockSize == GlobalBlockLayouts::kem350BlockSize)
        {
            block.set (5, 57), block.set (6, 0), block.set (20, 0); // preset 57 of bank 0
            block.set (13, 250), block.set (14, 0);                 // 250 = 25 x 10
        }
        globals->settings = block;

        writeEdits();
        EXPECT_EQ (globals->blockWrites, 0) << "nothing is written before the device's block arrived";

        general().readGlobalParameters();
        rig.settle();
        ASSERT_EQ (globals->readsAnswered, 1);

        general().values.set (c.editedEntry, c.editedValue);
        writeEdits();
        ASSERT_EQ (globals->blockWrites, 1);
        // The expectation starts as a copy of what the device sent, and the two edited bytes alone
        // are replaced. A field that the value list does not cover would show here if the write
        // lost it.
        auto expected = block;
        expected.set (c.editedOffset, (juce::uint8) (c.editedValue & 0xFF));
        expected.set (c.editedOffset + 1, (juce::uint8) (c.editedValue >> 8));
        EXPECT_EQ (globals->settings, expected) << "every other byte as the device sent it";

        // The last block write (a KEM 350 then asks for the current preset).
        auto last = std::find_if (instrument.received.rbegin(), instrument.received.rend(),
                                  [] (const juce::MidiMessage& m) { return m.getRawDataSize() > 8 && m.getRawData()[8] == 0x78; });
        ASSERT_NE (last, instrument.received.rend());
        const auto write = bytesOf (*last);
        EXPECT_EQ (write[8], 0x78);
        // The opening F0 and closing F7 are skipped. What lies between must stay below 0x80
        // although the block holds bytes up to 255, so this shows that it went out packed.
        for (int i = 1; i < write.size() - 1; ++i)
            ASSERT_LT (write[i], 0x80) << "byte " << i;
    }
}
