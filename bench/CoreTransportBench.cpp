#include <benchmark/benchmark.h>

#include <deque>

#include "core/CoreController.h"
#include "core/DumpFileMessages.h"
#include "core/Scheduler.h"
#include "librarian/LibrarianController.h"
#include "platform/MidiPortSystem.h"

namespace juce
{
// The framework's own step of its message loop (Linux and Windows); true when it ran something.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

namespace
{
using Bytes = juce::Array<juce::uint8>;

constexpr int transferBytes = 64 * 1024;
constexpr int smallReplies = 10000;
constexpr int gatheredReplies = 16000;
constexpr double bytesPerMiB = 1024.0 * 1024.0;

/** A clock that never moves: a transfer that needs a delay to finish would not finish. */
class StillClock : public Scheduler
{
public:
    StillClock() { Scheduler::install (this); }
    ~StillClock() override { Scheduler::install (nullptr); }
    void callAfterDelay (int, std::function<void()>) override { ++armed; }
    double getMillisecondCounter() const override { return 0.0; }
    int armed = 0;
};

/** One instrument on one port that answers at once: its replies wait in a list that the
    benchmark hands to the dispatch, so only the core's own work is measured. */
class InstantInstrument : public MidiPortSystem
{
public:
    explicit InstantInstrument (const std::array<juce::uint8, 3>& modelBytes) : model (modelBytes) {}

    std::deque<juce::MidiMessage> replies;
    Bytes stored;
    Bytes fileToRead;
    Bytes fileNameToRead = DumpFileMessages::paddedName ("Bench");

    juce::Array<juce::MidiDeviceInfo> getAvailableInputs() override { return { info() }; }
    juce::Array<juce::MidiDeviceInfo> getAvailableOutputs() override { return { info() }; }
    juce::String getDevicePart (const juce::String&) const override { return {}; }

    std::unique_ptr<Input> openInput (const juce::String&, juce::MidiInputCallback&) override
    {
        struct Quiet : Input
        {
            void start() override {}
            void stop() override {}
            juce::MidiDeviceInfo getDeviceInfo() const override { return info(); }
        };
        return std::make_unique<Quiet>();
    }

    std::unique_ptr<Output> openOutput (const juce::String&) override
    {
        struct ToInstrument : Output
        {
            explicit ToInstrument (InstantInstrument& i) : instrument (i) {}
            void sendMessageNow (const juce::MidiMessage& m) override { instrument.receive (m); }
            juce::MidiDeviceInfo getDeviceInfo() const override { return info(); }
            InstantInstrument& instrument;
        };
        return std::make_unique<ToInstrument> (*this);
    }

    juce::MidiMessage frame (const Bytes& payload) const
    {
        Bytes bytes { 0xF0, 0x00, 0x3B, 0x6E, model[0], model[1], model[2] };
        bytes.addArray (payload);
        bytes.add (0xF7);
        return juce::MidiMessage (bytes.begin(), bytes.size());
    }

private:
    static juce::MidiDeviceInfo info() { return { "QV-Lo 27", "20-0" }; }

    static juce::MidiMessage universal (juce::uint8 subId)
    {
        const juce::uint8 bytes[] = { 0xF0, 0x7E, 0x00, subId, 0x00, 0xF7 };
        return juce::MidiMessage (bytes, 6);
    }

    void receive (const juce::MidiMessage& message)
    {
        const auto* b = message.getRawData();
        const int size = message.getRawDataSize();
        if (b[1] == 0x7E)
        {
            replies.push_back (universal (0x7F)); // the EOF of a write
            return;
        }
        switch (b[10])
        {
            case 0x01: replies.push_back (universal (0x7F)); break;
            case 0x02: stored.addArray (b + 13, b[12] + 1); replies.push_back (universal (0x7F)); break;
            case 0x03: sendFile(); break;
            default: break;
        }
        juce::ignoreUnused (size);
    }

    void sendFile()
    {
        Bytes header { 0x7F, 0x74, 0x07, 0x01, 0x7F, 'B', 'I', 'N', ' ' };
        for (int i = 0; i < 4; ++i)
            header.add ((juce::uint8) ((fileToRead.size() >> (8 * i)) & 0x7F));
        header.addArray (fileNameToRead);
        replies.push_back (frame (header));
        for (int offset = 0, counter = 0; offset < fileToRead.size(); offset += 128, ++counter)
        {
            const int count = juce::jmin (128, fileToRead.size() - offset);
            Bytes packet { 0x7F, 0x74, 0x07, 0x02, (juce::uint8) (counter & 0x7F), (juce::uint8) (count - 1) };
            packet.addArray (fileToRead.begin() + offset, count);
            packet.add (DumpFileMessages::checkByte (packet[4], fileToRead.begin() + offset, count));
            replies.push_back (frame (packet));
        }
        replies.push_back (universal (0x7B));
    }

