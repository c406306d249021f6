/*
 * Each test connects a simulated instrument, starts a transfer on the general controller, and
 * answers the file dialog with choose or saveAs. The manual clock then moves the transfer along.
 * Results are read in three places: synth->received holds the raw messages, banks holds what the
 * instrument recognised in them, and the last message box tells what the user was shown. Refused
 * files and demo mode must leave the instrument without any data.
 */
#include "settings/MindloUploadQueue.h"
#include "settings/PresetExportTestFixture.h"
#include "settings/SettingRow.h"
#include "devices/ToolIdentifiers.h"

// The HALDEN's program request, reply and upload, and the MINDLO's voice bank upload in paced
// pieces, against the simulated instruments.
class HaldenMindloTest : public PresetExportTestFixture
{
protected:
    /** A MINDLO voice bank: the other maker's header, 4096 bytes of voices, a checksum, F7. */
    static Bytes mindloBank (int seed)
    {
        // A bank is 6 header bytes, 4096 voice bytes, 1 byte in the checksum's place and F7, 4104
        // in all, so its last index is 4103. Random values stay below 128 because a higher byte
        // would be a status byte inside the message. The checksum place holds a random byte too,
        // not a computed sum.
        Bytes bank { 0xF0, 0x43, 0x00, 0x09, 0x20, 0x00 };
        juce::Random random (seed);
        for (int i = 0; i < 4096 + 1; ++i)
            bank.add ((juce::uint8) random.nextInt (128));
        bank.add (0xF7);
        return bank;
    }

    // The message is 12 bytes long, which the upload test uses to work out how many presets a file
    // holds.
    static Bytes haldenPreset (int command)
    {
        return { 0xF0, 0x00, 0x3B, 0x6E, 0x00, 0x01, 0x4C, (juce::uint8) command, 0x03, 0x11, 0x22, 0xF7 };
    }

    std::vector<int> mindloPieceSizes() const
    {
        std::vector<int> sizes;
        for (auto& m : synth->received)
            if (m.getRawDataSize() > 0 && m.getRawData()[0] != 0xFE)
                sizes.push_back (m.getRawDataSize());
        return sizes;
    }
};

TEST_F (HaldenMindloTest, TheProgramRequestCarriesItsIndexAndNothingOutsideTheList)
{
    connectTo ("HALDEN");
    // Indexes 0 to 32 are sent and anything else is dropped. 128 + 5 matters because its low seven
    // bits are 5, so plain masking would ask for the wrong program.
    const struct
    {
        int index;
        Bytes sent;
    } cases[] = {
        { 5, { 0xF0, 0x00, 0x3B, 0x6E, 0x00, 0x01, 0x4C, 0x00, 0x05, 0xF7 } },
        { 0, { 0xF0, 0x00, 0x3B, 0x6E, 0x00, 0x01, 0x4C, 0x00, 0x00, 0xF7 } },
        { 32, { 0xF0, 0x00, 0x3B, 0x6E, 0x00, 0x01, 0x4C, 0x00, 0x20, 0xF7 } },
        { 33, {} },
        { 128 + 5, {} },
        { -1, {} },
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.index);
        synth->received.clear();
        core->generalController->requestPresetFromHalden (c.index);
        rig.settle();
        const auto requests = receivedWith (0x00);
        if (c.sent.isEmpty())
        {
            EXPECT_TRUE (requests.empty());
            continue;
        }
        ASSERT_FALSE (requests.empty());
        EXPECT_EQ (requests[0], c.sent);
        // A sent request ends in a file request. Answering it with no file keeps it from staying
        // open into the next case.
        files.answer (juce::File());
    }
}

TEST_F (HaldenMindloTest, AReceivedProgramIsSavedToTheChosenFile)
{
    auto& general = connectTo ("HALDEN");
    // The chosen file already holds 1000 bytes, so leftovers would show if the new contents were
    // merely written over its start.
    temp.write ("program.syx", juce::String::repeatedString ("x", 1000));
    general.requestPresetFromHalden (5);
    rig.settle();
    // The file holds the complete reply message: command 0x15 where the request had 0x00, the
    // index 5, the program and the closing F7.
    Bytes expected { 0xF0, 0x00, 0x3B, 0x6E, 0x00, 0x01, 0x4C, 0x15, 0x05 };
    expected.addArray (banks->program (5));
    expected.add (0xF7);
    EXPECT_EQ (saveAs ("program.syx"), expected) << "the older, longer file is replaced whole";
    EXPECT_EQ (lastBoxTitle(), "Success");
    EXPECT_EQ (lastBoxText(), "Save successfully!");
}

