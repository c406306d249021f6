/*
 * Runs whole dump-file transfers between the real core and a simulated instrument whose file store
 * answers like the device. A test submits tasks, lets the rig settle, and then compares the store,
 * the librarian's slots and the core's queue and failure list. settle() delivers messages without
 * moving the clock, while advance() lets time pass, so the tests can tell steps driven by a reply
 * from steps driven by a timer. Planned faults drop, repeat, delay or garble chosen messages on
 * the way. The final test does this with seeded random schedules.
 */
#include <gtest/gtest.h>

#include <random>

#include "core/CoreController.h"
#include "core/DumpFileMessages.h"
#include "devices/ToolSysex.h"
#include "librarian/LibrarianController.h"
#include "settings/GeneralController.h"
#include "support/RecordingDialogSink.h"
#include "support/SimulatedDumpFile.h"
#include "support/SimulatedInstrument.h"
#include "support/SimulatedMidiRig.h"
#include "support/TempFolder.h"
#include "update/UpdateController.h"

namespace
{
using Bytes = juce::Array<juce::uint8>;
using Fault = SimulatedInstrument::Fault;

const char* const registry[][2] = {
    { "qvlo27", R"({"devices":[{"devicename":"QV-Lo 27","protocol":3,"modelid":["00","01","27"],"cloudmodel":"qvlo27"}],
                    "functions":[{"name":"General"},{"name":"Update"},{"name":"Librarian"}]})" },
    { "kem27", R"({"devices":[{"devicename":"Kem 27","protocol":3,"modelid":["00","01","3E"],"cloudmodel":"kem27"}],
                   "functions":[{"name":"General"},{"name":"PatchSettings"},{"name":"Update"},{"name":"Librarian"}]})" },
};

/** 7-bit bytes that differ from packet to packet. */
Bytes pattern (int size)
{
    Bytes bytes;
    for (int i = 0; i < size; ++i)
        bytes.add ((juce::uint8) ((i * 7 + i / 128) & 0x7F));
    return bytes;
}

/** The size the instrument's header carries: each byte masked to 7 bits. */
int maskedSize (int size)
{
    int value = 0;
    for (int i = 0; i < 4; ++i)
        value |= ((size >> (8 * i)) & 0x7F) << (8 * i);
    return value;
}

// As a reply, 0x7F acknowledges, 0x7B ends a file, and 0x7E and 0x7C refuse.
juce::MidiMessage universal (juce::uint8 subId)
{
    const juce::uint8 bytes[] = { 0xF0, 0x7E, 0x00, subId, 0x00, 0xF7 };
    return juce::MidiMessage (bytes, 6);
}
} // namespace

/** The application's own core, connected to one simulated instrument with a dump-file store.
    Controllers reach the core through getInstance(), so the singleton is the core under test. */
class DumpFileTransferTest : public ::testing::Test
{
protected:
    // The order matters: the models must be on disk before initialize(), and the instrument must
    // be plugged in before the core can connect to index 0. Both models are written each time; the
    // name picks which one is simulated.
    void connectTo (const juce::String& deviceName)
    {
        for (auto& model : registry)
            temp.write ("Devices/" + juce::String (model[0]) + "/config.json", model[1]);
        core = CoreController::getInstance();
        core->initialize (temp.file ("Devices"), temp.file ("settings"));

        const auto device = core->getDeviceByName (deviceName);
        synth = std::make_unique<SimulatedInstrument> (rig.ports, device);
        files = std::make_unique<SimulatedDumpFile> (
            std::array<juce::uint8, 3> { 0x00, 0x01, (juce::uint8) device.modelid[2] }, deviceName != "Kem 27");
        files->attachTo (*synth);
        ASSERT_TRUE (core->setCurrentConnectedDeviceNameByIndex (0));
        rig.settle();
    }

    // The core goes first, while the instrument and the rig it talks to still exist. Settling then
    // drains what its end has left in the rig.
    void TearDown() override
    {
        CoreController::deleteInstance();
        rig.settle();
    }

    juce::MidiMessage frame (const Bytes& payload) { return core->buildDumpFileFrame (payload); }