    std::array<juce::uint8, 3> model;
};

/** The application's core on the shipped registry, with its ports open on the instrument. */
struct Rig
{
    Rig() : instrument ({ 0x00, 0x01, 0x21 })
    {
        MidiPortSystem::install (&instrument);
        core.initialize (juce::File (VOXMARANTH_BUILD_DIR).getChildFile ("Devices"), settings.getFile());
        core.currentDeviceName = "QV-Lo 27";
        core.midiOutput = instrument.openOutput ("20-0");
        core.midiInput = instrument.openInput ("20-0", core);
    }

    ~Rig()
    {
        core.midiOutput.reset();
        core.midiInput.reset();
        MidiPortSystem::install (nullptr);
    }

    /** Creates the model's controllers as connecting does, keeping the ports open. */
    void attachControllers()
    {
        if (! core.gotoDemoDeviceByName (core.currentDeviceName))
            return;
        core.demoMode = false;
        while (juce::dispatchNextMessageOnSystemQueue (true))
        {
        }
    }

    /** Hands the instrument's replies to the dispatch until it is quiet; returns the bytes. */
    juce::int64 pump()
    {
        juce::int64 bytes = 0;
        while (! instrument.replies.empty())
        {
            const auto reply = std::move (instrument.replies.front());
            instrument.replies.pop_front();
            bytes += reply.getRawDataSize();
            core.handleSysexMessage (reply);
        }
        return bytes;
    }

