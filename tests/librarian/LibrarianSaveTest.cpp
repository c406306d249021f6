#include "librarian/LibrarianFixture.h"

namespace
{
bool isUniversalAck (const juce::MidiMessage& m)
{
    return SimulatedDumpFile::isAcknowledgement (m);
}

/** A three-cycle across banks, an exchange, a move onto a slot whose patch moves on, a run. */
const std::vector<std::pair<int, int>> mixedMoves {
    { 0, 5 }, { 5, 130 }, { 130, 0 }, { 200, 201 }, { 201, 200 }, { 300, 301 }, { 301, 302 }, { 302, 300 },
};
} // namespace

class LibrarianSaveTest : public LibrarianFixture
{
};

TEST_F (LibrarianSaveTest, NamesOfBothFamiliesSitAtTheirSlots)
{
    for (auto* model : { "QV-Lo 27", "Kem 27" })
    {
        SCOPED_TRACE (model);
        connectTo (model);
        readNames();
        const auto& names = kem27 ? librarian->patchNamesKEM27 : librarian->patchNamesQVLO;
        const auto expected = memoryNames();
        ASSERT_EQ (names.size(), expected.size());
        for (int i = 0; i < names.size(); ++i)
            ASSERT_EQ (names[i], expected[i]) << i;
        EXPECT_TRUE (dialogs.requests.empty());
        EXPECT_EQ (core->busyProgress, 0.0);
        CoreController::deleteInstance();
    }
}

TEST_F (LibrarianSaveTest, ASilentKem27BankLeavesBlanksAndTheOtherBanksInPlace)
{
    connectTo ("Kem 27");
    // Bank B never answers: three requests, then blanks at its slots.
    files->onReadAnswered = [this] (const juce::String& name)
    {
        if (name == "Patch Names B")
            synth->inject ({ SimulatedInstrument::Fault::drop, 1000, 0, 0, {} });
        else
            synth->clearFaults();
    };
    readNames();
    const auto expected = memoryNames();
    for (int slot : { 0, 127, 256, 511 })
        EXPECT_EQ (librarian->patchNamesKEM27[slot], expected[slot]);
    for (int slot = 128; slot < 256; ++slot)
        EXPECT_EQ (librarian->patchNamesKEM27[slot].trim(), "");
    ASSERT_EQ (dialogTitles(), juce::StringArray { "Some Patch Names Were Not Loaded" });
    EXPECT_TRUE (dialogs.requests[0].text.contains ("for bank B, even"));
}

TEST_F (LibrarianSaveTest, EverySaveLeavesTheMemoryAsTheMovesSay)
{
    struct Case
    {
        const char* model;
        std::array<int, 3> firmware;
        const char* path;
    };
    const Case cases[] = {
        { "QV-Lo 27", { 1, 0, 0 }, "read-then-write" },
        { "QV-Lo 27", { 2, 2, 2 }, "swaps" },
        { "Kem 27", { 1, 0, 0 }, "swaps" },
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.model) + " " + c.path);
        connectTo (c.model, c.firmware);
        readNames();
        const auto before = memory->snapshot();
        setMoves (mixedMoves);
        // A garbled data packet on the way is read again, never written.
        synth->inject ({ SimulatedInstrument::Fault::garble, 1, 3, 0, SimulatedDumpFile::isDataPacket });
        ASSERT_TRUE (librarian->saveToDevice());
        runUntilIdle();
        EXPECT_TRUE (memory->snapshot() == moved (before, mixedMoves));
        EXPECT_EQ (kem27 ? librarian->patchNamesKEM27 : librarian->patchNamesQVLO, memoryNames());
        EXPECT_EQ (memory->swapBatchesReceived > 0, juce::String (c.path) == "swaps");
        EXPECT_TRUE (dialogs.requests.empty()) << dialogs.requests[0].text;
        EXPECT_FALSE (librarian->busy);
        dialogs.requests.clear();
        CoreController::deleteInstance();
    }
}

TEST_F (LibrarianSaveTest, AFailedReadWritesNothingThatWouldLoseAPatch)
{
    connectTo ("QV-Lo 27");
    readNames();
    const auto before = memory->snapshot();
    // Slot 10 never reads: its exchange with 11 stays undone, 20 and 21 still swap.
    setMoves ({ { 10, 11 }, { 11, 10 }, { 20, 21 }, { 21, 20 } });
    files->refuseNextReads (3);
    ASSERT_TRUE (librarian->saveToDevice());
    runUntilIdle();
    EXPECT_TRUE (memory->snapshot() == moved (before, { { 20, 21 }, { 21, 20 } }));
    ASSERT_EQ (dialogTitles(), juce::StringArray { "Some Patches Were Not Saved" });
    EXPECT_EQ (dialogs.requests[0].text, "Some patches were left unchanged because the device didn't respond in time while "
                                         "reading 1 slot (A010), even after retrying. Please try that move again.");
}