    void submitWrite (const juce::String& name, const Bytes& data)
    {
        DumpFileTask task;
        task.operation = "set";
        task.kind = "Preset";
        // The task keeps the true size, while the header built below carries it with bit 7 of each
        // byte dropped.
        task.size = data.size();
        task.fileName = DumpFileMessages::paddedName (name);
        task.data = data;
        task.dataCopy = data;
        const auto header = DumpFileMessages::writeHeaderPayload ((juce::uint32) data.size(), task.fileName,
                                                                  core->dumpFileFirmwareTail());
        core->submitDumpFileTask (task, frame (header));
    }

    /** Reads a slot the way the librarian does: the task carries the tag, the request a longer name. */
    void submitSlotRead (const juce::String& tag)
    {
        DumpFileTask task;
        task.operation = "get";
        task.kind = "Preset";
        task.fileName = DumpFileMessages::paddedName (tag, 4);
        const auto request = DumpFileMessages::readRequestPayload (DumpFileMessages::paddedName ("PatchX " + tag),
                                                                   core->dumpFileFirmwareTail());
        core->submitDumpFileTask (task, frame (request));
    }

    // Covers the QV-Lo's slots only; the Kem 27's are kept in another array. An empty slot means
    // that no file was taken.
    const Bytes& cachedSlot (int slot) { return core->librarianController->patchDataQVLO.getReference (slot); }

    TempFolder temp;
    RecordingDialogSink dialogs;
    // Declared before the instrument and its store because members are destroyed in reverse order,
    // and the instrument was built on the rig's ports.
    SimulatedMidiRig rig;
    CoreController* core = nullptr;
    std::unique_ptr<SimulatedInstrument> synth;
    std::unique_ptr<SimulatedDumpFile> files;
};

TEST_F (DumpFileTransferTest, WritesArriveWholeWithoutAnyWaitOfTheCore)
{
    connectTo ("QV-Lo 27");
    // The sizes sit around the packet limit of 128 bytes: none needs no packet at all, 127 and 128
    // need one, 300 needs three and 16000 needs 125.
    for (int size : { 0, 1, 127, 128, 300, 16000 })
    {
        SCOPED_TRACE (size);
        const auto data = pattern (size);
        submitWrite ("File " + juce::String (size), data);
        rig.settle(); // the clock does not move: every step follows an acknowledgement at once

        const auto* stored = files->findFile ("File " + juce::String (size));
        ASSERT_NE (stored, nullptr);
        EXPECT_EQ (stored->data, data);
        EXPECT_TRUE (stored->intact);
        // The declared size can differ from the real one even in a good transfer: 128 bytes are
        // announced as 0.
        EXPECT_EQ ((int) stored->declaredSize, maskedSize (size));
        // Rounds up to whole packets. The numbers must then run from 0 without a gap or a repeat.
        EXPECT_EQ ((int) files->counters.size(), (size + 127) / 128);
        for (int i = 0; i < (int) files->counters.size(); ++i)
            EXPECT_EQ (files->counters[(size_t) i], i);
        EXPECT_TRUE (core->dumpFileQueue.isEmpty());
    }
    // Six files make six headers and six EOFs, so nothing was sent twice, and even the empty file
    // was closed.
    EXPECT_EQ (files->headersReceived, 6);
    EXPECT_EQ (files->eofsReceived, 6);
    EXPECT_TRUE (core->failedDumpFileNames.isEmpty());
    EXPECT_EQ (rig.clock.getMillisecondCounter(), 0.0);
}

TEST_F (DumpFileTransferTest, ReadsArriveWholeAndAreAnsweredWithNothing)
{
    connectTo ("QV-Lo 27");
    const int sizes[] = { 0, 1, 127, 128, 300, 16000 };
    for (int slot = 0; slot < 6; ++slot)
    {
        SCOPED_TRACE (sizes[slot]);
        const auto tag = core->librarianController->slotTagsQVLO[slot];
        const auto data = pattern (sizes[slot]);
        // The store finds files by the long name in the request, while the core files the result
        // under the short tag in the task.
        files->putFile ("PatchX " + tag, data);
        submitSlotRead (tag);
        rig.settle();

        EXPECT_EQ (cachedSlot (slot), data);
        EXPECT_EQ (core->librarianController->patchDeclaredLength, maskedSize (sizes[slot]));
        EXPECT_TRUE (core->lastReceivedFileIntact);
        EXPECT_TRUE (core->dumpFileQueue.isEmpty());
    }
    // The six requests were answered in full, yet the core sent no data packet and no EOF back.
    EXPECT_EQ (files->readRequestsReceived, 6);
    EXPECT_EQ (files->packetsReceived, 0);
    EXPECT_EQ (files->eofsReceived, 0);
    EXPECT_EQ (rig.clock.getMillisecondCounter(), 0.0);
}