    StillClock clock;
    juce::TemporaryFile settings;
    InstantInstrument instrument;
    CoreController core;
};

Bytes sevenBitPattern (int size)
{
    Bytes bytes;
    bytes.resize (size);
    for (int i = 0; i < size; ++i)
        bytes.set (i, (juce::uint8) ((i * 31) & 0x7F));
    return bytes;
}

/** CPU time per MiB moved; transfers left unfinished on the still clock (they needed a delay);
    delayed calls armed per iteration (watchdogs and fallbacks that were never needed). */
void report (benchmark::State& state, const Rig& rig, juce::int64 bytesPerIteration, int unfinished)
{
    const auto iterations = (double) state.iterations();
    state.SetBytesProcessed (state.iterations() * bytesPerIteration);
    state.counters["cpu_per_MiB"] = benchmark::Counter (iterations * (double) bytesPerIteration / bytesPerMiB,
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["unfinished"] = unfinished;
    state.counters["delays_armed"] = rig.clock.armed / iterations;
}
} // namespace

/** 64 KiB written as four dump files of the largest size a file can carry (16 KiB). */
static void DumpFileWrite64KiB (benchmark::State& state)
{
    Rig rig;
    const auto file = sevenBitPattern (DumpFileMessages::maxFileBytes);
    int unfinished = 0;
    for (auto _ : state)
    {
        rig.instrument.stored.clearQuick();
        for (int i = 0; i < transferBytes / DumpFileMessages::maxFileBytes; ++i)
        {
            DumpFileTask task;
            task.operation = "set";
            task.kind = "Preset";
            task.size = file.size();
            task.fileName = DumpFileMessages::paddedName ("PatchX A00" + juce::String (i));
            task.data = file;
            task.dataCopy = file;
            const auto header = rig.core.buildDumpFileFrame (
                DumpFileMessages::writeHeaderPayload ((juce::uint32) file.size(), task.fileName, rig.core.dumpFileFirmwareTail()));
            rig.core.submitDumpFileTask (std::move (task), header);
        }
        rig.pump();
        unfinished += rig.core.dumpFileQueue.size();
    }
    if (rig.instrument.stored.size() != transferBytes)
        state.SkipWithError ("the write did not arrive whole");
    report (state, rig, transferBytes, unfinished);
}
BENCHMARK (DumpFileWrite64KiB)->Unit (benchmark::kMillisecond);

/** One 64 KiB file read from the instrument. */
static void DumpFileRead64KiB (benchmark::State& state)
{
    Rig rig;
    rig.instrument.fileToRead = sevenBitPattern (transferBytes);
    int unfinished = 0;
    for (auto _ : state)
    {
        DumpFileTask task;
        task.operation = "get";
        task.kind = "Preset";
        task.fileName = DumpFileMessages::paddedName ("Bench", 5);
        const auto request = rig.core.buildDumpFileFrame (
            DumpFileMessages::readRequestPayload (DumpFileMessages::paddedName ("Bench"), rig.core.dumpFileFirmwareTail()));
        rig.core.submitDumpFileTask (std::move (task), request);
        rig.pump();
        unfinished += rig.core.dumpFileQueue.size();
    }
    report (state, rig, transferBytes, unfinished);
}
BENCHMARK (DumpFileRead64KiB)->Unit (benchmark::kMillisecond);

/** Reads that a received-file route takes: a 64 KiB slot dump the librarian caches, and the
    patch-name list of the model's 512 slots (16-byte records, packed 7 in 8) that it unpacks
    into names. */
static void DumpFileReadIntoLibrarian (benchmark::State& state)
{
    struct Read
    {
        const char* label;
        const char* taskName;
        const char* requestName;
        int bytes;
    };
    const Read reads[] = {
        { "slot dump A000", "A000", "PatchX A000", transferBytes },
        { "patch names", "Patch Names", "Patch Names", (LibrarianController::slotCount * 16 + 6) / 7 * 8 },
    };
    const auto& read = reads[state.range (0)];

    Rig rig;
    rig.core.librarianController = std::make_unique<LibrarianController>();
    rig.instrument.fileToRead = sevenBitPattern (read.bytes);
    rig.instrument.fileNameToRead = DumpFileMessages::paddedName (read.requestName);
    const auto taskName = DumpFileMessages::paddedName (read.taskName, (int) std::strlen (read.taskName));
    int unfinished = 0;
    for (auto _ : state)
    {
        DumpFileTask task;
        task.operation = "get";
        task.kind = "Preset";
        task.fileName = taskName;
        const auto request = rig.core.buildDumpFileFrame (
            DumpFileMessages::readRequestPayload (DumpFileMessages::paddedName (read.requestName), rig.core.dumpFileFirmwareTail()));
        rig.core.submitDumpFileTask (std::move (task), request);
        rig.pump();
        unfinished += rig.core.dumpFileQueue.size();
    }
    auto& librarian = *rig.core.librarianController;
    const bool taken = read.taskName[0] == 'A' ? librarian.patchDataQVLO[0] == rig.instrument.fileToRead
                                               : librarian.patchNamesQVLO.size() >= LibrarianController::slotCount;
    if (! taken)
        state.SkipWithError ("the librarian did not take the file");
    state.SetLabel (read.label);
    report (state, rig, read.bytes, unfinished);
}
BENCHMARK (DumpFileReadIntoLibrarian)->Arg (0)->Arg (1)->Unit (benchmark::kMillisecond);

/** 10,000 small replies of the instrument through the dispatch, to the model's real controllers. */
static void DispatchSmallReplies (benchmark::State& state)
{
    Rig rig;
    rig.attachControllers();
    const juce::MidiMessage kinds[] = {
        // Device byte 7F, then the packet: operation mode, acknowledgement, firmware version, poly chain.
        rig.instrument.frame ({ 0x7F, 0x03, 0x00 }),
        rig.instrument.frame ({ 0x7F, 0x01, 0x00, 0x00 }),
        rig.instrument.frame ({ 0x7F, 0x09, 0x00, 0x01, 0x02, 0x03 }),
        rig.instrument.frame ({ 0x7F, 0x7E, 0x00, 0x02, 0x00, 0x00, 0x00 }),
        // The whole settings block, which the general controller spreads over its settings.
        rig.instrument.frame ({ 0x7F, 0x76, 0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x0B, 0x0C,
                                0x0D, 0x0E, 0x0F, 0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18, 0x19, 0x1A }),
    };
    juce::int64 moved = 0;
    for (auto _ : state)
    {
        for (int i = 0; i < smallReplies; ++i)
            rig.instrument.replies.push_back (kinds[i % std::size (kinds)]);
        moved = rig.pump();
        while (juce::dispatchNextMessageOnSystemQueue (true))
        {
        }
    }
    report (state, rig, moved, 0);
}
BENCHMARK (DispatchSmallReplies)->Unit (benchmark::kMillisecond);

/** 16,000 replies of a burst gathered from the MIDI input (a sample backup), up to their delivery. */
static void GatherReplies16000 (benchmark::State& state)
{
    Rig rig;
    const auto reply = rig.instrument.frame ({ 0x7F, 0x78, 0x40, 0x00, 0x01, 0x02, 0x03 });
    for (auto _ : state)
    {
        rig.core.gatherIncoming = true;
        for (int i = 0; i < gatheredReplies; ++i)
            rig.core.handleIncomingMidiMessage (nullptr, reply);
        while (juce::dispatchNextMessageOnSystemQueue (true))
        {
        }
        if (rig.core.gatherBuffer.getNumEvents() != gatheredReplies)
            state.SkipWithError ("a reply was not gathered");
        rig.core.stopTimer();
        rig.core.forgetGatheredReplies();
    }
    state.SetItemsProcessed (state.iterations() * gatheredReplies);
}
BENCHMARK (GatherReplies16000)->Unit (benchmark::kMillisecond);