TEST_F (LibrarianSaveTest, ARefusedOrUnconfirmedBatchStopsAndShowsWhatTheDeviceHolds)
{
    struct Case
    {
        bool refused;
        int swapsDone;
        const char* text;
    };
    // 250 records: batches of 100, 100 and 50. The second is refused, or made with its ACK lost.
    const Case cases[] = {
        { true, 100, "The device rejected part of this reorder." },
        { false, 200, "The device didn't confirm part of this reorder in time." },
    };
    for (auto& c : cases)
    {
        connectTo ("Kem 27");
        readNames();
        const auto before = memory->snapshot();
        std::vector<std::pair<int, int>> moves;
        for (int k = 0; k < 250; ++k)
        {
            moves.push_back ({ 2 * k, 2 * k + 1 });
            moves.push_back ({ 2 * k + 1, 2 * k });
        }
        setMoves (moves);
        ASSERT_EQ (librarian->compressSwapsIntoRecords (librarian->swapsKEM27).size(), 250);
        if (c.refused)
            memory->refusedSwapBatch = 2;
        else
            synth->inject ({ SimulatedInstrument::Fault::drop, 1, 1, 0, isUniversalAck });
        ASSERT_TRUE (librarian->saveToDevice());
        runUntilIdle();

        auto expected = before;
        for (int k = 0; k < c.swapsDone; ++k)
            SimulatedPatchMemory::applySwap (expected, 2 * k, 2 * k + 1);
        EXPECT_TRUE (memory->snapshot() == expected);
        EXPECT_EQ (librarian->patchNamesKEM27, memoryNames());
        ASSERT_EQ (dialogTitles(), juce::StringArray { "Some Patches Were Not Saved" });
        EXPECT_TRUE (dialogs.requests[0].text.startsWith (c.text));
        EXPECT_FALSE (librarian->swapBatchActiveKEM27);
        dialogs.requests.clear();
        CoreController::deleteInstance();
    }
}

TEST_F (LibrarianSaveTest, SwapsCompressIntoRunsThatStayApartAndWithinABank)
{
    connectTo ("Kem 27");
    auto records = [this] (std::vector<std::pair<int, int>> pairs)
    {
        juce::Array<SwapOperation> swaps;
        for (auto [from, to] : pairs)
            swaps.add ({ from, to });
        std::vector<std::array<int, 5>> out;
        for (auto& r : librarian->compressSwapsIntoRecords (swaps))
            out.push_back ({ r.fromSlotInBank, r.fromBank, r.toSlotInBank, r.toBank, r.runLengthMinusOne });
        return out;
    };
    std::vector<std::pair<int, int>> acrossBanks, withinBank;
    for (int i = 0; i < 128; ++i)
        acrossBanks.push_back ({ i, 128 + i });
    for (int i = 0; i < 20; ++i)
        withinBank.push_back ({ i, 10 + i });

    using R = std::vector<std::array<int, 5>>;
    EXPECT_EQ (records (acrossBanks), (R { { 0, 0, 0, 1, 127 } }));
    EXPECT_EQ (records ({ { 0, 1 }, { 1, 2 } }), (R { { 0, 0, 1, 0, 0 }, { 1, 0, 2, 0, 0 } }));
    EXPECT_EQ (records (withinBank), (R { { 0, 0, 10, 0, 9 }, { 10, 0, 20, 0, 9 } }));
    EXPECT_EQ (records ({ { 126, 254 }, { 127, 255 }, { 128, 256 } }), (R { { 126, 0, 126, 1, 1 }, { 0, 1, 0, 2, 0 } }));

    const std::pair<std::array<int, 3>, bool> versions[] = { { { 2, 2, 1 }, false }, { { 2, 2, 2 }, true }, { { 2, 3, 0 }, true } };
    core->currentDeviceName = "QV-Lo 27";
    for (auto [version, available] : versions)
    {
        core->updateController->setFirmwareVersionCode (0, version[0], version[1], version[2]);
        EXPECT_EQ (librarian->isSwapSaveAvailable(), available);
    }
    core->currentDeviceName = "QV-Lo";
    EXPECT_FALSE (librarian->isSwapSaveAvailable());
}

TEST_F (LibrarianSaveTest, ARenameWritesTheNameIntoThePatchOnly)
{
    connectTo ("Kem 27");
    readNames();
    auto expected = memory->snapshot();
    ASSERT_TRUE (librarian->startRename (130, "Brand\x01New Name That Is Long"));
    runUntilIdle();
    const juce::String name ("BrandNew Name Th");
    for (int c = 0; c < 16; ++c)
        expected[130].patch.set (c, (juce::uint8) name[c]);
    EXPECT_TRUE (memory->snapshot() == expected);
    EXPECT_EQ (librarian->patchNamesKEM27[130], name);

    // No answer: the rename times out and writes nothing.
    files->refuseNextReads (1);
    ASSERT_TRUE (librarian->startRename (131, "Other"));
    runUntilIdle();
    EXPECT_TRUE (memory->snapshot() == expected);
    ASSERT_EQ (dialogTitles(), juce::StringArray { "Rename Failed" });
}

TEST_F (LibrarianSaveTest, RandomFaultsNeverMisplaceAPatchAndFailuresAreTold)
{
    using Fault = SimulatedInstrument::Fault;
    const Fault kinds[] = { Fault::drop, Fault::duplicate, Fault::delay, Fault::garble, Fault::nak };
    for (int seed = 1; seed <= 12; ++seed)
    {
        SCOPED_TRACE ("seed " + juce::String (seed));
        connectTo (seed % 2 == 0 ? "Kem 27" : "QV-Lo 27");
        readNames();
        const auto before = memory->snapshot();
        setMoves (mixedMoves);
        juce::Random random (seed);
        for (int i = 0; i < 4; ++i)
            synth->inject ({ kinds[random.nextInt (5)], 1, random.nextInt (60), 100 + random.nextInt (3000) });
        dialogs.requests.clear();
        ASSERT_TRUE (librarian->saveToDevice());
        runUntilIdle (600000.0);
        synth->clearFaults();
        rig.advance (20000.0, 10.0);

        const auto after = memory->snapshot();
        const auto intended = moved (before, mixedMoves);
        // Each slot holds what it held or what it was meant to hold, never another patch.
        for (size_t slot = 0; slot < after.size(); ++slot)
            EXPECT_TRUE (after[slot] == before[slot] || after[slot] == intended[slot]) << slot;
        if (! (after == intended))
        {
            EXPECT_FALSE (dialogs.requests.empty());
        }
        CoreController::deleteInstance();
    }
}