TEST_F (DumpFileTransferTest, RefusedWritesAreRetriedThreeTimesThenRecorded)
{
    struct Case
    {
        int refusals;
        juce::uint8 subId;
        bool stored;
    };
    // A write gets one first try and three retries. Three refusals therefore still succeed with
    // the fourth header, while a fourth refusal ends the write. NAK and WAIT are treated alike.
    const Case cases[] = { { 1, 0x7E, true }, { 3, 0x7E, true }, { 3, 0x7C, true }, { 4, 0x7E, false }, { 4, 0x7C, false } };

    connectTo ("QV-Lo 27");
    for (auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.refusals) + " refusals of " + juce::String::toHexString (c.subId));
        // The three resets keep one case's files, header count and failures out of the next.
        files->files.clear();
        files->headersReceived = 0;
        core->failedDumpFileNames.clear();

        files->refuseNext (c.refusals, c.subId);
        submitWrite ("Retried", pattern (300));
        rig.settle();
        for (int retry = 0; retry < c.refusals; ++retry)
        {
            // Stops one millisecond short of the retry. For three refusals the headers go out at
            // 0, 300, 600 and 900 ms.
            rig.advance (299);
            EXPECT_EQ (files->headersReceived, retry + 1) << "no header before 300 ms";
            rig.advance (1);
        }
        // Another second without a new header shows that the retries have stopped.
        rig.advance (1000);

        EXPECT_EQ (files->findFile ("Retried") != nullptr, c.stored);
        EXPECT_EQ (files->headersReceived, juce::jmin (c.refusals + 1, 4));
        EXPECT_EQ (core->failedDumpFileNames, c.stored ? juce::StringArray() : juce::StringArray { "Retried" });
        EXPECT_TRUE (core->dumpFileQueue.isEmpty());
    }
}

TEST_F (DumpFileTransferTest, ARefusalDuringTheDataStartsTheFileAgainFromTheHeader)
{
    connectTo ("QV-Lo 27");
    // Header, packet 0 and packet 1 are acknowledged; packet 2's acknowledgement becomes a NAK.
    synth->inject ({ Fault::nak, 1, 3, 0, SimulatedDumpFile::isAcknowledgement });
    const auto data = pattern (600);
    submitWrite ("Restarted", data);
    rig.settle();
    // The three packets were sent before the refusal. The task is rewound at once: its counter is
    // back at 0 and its data is whole again, although the new header waits for 300 ms.
    EXPECT_EQ (files->packetsReceived, 3);
    EXPECT_EQ (core->dumpFileQueue.getReference (0).packetCounter, 0);
    EXPECT_EQ (core->dumpFileQueue.getReference (0).data, data);

    rig.advance (300);
    EXPECT_EQ (files->headersReceived, 2);
    // 600 bytes are five packets, 0 to 4. The list starts at 0 again, so the restart did not go on
    // from packet 2.
    EXPECT_EQ (files->counters, (std::vector<int> { 0, 1, 2, 3, 4 }));
    EXPECT_EQ (files->findFile ("Restarted")->data, data);
}

TEST_F (DumpFileTransferTest, ADuplicatedRefusalSendsOneHeader)
{
    connectTo ("QV-Lo 27");
    // Repeats the NAK, recognised by its byte at offset 3. If each copy scheduled its own retry,
    // three headers would arrive instead of two.
    synth->inject ({ Fault::duplicate, 1, 0, 0, [] (const juce::MidiMessage& m) { return m.getRawData()[3] == 0x7E; } });
    files->refuseNext (1);
    submitWrite ("Twice refused", pattern (10));
    rig.advance (1000);
    EXPECT_EQ (files->headersReceived, 2);
    EXPECT_NE (files->findFile ("Twice refused"), nullptr);
}