TEST_F (HaldenMindloTest, AProgramFileIsSentOnlyWhenItHoldsHaldenPresetsOnly)
{
    auto join = [] (Bytes a, const Bytes& b)
    {
        a.addArray (b);
        return a;
    };
    // One wrong message refuses the whole file: in the factory reset case not even the valid
    // preset in front of it is sent. The other maker's message is F0 43 plus the last 10 bytes of
    // a preset, so it differs in its second byte alone.
    const struct
    {
        const char* what;
        Bytes file;
        bool sent;
    } cases[] = {
        { "one preset", haldenPreset (0x15), true },
        { "two presets", join (haldenPreset (0x10), haldenPreset (0x17)), true },
        { "kind 13", haldenPreset (0x13), false },
        { "kind 20, which only the device sends", haldenPreset (0x20), false },
        { "another maker", join (Bytes { 0xF0, 0x43 }, Bytes (haldenPreset (0x15).begin() + 2, 10)), false },
        { "a preset and a factory reset", join (haldenPreset (0x15), { 0xF0, 0x00, 0x3B, 0x6E, 0x00, 0x01, 0x4C, 0x7D, 0xF7 }), false },
        { "trailing bytes", join (haldenPreset (0x15), { 0x90, 0x40, 0x7F }), false },
        { "header only", Bytes { 0xF0, 0x00, 0x3B, 0x6E, 0x00, 0x01, 0x4C, 0xF7 }, false },
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        auto& general = connectTo ("HALDEN");
        general.uploadPresetToHalden();
        choose (c.file);
        // The SysEx messages are joined in order, so the comparison holds however the file was
        // divided into messages.
        Bytes received;
        for (auto& m : synth->received)
            if (m.isSysEx())
                received.addArray (bytesOf (m));
        EXPECT_EQ (received, c.sent ? c.file : Bytes());
        // Two presets make 24 bytes, and 24 / 12 = 2 entries; a refused file must leave none.
        EXPECT_EQ (banks->haldenReceived.size(), c.sent ? (size_t) c.file.size() / 12 : 0u);
        EXPECT_EQ (lastBoxTitle(), c.sent ? "Success" : "Warning");
        EXPECT_EQ (lastBoxText(), c.sent ? "Upload successfully!" : "Wrong file!");
    }
}

TEST_F (HaldenMindloTest, AnUploadThatCannotBeSentIsReportedAsFailed)
{
    for (auto* model : { "HALDEN", "MINDLO_RLD" })
    {
        SCOPED_TRACE (model);
        auto& general = connectTo (model);
        // The output is removed after connecting, so the file is accepted but there is nothing to
        // send it through.
        core->midiOutput.reset();
        const bool halden = juce::String (model) == "HALDEN";
        if (halden)
            general.uploadPresetToHalden();
        else
            general.uploadPresetToMindlo();
        choose (halden ? haldenPreset (0x15) : mindloBank (1));
        // The MINDLO upload sends on clock ticks, so its failure can come after choose has
        // returned. Progress must be back at 0 as well, or the application would still look busy.
        rig.advance (200);
        EXPECT_EQ (lastBoxTitle(), "Failure");
        EXPECT_EQ (core->busyProgress, 0.0);
    }
}

TEST_F (HaldenMindloTest, AVoiceBankGoesOutInPiecesOneEvery100Ms)
{
    auto& general = connectTo ("MINDLO_RLD");
    const auto bank = mindloBank (7);
    general.uploadPresetToMindlo();
    choose (bank);

    // Choosing the file sends nothing by itself: the first piece leaves after one full pace
    // interval.
    rig.advance (MindloUploadQueue::paceMs - 1);
    EXPECT_EQ (banks->mindloPieces, 0);
    rig.advance (1);
    EXPECT_EQ (banks->mindloPieces, 1);
    EXPECT_EQ (core->busyProgress, 1.1);
    // One piece and 16 more make 17. Success is not reported with the last piece but one tick
    // later, so up to then there is no message box.
    rig.advance (16 * MindloUploadQueue::paceMs);
    EXPECT_EQ (banks->mindloPieces, 17);
    EXPECT_EQ (core->busyProgress, 1.1) << "until the tick after the last piece";
    EXPECT_TRUE (dialogs.requests.empty());
    rig.advance (MindloUploadQueue::paceMs);
    EXPECT_EQ (core->busyProgress, 0.0);
    EXPECT_EQ (lastBoxTitle(), "Success");
    EXPECT_EQ (lastBoxText(), "Upload successfully!");

    // 4104 bytes are 16 pieces of 256 and a rest of 8.
    std::vector<int> expectedSizes (16, 256);
    expectedSizes.push_back (8);
    EXPECT_EQ (mindloPieceSizes(), expectedSizes);
    ASSERT_EQ (banks->mindloBanks.size(), 1u);
    EXPECT_EQ (banks->mindloBanks[0], bank);
    expectKeepAlive();
}