TEST_F (DumpFileTransferTest, SilenceDropsTheTransferAfterFourSecondsSinceTheLastMessage)
{
    connectTo ("QV-Lo 27");
    // Far more drops than the test can use up, so the core gets no answer to the write or to the
    // read.
    synth->inject (Fault::drop, 1000);
    submitWrite ("Unanswered", pattern (50));
    submitSlotRead ("A000");

    // The message at 3000 ms starts the four seconds again: the write is still queued at 6999 ms
    // and gone at 7001 ms.
    rig.advance (3000);
    synth->send (synth->frame (0x34)); // unrelated traffic counts as activity
    rig.advance (3999);
    EXPECT_EQ (core->dumpFileQueue.size(), 2);
    rig.advance (2);
    EXPECT_EQ (core->failedDumpFileNames, juce::StringArray { "Unanswered" });
    // Dropping the write moves the queue on to the read, which then gets its own four seconds.
    ASSERT_EQ (core->dumpFileQueue.size(), 1);
    EXPECT_EQ (core->dumpFileQueue.getReference (0).operation, "get");

    rig.advance (4000);
    EXPECT_TRUE (core->dumpFileQueue.isEmpty());
    EXPECT_EQ (core->failedDumpFileNames.size(), 1) << "a read that timed out leaves no record";
}

TEST_F (DumpFileTransferTest, EachDirectionTakesOnlyItsOwnMessages)
{
    connectTo ("QV-Lo 27");

    // A write sees an EOF: its unsent bytes are no file, and the write goes on.
    synth->inject (Fault::drop, 1); // the header's acknowledgement
    // The file is named like slot 0 on purpose: if the EOF below were taken as the end of a read,
    // the write's own bytes would land in that slot.
    submitWrite ("A000", pattern (300));
    rig.settle();
    synth->send (universal (0x7B));
    rig.settle();
    EXPECT_TRUE (cachedSlot (0).isEmpty());
    ASSERT_EQ (core->dumpFileQueue.size(), 1);
    // Takes the place of the dropped acknowledgement, and the write goes on to its end.
    synth->send (universal (0x7F));
    rig.settle();
    EXPECT_EQ (files->findFile ("A000")->data, pattern (300));

    // A read sees an ACK after its first packet: nothing goes back to the instrument.
    files->putFile ("PatchX A001", pattern (200));
    // Without its EOF the read stays open after both packets have arrived, which is the moment to
    // send it a stray acknowledgement.
    synth->inject ({ Fault::drop, 1, 0, 0, SimulatedDumpFile::isEndOfFile });
    submitSlotRead ("A001");
    rig.settle();
    const int packetsBefore = files->packetsReceived;
    synth->send (universal (0x7F));
    rig.settle();
    EXPECT_EQ (files->packetsReceived, packetsBefore);
    EXPECT_EQ (files->eofsReceived, 1) << "only the write's EOF";
    ASSERT_EQ (core->dumpFileQueue.size(), 1);
    // The EOF sent by hand closes the read, and the packets collected so far become the file.
    synth->send (universal (0x7B));
    rig.settle();
    EXPECT_EQ (cachedSlot (1), pattern (200));
}

TEST_F (DumpFileTransferTest, AReadWithNothingToSendEndsAtTheInstrumentsAcknowledgement)
{
    connectTo ("QV-Lo 27");
    // Makes the store answer a request for an absent file with an acknowledgement instead of
    // silence.
    files->acknowledgeMissingReads = true;
    core->librarianController->busy = true;
    submitSlotRead ("A005");
    rig.settle();
    EXPECT_TRUE (core->dumpFileQueue.isEmpty());
    // The core closes the empty read with an EOF of its own. As the librarian is busy, this also
    // leaves its one-second timer running.
    EXPECT_EQ (files->eofsReceived, 1);
    EXPECT_TRUE (core->librarianController->isTimerRunning());
    EXPECT_EQ (core->librarianController->getTimerInterval(), 1000);
}

TEST_F (DumpFileTransferTest, AReadWithNothingToSendIsClosedBeforeTheNextRequestGoesOut)
{
    connectTo ("QV-Lo 27");
    files->acknowledgeMissingReads = true;
    files->putFile ("PatchX A001", pattern (10));
    // Connecting has already caused traffic, so the comparison starts at this index.
    const auto before = synth->received.size();
    submitSlotRead ("A000");
    submitSlotRead ("A001");
    rig.settle();

    auto request = [this] (const char* name)
    {
        return frame (DumpFileMessages::readRequestPayload (DumpFileMessages::paddedName (name), core->dumpFileFirmwareTail()));
    };
    // The EOF must come between the two requests. Sent after the second, it would fall into a read
    // that is still under way.
    const juce::MidiMessage expected[] = { request ("PatchX A000"), DumpFileMessages::endOfFile(), request ("PatchX A001") };
    ASSERT_EQ (synth->received.size() - before, std::size (expected));
    for (size_t i = 0; i < std::size (expected); ++i)
        EXPECT_EQ (Bytes (synth->received[before + i].getRawData(), synth->received[before + i].getRawDataSize()),
                   Bytes (expected[i].getRawData(), expected[i].getRawDataSize()))
            << "frame " << i;
    EXPECT_EQ (cachedSlot (1), pattern (10));
}

TEST_F (DumpFileTransferTest, AGarbledPacketMarksTheFileAndKeepsItOutOfTheCache)
{
    connectTo ("QV-Lo 27");
    files->putFile ("PatchX A002", pattern (300));
    // Lets one data packet pass and garbles the next, the second of three.
    synth->inject ({ Fault::garble, 1, 1, 0, SimulatedDumpFile::isDataPacket });
    submitSlotRead ("A002");
    rig.settle();

    EXPECT_FALSE (core->lastReceivedFileIntact);
    EXPECT_TRUE (cachedSlot (2).isEmpty());
    ASSERT_EQ (dialogs.requests.size(), 1u);
    // The message names the slot counted from one, so the tag A002 appears as A003.
    EXPECT_EQ (dialogs.requests[0].text,
               "The data read for A003 was corrupted in transfer (checksum mismatch). Please try again.");
}

TEST_F (DumpFileTransferTest, UnpluggingMidTransferDropsTheQueueAndEveryPendingStep)
{
    connectTo ("QV-Lo 27");
    // Lets twenty messages pass before the port goes away, which is well inside a file of 125
    // packets.
    synth->inject ({ Fault::unplug, 1, 20 });
    submitWrite ("Interrupted", pattern (16000));
    submitSlotRead ("A000");
    rig.settle();
    ASSERT_FALSE (synth->isPluggedIn());
    const auto sent = synth->received.size();

    core->timerCallback(); // the port poll notices and disconnects
    rig.settle();
    EXPECT_TRUE (core->dumpFileQueue.isEmpty());
    EXPECT_TRUE (core->failedDumpFileNames.contains ("Interrupted"));

    // Longer than both the 300 ms retry and the four-second timeout, so a step left pending by
    // either would show up as a further message.
    rig.advance (6000);
    EXPECT_EQ (synth->received.size(), sent);
    EXPECT_TRUE (core->dumpFileQueue.isEmpty());
}

TEST_F (DumpFileTransferTest, Kem27TransfersWaitForParameterReadsAndHoldParameterMessages)
{
    connectTo ("Kem 27");
    auto& general = *core->generalController;
    // Puts the parameter side into the middle of a read with two ids outstanding; the transfer
    // must wait until both fields are cleared.
    general.busy = true;
    general.batchIds = { 1, 2 };

    files->putFile ("PatchX A000", pattern (40));
    submitSlotRead ("A000");
    const int parameterMessagesBefore = synth->countReceived (0x50);
    // A parameter message sent while a transfer is queued is set aside in heldMessages instead of
    // going out.
    core->sendMidiMessageNow (synth->frame (0x50, { 0x1F, 0x00, 0x01, 0x00, 0x00 }));
    rig.advance (500);
    EXPECT_EQ (files->readRequestsReceived, 0);
    EXPECT_EQ (core->heldMessages.size(), 1);

    general.busy = false;
    general.batchIds.clear();
    // Within 50 ms the request goes out, the file arrives and the held message follows.
    rig.advance (50);
    EXPECT_EQ (files->readRequestsReceived, 1);
    EXPECT_EQ (core->librarianController->patchDataKEM27[0], pattern (40));
    EXPECT_TRUE (core->heldMessages.isEmpty());
    // One more than before: the held message was delayed, neither lost nor sent twice.
    EXPECT_EQ (synth->countReceived (0x50), parameterMessagesBefore + 1);
}