TEST_F (HaldenMindloTest, ASecondBankWaitsBehindTheFirst)
{
    auto& general = connectTo ("MINDLO_RLD");
    general.uploadPresetToMindlo();
    choose (mindloBank (1));
    // At 550 ms the first bank is still partly unsent, so the second is added to a running queue.
    // Its pieces must not mix with those of the first.
    rig.advance (550);
    general.uploadPresetToMindlo();
    choose (mindloBank (2), "second.syx");
    // Two banks of 17 pieces need 34 ticks and one more to finish; the 550 ms already gone cover
    // that last one.
    rig.advance (34 * MindloUploadQueue::paceMs);
    ASSERT_EQ (banks->mindloBanks.size(), 2u);
    EXPECT_EQ (banks->mindloBanks[0], mindloBank (1));
    EXPECT_EQ (banks->mindloBanks[1], mindloBank (2));
    EXPECT_EQ (dialogs.requests.size(), 1u) << "one notice at the end";
}

TEST_F (HaldenMindloTest, AFileThatIsNotOneWholeVoiceBankIsRefused)
{
    auto with = [] (Bytes bytes, int position, int value)
    {
        bytes.set (position, (juce::uint8) value);
        return bytes;
    };
    auto twice = mindloBank (1);
    twice.addArray (mindloBank (2));
    // The short bank has the right header and ends in F7, so its length of 256 is what gives it
    // away.
    Bytes shortBank (mindloBank (1).begin(), 256);
    shortBank.set (255, 0xF7);
    // Each case departs from a valid bank in one respect, so the header bytes, the length, the end
    // byte and the data range are each tested apart. Position 4103 is the closing F7.
    const struct
    {
        const char* what;
        Bytes file;
    } cases[] = {
        { "byte 2 is 01", with (mindloBank (1), 2, 0x01) },
        { "another format", with (mindloBank (1), 3, 0x00) },
        { "a short bank", shortBank },
        { "two banks", twice },
        { "no F7", with (mindloBank (1), 4103, 0x00) },
        { "a byte above 7F inside", with (mindloBank (1), 100, 0xF7) },
        { "the maker's frame", with (mindloBank (1), 1, 0x00) },
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        auto& general = connectTo ("MINDLO_RLD");
        general.uploadPresetToMindlo();
        choose (c.file);
        // Sending is paced, so the clock must run on; checking at once would miss a bank that had
        // been queued in spite of the warning.
        rig.advance (500);
        EXPECT_EQ (banks->mindloPieces, 0);
        EXPECT_TRUE (mindloPieceSizes().empty());
        EXPECT_EQ (lastBoxTitle(), "Warning");
        EXPECT_EQ (lastBoxText(), "Wrong file!");
    }
}

TEST_F (HaldenMindloTest, DemoModeRefusesTheProgramDumpAndTheUpload)
{
    const struct
    {
        const char* model;
        const char* setting;
        const char* button;
        const char* feature;
    } cases[] = {
        { "HALDEN", "Programs", "receive", "Program dump" },
        { "HALDEN", "Programs", "send", "Program dump" },
        { "MINDLO_RLD", "Upload", "upload", "Preset upload" },
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.model) + " " + c.button);
        connectTo (c.model);
        // Demo mode is switched on after connecting, so an instrument is present and would record
        // any message that slipped through.
        core->demoMode = true;
        dialogs.requests.clear();

        Zandorvik::Setting* setting = nullptr;
        for (auto& s : core->findFunction (c.model, "General")->settings)
            if (s.name == c.setting)
                setting = &s;
        ASSERT_NE (setting, nullptr);
        auto node = GeneralController::getValueByIdFromMasterData (Zandorvik::Tool::makeValidIdentifier (c.setting));
        SettingRow row (*setting, node);
        auto* button = row.findChildAs<juce::Button> (c.button);
        // The button may sit directly in the row or inside one of the two cards. The search goes
        // on while it is still null, so the first match is kept.
        for (auto* cardId : { "dump_receive_card", "dump_send_card" })
            if (auto* card = row.findChild (cardId); card != nullptr && button == nullptr)
                button = dynamic_cast<juce::Button*> (card->findChildWithID (c.button));
        ASSERT_NE (button, nullptr);
        // triggerClick posts the click instead of running it at once, so nothing happens until the
        // messages are processed by settle.
        button->triggerClick();
        rig.settle();

        ASSERT_EQ (dialogs.requests.size(), 1u);
        EXPECT_EQ (dialogs.requests[0].title, "Not available in demo");
        EXPECT_TRUE (dialogs.requests[0].text.startsWith (juce::String (c.feature) + " needs a connected " + c.model));
        // The refusal must come before any file dialog opens, not after the user has picked a
        // file.
        EXPECT_TRUE (files.requests.empty());
        EXPECT_TRUE (synth->received.empty());
    }
}