TEST_F (DumpFileTransferTest, AbandoningTakesOnlyAFrontTaskOfThatOperation)
{
    connectTo ("QV-Lo 27");
    synth->inject (Fault::drop, 1000);
    submitWrite ("Kept", pattern (10));
    // The front task is a write, so abandoning a "get" leaves it alone.
    core->abandonFrontDumpFileTask ("get");
    EXPECT_EQ (core->dumpFileQueue.size(), 1);
    core->abandonFrontDumpFileTask ("set");
    EXPECT_TRUE (core->dumpFileQueue.isEmpty());
    // An abandoned write leaves no failure record, unlike one that times out.
    EXPECT_TRUE (core->failedDumpFileNames.isEmpty());
}

TEST_F (DumpFileTransferTest, WritesThatCannotGoOnTheWireAreRefusedAtOnce)
{
    connectTo ("QV-Lo 27");
    auto eightBit = pattern (10);
    // A byte with bit 7 set cannot stand inside a SysEx message, so this file is turned down as a
    // whole, like the one that is a byte too long.
    eightBit.set (3, 0x80);
    for (const auto& data : { pattern (DumpFileMessages::maxFileBytes + 1), eightBit })
    {
        submitWrite ("Refused", data);
        EXPECT_TRUE (core->dumpFileQueue.isEmpty());
    }
    // Both refusals are listed although the names are equal, and no header went out for either.
    EXPECT_EQ (core->failedDumpFileNames, (juce::StringArray { "Refused", "Refused" }));
    EXPECT_EQ (files->headersReceived, 0);

    submitWrite ("Largest", pattern (DumpFileMessages::maxFileBytes));
    rig.settle();
    // The highest number a seven-bit packet counter can hold, reached by the largest file allowed.
    EXPECT_EQ (files->counters.back(), 127);
    EXPECT_NE (files->findFile ("Largest"), nullptr);
}

TEST_F (DumpFileTransferTest, HeadersEndWithTheInstrumentsFirmwareExceptOnTheKem27)
{
    for (auto name : { "QV-Lo 27", "Kem 27" })
    {
        SCOPED_TRACE (name);
        // Each pass needs a fresh core, so the fixture's teardown runs inside the loop. The old
        // instrument is released too, so that index 0 means the new one.
        TearDown();
        synth.reset();
        connectTo (name);
        const bool kem27 = juce::String (name) == "Kem 27";
        synth->setFirmwareVersion (2, 5, 7);
        // The version is set on the instrument and in the core, since the header's tail is built
        // on the core's side.
        core->updateController->setFirmwareVersionCode (0, 2, 5, 7);
        submitWrite ("Named", pattern (3));
        rig.settle();

        const auto header = std::find_if (synth->received.begin(), synth->received.end(), [] (const juce::MidiMessage& m)
        {
            // Finds the write header among all received messages: offset 8 holds 0x74 and offset
            // 10 the header's type, 0x01.
            return m.getRawDataSize() > 11 && m.getRawData()[10] == 0x01 && m.getRawData()[8] == 0x74;
        });
        ASSERT_NE (header, synth->received.end());
        // The three bytes before the end mark. Without a firmware tail they are the last padding
        // blanks of the name.
        Bytes tail (header->getRawData() + header->getRawDataSize() - 4, 3);
        EXPECT_EQ (tail, kem27 ? (Bytes { ' ', ' ', ' ' }) : (Bytes { 2, 5, 7 }));
        // Seven bytes in front and the end mark make 8. The fixed part of the payload is 13 and
        // the padded name 16, so the Kem 27 gets 37 bytes and the QV-Lo 40.
        EXPECT_EQ (header->getRawDataSize(), 8 + 13 + 16 + (kem27 ? 0 : 3));
    }
}

TEST_F (DumpFileTransferTest, ARefusedReadIsDroppedAtOnceWithoutARecord)
{
    connectTo ("QV-Lo 27");
    files->putFile ("PatchX A000", pattern (10));
    // Refuses just the first request, so the second one, for the same slot, can still fetch the
    // file.
    files->refuseNextReads (1);
    submitSlotRead ("A000");
    submitSlotRead ("A000");
    rig.settle();
    // The clock has not moved, so a refused read does not wait for the 300 ms retry that a write
    // gets.
    EXPECT_EQ (files->readRequestsReceived, 2) << "the second read starts as soon as the first is refused";
    EXPECT_EQ (cachedSlot (0), pattern (10));
    EXPECT_TRUE (core->failedDumpFileNames.isEmpty());
    EXPECT_TRUE (core->dumpFileQueue.isEmpty());
}

TEST_F (DumpFileTransferTest, AReadThatLostOrGainedAPacketOrItsHeaderIsNotTakenAsWhole)
{
    struct Case
    {
        const char* name;
        SimulatedInstrument::FaultPlan fault;
        bool whole;
    };
    // 2136 bytes are 16 full packets and one of 88 bytes, numbered 0 to 16, so packet 16 is the
    // last. The first row's count of zero injects nothing and shows that the same read succeeds
    // undisturbed.
    const Case cases[] = {
        { "no fault", { Fault::drop, 0 }, true },
        { "packet 2 dropped", { Fault::drop, 1, 0, 0, SimulatedDumpFile::isDataPacketNumber (2) }, false },
        { "packet 2 twice", { Fault::duplicate, 1, 0, 0, SimulatedDumpFile::isDataPacketNumber (2) }, false },
        { "packet 5 after the EOF", { Fault::delay, 1, 0, 10, SimulatedDumpFile::isDataPacketNumber (5) }, false },
        { "last packet after the EOF", { Fault::delay, 1, 0, 10, SimulatedDumpFile::isDataPacketNumber (16) }, false },
        { "header lost", { Fault::drop, 1, 0, 0, SimulatedDumpFile::isHeader }, false },
        { "header twice", { Fault::duplicate, 1, 0, 0, SimulatedDumpFile::isHeader }, false },
    };

    connectTo ("QV-Lo 27");
    // This size has no bit 7 set in its bytes (0x0858), so the header announces it exactly.
    const auto file = pattern (2136);
    files->putFile ("PatchX A002", file);
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Empties the slot, or the file taken in an earlier case would still be there to pass for
        // this one's.
        core->librarianController->patchDataQVLO.set (2, {});
        dialogs.requests.clear();
        synth->clearFaults();
        synth->inject (c.fault);
        submitSlotRead ("A002");
        rig.settle();
        // Longer than the 10 ms delay, so the late packet has arrived by the time of the checks.
        rig.advance (20);

        EXPECT_EQ (cachedSlot (2), c.whole ? file : Bytes());
        EXPECT_EQ (core->lastReceivedFileIntact, c.whole);
        // Each read that is not whole is reported to the user exactly once.
        EXPECT_EQ (dialogs.requests.size(), c.whole ? 0u : 1u);
    }
}

namespace
{
/** One read of a fault schedule: its slot, the file the instrument holds, and the faults that
    hit the replies of this read. */
struct FaultyRead
{
    int slot = 0;
    Bytes file;
    std::vector<SimulatedInstrument::FaultPlan> faults;
    juce::String describe;
};

FaultyRead makeFaultyRead (std::mt19937& random, int slot)
{
    // Both ends are included, so pick (0, 3) == 0 holds in about one draw of four.
    auto pick = [&random] (int lowest, int highest) { return std::uniform_int_distribution<int> (lowest, highest) (random); };
    FaultyRead read;
    read.slot = slot;
    // For example, 384 is announced as 256, which is also what remains after its last packet is
    // lost. 385 is announced as 257, and the loss shows. The size is at least 1, so an empty slot
    // later means a read that was not taken.
    int size = pick (1, 2400);
    // The header's size field drops bit 7 of each byte: with bit 7 set in a whole number of
    // packets, it cannot tell the file from one without its last packet.
    if (size % 256 == 128)
        ++size;
    // Shifts the contents from file to file, so a packet that strays in from another read is
    // likely to be noticed.
    const int offset = pick (0, 127);
    for (int i = 0; i < size; ++i)
        read.file.add ((juce::uint8) ((i * 5 + i / 128 + offset) & 0x7F));
    read.describe = juce::String (size) + " bytes";

    const Fault kinds[] = { Fault::drop, Fault::duplicate, Fault::delay, Fault::garble };
    const char* const kindNames[] = { "drop", "duplicate", "delay", "garble" };
    const int packets = (size + 127) / 128;
    // About a quarter of the reads have no fault at all; the others have one or two.
    for (int f = pick (0, 3) == 0 ? 0 : pick (1, 2); f > 0; --f)
    {
        const int kind = pick (0, 3);
        const bool header = pick (0, 3) == 0;
        const int packet = pick (0, packets - 1);
        // Drawn for every kind and used by delays alone. At 60 ms at most, a reply can be late
        // enough to fall into a following read.
        const int delayMs = pick (1, 60);
        read.faults.push_back ({ kinds[kind], 1, 0, delayMs,
                                 header ? std::function<bool (const juce::MidiMessage&)> (SimulatedDumpFile::isHeader)
                                        : SimulatedDumpFile::isDataPacketNumber (packet) });
        read.describe << ", " << kindNames[kind] << (header ? " header" : " packet " + juce::String (packet))
                      << (kinds[kind] == Fault::delay ? " by " + juce::String (delayMs) + " ms" : "");
    }
    return read;
}
} // namespace

TEST_F (DumpFileTransferTest, ReadsUnderRandomFaultsNeverDeliverAWrongFileAsWhole)
{
    // 250 seeded schedules of four queued reads: a late reply may land in the next read.
    constexpr int schedules = 250;
    constexpr int readsPerSchedule = 4;
    connectTo ("QV-Lo 27");
    auto& librarian = *core->librarianController;

    int delivered = 0, refused = 0;
    for (int seed = 1; seed <= schedules; ++seed)
    {
        // A seed gives the same schedule again with the same standard library; the distributions
        // may draw differently in another one.
        std::mt19937 random ((std::mt19937::result_type) seed);
        std::map<juce::String, FaultyRead> reads;
        librarian.patchDataQVLO.clearQuick();
        for (int slot = 0; slot < readsPerSchedule; ++slot)
        {
            librarian.patchDataQVLO.add ({});
            const auto tag = librarian.slotTagsQVLO[slot];
            reads[tag] = makeFaultyRead (random, slot);
            files->putFile ("PatchX " + tag, reads[tag].file);
        }

        // Swaps the faults as each read is answered, so a plan hits the replies of its own read
        // and leftovers from the one before do not carry over.
        files->onReadAnswered = [&] (const juce::String& name)
        {
            synth->clearFaults();
            for (auto& plan : reads[name.fromFirstOccurrenceOf ("PatchX ", false, false)].faults)
                synth->inject (plan);
        };
        // What each file was stored with, taken when it is stored: the dispatch runs once per message.
        std::map<int, int> declaredLengths;
        // Every later read overwrites patchDeclaredLength, so it is noted for a slot the first
        // time that slot is seen filled.
        core->onSysexHandlerCalled = [&] (CoreController::SysexHandler)
        {
            for (int slot = 0; slot < readsPerSchedule; ++slot)
                if (! librarian.patchDataQVLO.getReference (slot).isEmpty() && declaredLengths.count (slot) == 0)
                    declaredLengths[slot] = librarian.patchDeclaredLength;
        };

        for (auto& entry : reads)
            submitSlotRead (entry.first);
        rig.settle();
        // Outlasts the longest delay of 60 ms, so no reply is still under way when the slots are
        // checked.
        rig.advance (100, 5);
        // Called once by hand to note the length of a file stored since the last dispatch.
        core->onSysexHandlerCalled (CoreController::SysexHandler::coreChange);
        EXPECT_TRUE (core->dumpFileQueue.isEmpty());

        for (auto& [tag, read] : reads)
        {
            const auto& taken = librarian.patchDataQVLO.getReference (read.slot);
            // Refusing a damaged read is a correct outcome. What must not happen is a slot filled
            // with other bytes than the instrument's file.
            if (taken.isEmpty())
            {
                ++refused;
                continue;
            }
            ++delivered;
            EXPECT_EQ (taken, read.file) << "seed " << seed << ", " << tag << ": " << read.describe;
            EXPECT_EQ (declaredLengths[read.slot], maskedSize (read.file.size()))
                << "seed " << seed << ", " << tag << ": " << read.describe;
        }
    }
    // Both hooks refer to locals of this test, while the store and the core live on into the
    // teardown.
    files->onReadAnswered = nullptr;
    core->onSysexHandlerCalled = nullptr;
    EXPECT_EQ (delivered + refused, schedules * readsPerSchedule);
    // Guards the test itself: if no read were delivered, or none refused, the comparisons above
    // would prove little.
    EXPECT_GT (delivered, 0);
    EXPECT_GT (refused, 0);
}
