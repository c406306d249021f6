/*
 * Measures how fast the sequencer codes its data and moves banks and recalls, with no hardware and
 * no real waiting. The clock, dialog and MIDI port classes install themselves, or are installed by
 * the rig, in place of the application's global services before the core is used. In a transfer
 * the controller sends through the fake output, the drum machine queues its reply, and the rig's
 * pump hands that reply to the core, which may send the next message. Time stands still unless a
 * benchmark advances the clock, so a transfer that needs a delay stays unfinished and is reported
 * as an error.
 */
#include <benchmark/benchmark.h>

#include <deque>
#include <map>

#include "core/CoreController.h"
#include "core/DialogSink.h"
#include "core/Scheduler.h"
#include "platform/MidiPortSystem.h"
#include "sequencer/PatternBankLayout.h"
#include "sequencer/SequencerController.h"

namespace
{
using Bytes = juce::Array<juce::uint8>;
using Block = SequencerBlocks::Block;

/** A clock that only moves when told; counts the delayed calls armed on it. */
class BenchClock : public Scheduler
{
public:
    // Installed for exactly as long as the object lives, so whatever schedules calls on it must be
    // gone before it is destroyed.
    BenchClock() { Scheduler::install (this); }
    ~BenchClock() override { Scheduler::install (nullptr); }

    void callAfterDelay (int milliseconds, std::function<void()> function) override
    {
        ++armed;
        // The key is the absolute due time, not the delay. A multimap keeps equal keys in
        // insertion order, so calls due at the same moment run in the order they were armed.
        pending.emplace (now + milliseconds, std::move (function));
    }
    double getMillisecondCounter() const override { return now; }

    /** Runs every call that falls due within the next milliseconds, in time order. */
    void advance (double milliseconds)
    {
        const double end = now + milliseconds;
        while (! pending.empty() && pending.begin()->first <= end)
        {
            auto it = pending.begin();
            // The clock stands at the call's own due time while it runs, so a delay armed inside
            // it counts from there. With now at 0, advance (500) runs a call due at 300; if that
            // arms another for 100 ms, it lands at 400 and still runs in this same advance.
            now = it->first;
            auto function = std::move (it->second);
            // The entry is taken out before the call, because the function may add entries to the
            // map and the loop then starts again from the earliest one.
            pending.erase (it);
            function();
        }
        // Reached even when nothing was due, so the clock always moves by the full amount asked
        // for.
        now = end;
    }

    double now = 0.0;
    // Counts up only and is not lowered when a call runs; a benchmark that has setup to leave out
    // must reset it.
    int armed = 0;
    std::multimap<double, std::function<void()>> pending;
};

// Takes message boxes without showing them and keeps their texts, so that a benchmark can check
// afterwards how a transfer ended.
class QuietDialogs : public DialogSink
{
public:
    QuietDialogs() { DialogSink::install (this); }
    ~QuietDialogs() override { DialogSink::install (nullptr); }
    void show (MessageBoxRequest request) override { texts.add (request.text); }
    juce::StringArray texts;
};

/** A type-7 drum machine that answers at once: its replies wait in a list that the benchmark
    hands to the core's dispatch, so only the application's own work is measured. */
class InstantDrumMachine : public MidiPortSystem
{
public:
    static constexpr int type = 7;

    // The layout is dereferenced without a check, so one must exist for this type. It is held by
    // reference and not copied.
    InstantDrumMachine() : layout (*PatternBankLayout::forType (type))
    {
        // Entry i of memory belongs to entry i of layout.slots; slotOf returns that shared index,
        // so the order must stay the same.
        for (auto& slot : layout.slots)
        {
            Bytes data;
            // The mask keeps each byte within the seven bits that MIDI allows for data. For slot
            // (1, 2) and k = 10 the sum is 130 + 7 + 2 = 139, stored as 11.
            for (int k = 0; k < slot.length; ++k)
                data.add ((juce::uint8) ((k * 13 + slot.first * 7 + slot.second) & 0x7F));
            memory.push_back (data);
        }
    }

    juce::Array<juce::MidiDeviceInfo> getAvailableInputs() override { return { info() }; }
    juce::Array<juce::MidiDeviceInfo> getAvailableOutputs() override { return { info() }; }
    juce::String getDevicePart (const juce::String&) const override { return {}; }

    // The callback is left unused: replies reach the core through the queue and the rig's pump,
    // not through this input.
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
            // Keeps a reference to the drum machine, which must therefore outlive each output it
            // has opened.
            explicit ToInstrument (InstantDrumMachine& i) : instrument (i) {}
            void sendMessageNow (const juce::MidiMessage& m) override { instrument.receive (m); }
            juce::MidiDeviceInfo getDeviceInfo() const override { return info(); }
            InstantDrumMachine& instrument;
        };
        return std::make_unique<ToInstrument> (*this);
    }

    std::deque<juce::MidiMessage> replies;
    std::vector<Bytes> memory;
    juce::int64 bytesMoved = 0;

private:
    static juce::MidiDeviceInfo info() { return { "VX DRUM", "20-0" }; }

    juce::MidiMessage frame (int command, const Bytes& payload) const
    {
        // Nine bytes come before the payload, with the command at index 8. The offsets in receive
        // rest on this layout.
        Bytes bytes { 0xF0, 0x00, 0x3B, 0x6E, 0x00, 0x01, 0x28, 0x00, (juce::uint8) command };
        bytes.addArray (payload);
        bytes.add (0xF7);
        return juce::MidiMessage (bytes.begin(), bytes.size());
    }

    // Finds the slot whose request payload matches the bytes at head, or -1 for none. The caller
    // must make sure that enough bytes can be read there.
    int slotOf (const juce::uint8* head) const
    {
        for (size_t i = 0; i < layout.slots.size(); ++i)
        {
            const auto& slot = layout.slots[i];
            const auto request = layout.requestPayload (slot);
            if (std::equal (request.begin(), request.end(), head))
                return (int) i;
        }
        return -1;
    }

    // Runs inside the controller's own send call. It only queues the answer, so the core is not
    // entered again before that send has returned; answering directly would nest one call deeper
    // with every record.
    void receive (const juce::MidiMessage& message)
    {
        const auto* b = message.getRawData();
        const int size = message.getRawDataSize();
        bytesMoved += size;
        // The shortest message that passes has 13 bytes: nine up to the command, three that name
        // the slot, and the closing 0xF7. Anything shorter or for an unknown slot gets no answer.
        const int slot = size > 12 ? slotOf (b + 9) : -1;
        if (slot < 0)
            return;
        if (b[8] == 0x77)
        {
            // A request is answered with its own three slot bytes followed by the stored data, the
            // same form in which a record is written back.
            Bytes payload (b + 9, 3);
            payload.addArray (memory[(size_t) slot]);
            replies.push_back (frame (0x78, payload));
        }
        else if (b[8] == 0x78)
        {
            // The 13 bytes left out are the nine leading ones, the three slot bytes and the final
            // 0xF7, so a message of 113 bytes stores 100. The stored length follows the message,
            // so a cut record no longer equals the original.
            memory[(size_t) slot] = Bytes (b + 12, size - 13);
            replies.push_back (frame (0x01, { 0x00, 0x00 }));
        }
    }

    const PatternBankLayout& layout;
};

/** The application's core on the shipped registry, with its ports open on the drum machine. */
struct Rig
{
    // The clock and dialogs are already installed here, as members are built before this body
    // runs. The port system goes in before the core is fetched, and the registry is loaded before
    // the Sequencer function is looked up in it, since that result is dereferenced.
    Rig()
    {
        MidiPortSystem::install (&instrument);
        core = CoreController::getInstance();
        core->initialize (juce::File (VOXMARANTH_BUILD_DIR).getChildFile ("Devices"), settings.getFile());
        core->currentDeviceName = "VX DRUM";
        core->midiOutput = instrument.openOutput ("20-0");
        core->midiInput = instrument.openInput ("20-0", *core);
        core->sequencerController = std::make_unique<SequencerController> (*core->findFunction ("VX DRUM", "Sequencer"));
    }

    ~Rig()
    {
        // The core goes first, while the clock, dialogs and instrument still exist: members are
        // destroyed after this body, and the core's output refers to the instrument.
        CoreController::deleteInstance();
        MidiPortSystem::install (nullptr);
    }

    SequencerController& sequencer() { return *core->sequencerController; }

    /** Hands the drum machine's replies to the dispatch until it is quiet. */
    void pump()
    {
        // Handling one reply can make the controller send again, which adds another reply, so this
        // loop drives a whole transfer. It does not move the clock.
        while (! instrument.replies.empty())
        {
            const auto reply = std::move (instrument.replies.front());
            instrument.replies.pop_front();
            core->handleSysexMessage (reply);
        }
    }

    BenchClock clock;
    QuietDialogs dialogs;
    juce::TemporaryFile settings;
    InstantDrumMachine instrument;
    CoreController* core = nullptr;
};

/** Prescribed pacing is the time the protocol makes a transfer wait; the clock is the time the
    transfer took on the controller's own clock. Equal figures mean the controller added no wait. */
void reportPacing (benchmark::State& state, double prescribedMs, double clockMs, int armed)
{
    // The clock time and the armed count are totals over the run and are divided here, while the
    // prescribed time is already per iteration.
    const auto iterations = (double) state.iterations();
    state.counters["prescribed_pacing_ms"] = prescribedMs;
    state.counters["clock_ms"] = clockMs / iterations;
    state.counters["deadlines_armed"] = armed / iterations;
}
} // namespace

/** Every type's blocks written by its model, coded for the wire, decoded and read back. */
static void SequencerPackAndParseEveryType (benchmark::State& state)
{
    Zandorvik::Function function;
    function.type = 0;
    SequencerController sequencer (function);
    // One buffer serves all the models, so each image must be coded or read back before the next
    // one overwrites it.
    juce::uint8 image[4096];
    Bytes coded, decoded;
    juce::int64 bytes = 0;

    // Generic because the models are separate types that share only their method names. The bytes
    // counted are those before coding.
    const auto blockRoundTrip = [&] (auto& model)
    {
        for (auto block : { Block::global, Block::song, Block::pattern })
        {
            const int length = block == Block::global ? model.getGlobalData (image)
                             : block == Block::song   ? model.getSongData (image)
                                                      : model.getPatternData (image);
            coded = SequencerController::packBlock (image, length);
            decoded = SequencerController::unpackBlock (coded.begin(), coded.size());
            const bool read = block == Block::global ? model.setGlobalData (decoded.begin(), decoded.size())
                            : block == Block::song   ? model.setSongData (decoded.begin(), decoded.size())
                                                     : model.setPatternData (decoded.begin(), decoded.size());
            benchmark::DoNotOptimize (read);
            bytes += length;
        }
    };
    const auto nibbleRoundTrip = [&] (auto& model, int length)
    {
        SequencerController::oneByteToTwoBytes (Bytes (image, length), coded);
        SequencerController::twoBytesToOneByte (coded, decoded);
        benchmark::DoNotOptimize (model.setData (decoded.begin(), decoded.size()));
        bytes += length;
    };

    for (auto _ : state)
    {
        // The length argument is evaluated before the lambda's body runs, so the image is already
        // filled when it is copied there.
        nibbleRoundTrip (sequencer.sequencerData00, sequencer.sequencerData00.getData (image));
        sequencer.sequencerData01.getData (image);
        nibbleRoundTrip (sequencer.sequencerData01, SequencerData01::imageLength);
        sequencer.sequencerData03.getData (image);
        nibbleRoundTrip (sequencer.sequencerData03, SequencerData03::imageLength);

        sequencer.sequencerData02.getData (image);
        coded = SequencerController::packHighFirst (image, SequencerData02::imageLength);
        decoded = SequencerController::unpackHighFirst (coded.begin(), coded.size(), 400);
        benchmark::DoNotOptimize (sequencer.sequencerData02.setData (decoded.begin(), decoded.size()));

        sequencer.sequencerData06.getData (image);
        // Only the 48 bytes at offsets 5 to 52 pass through the coding, while the byte count below
        // adds the full image length.
        SequencerController::threeBytesToFourBytes (Bytes (image + 5, 48), coded);
        std::reverse (coded.begin(), coded.end());
        SequencerController::fourBytesToThreeBytes (coded, decoded);
        benchmark::DoNotOptimize (sequencer.sequencerData06.setData (decoded.begin(), decoded.size()));

        sequencer.sequencerData11.getData (image);
        // This type is read straight back from the image, with no coding step between.
        benchmark::DoNotOptimize (sequencer.sequencerData11.setData (image, SequencerData11::imageLength));
        bytes += SequencerData02::imageLength + SequencerData06::imageLength + SequencerData11::imageLength;

        blockRoundTrip (sequencer.sequencerData04);
        blockRoundTrip (sequencer.sequencerData05);
        blockRoundTrip (sequencer.sequencerData07);
        blockRoundTrip (sequencer.sequencerData08);
        blockRoundTrip (sequencer.sequencerData10);
        blockRoundTrip (sequencer.sequencerData12);
    }
    state.SetBytesProcessed (bytes);
}
BENCHMARK (SequencerPackAndParseEveryType)->Unit (benchmark::kMicrosecond);

/** A whole type-7 bank (130 records, 473,000 bytes of data) dumped into a .sqs file. */
static void SequencerDumpType7Bank (benchmark::State& state)
{
    Rig rig;
    juce::TemporaryFile file (".sqs");
    const double start = rig.clock.now;
    for (auto _ : state)
    {
        rig.sequencer().dumpBankToFile (7, file.getFile());
        rig.pump();
        // The clock never advances here, so a dump that waits for a delayed call is still marked
        // as running once the replies are used up.
        if (rig.sequencer().isDumping)
            state.SkipWithError ("the dump needed a delay to finish");
    }
    if (file.getFile().getSize() < 473000)
        state.SkipWithError ("the file is not complete");
    // Each iteration writes the whole file again, so its final size stands for every one of them.
    state.SetBytesProcessed (state.iterations() * file.getFile().getSize());
    reportPacing (state, 0.0, rig.clock.now - start, rig.clock.armed);
}
BENCHMARK (SequencerDumpType7Bank)->Unit (benchmark::kMillisecond);

/** The same bank merged back from its file, each record acknowledged at once. */
static void SequencerMergeType7Bank (benchmark::State& state)
{
    Rig rig;
    juce::TemporaryFile file (".sqs");
    // This untimed dump makes the file to merge. The armed count is reset afterwards so that its
    // delays are not reported.
    rig.sequencer().dumpBankToFile (7, file.getFile());
    rig.pump();
    const auto original = rig.instrument.memory;
    rig.clock.armed = 0;
    const double start = rig.clock.now;
    for (auto _ : state)
    {
        rig.sequencer().mergeBankFromFile (7, file.getFile());
        rig.pump();
        if (rig.sequencer().isMerging)
            state.SkipWithError ("the merge needed a delay to finish");
    }
    // The merge writes back the data already in memory, so equal memory alone would not show that
    // it ran to the end; the dialog text does. The text must match exactly, as contains compares
    // whole strings.
    if (rig.instrument.memory != original || ! rig.dialogs.texts.contains ("Merge completed!."))
        state.SkipWithError ("the merge did not restore the bank");
    state.SetBytesProcessed (state.iterations() * file.getFile().getSize());
    reportPacing (state, 0.0, rig.clock.now - start, rig.clock.armed);
}
BENCHMARK (SequencerMergeType7Bank)->Unit (benchmark::kMillisecond);

/** A type-4 recall: three requests that the protocol spaces 300 ms apart, the first 300 ms late. */
static void SequencerRecallType4Paced (benchmark::State& state)
{
    Rig rig;
    Zandorvik::Function function;
    function.type = 4;
    SequencerController sequencer (function);
    const double start = rig.clock.now;
    for (auto _ : state)
    {
        rig.clock.advance (500); // past the recall hold-off
        const double asked = rig.clock.now;
        sequencer.recallSequencerData04();
        // Steps of 1 ms give the moment of the last request to the nearest millisecond.
        while (! sequencer.pendingRequests.empty())
            rig.clock.advance (1);
        state.counters["last_request_after_ms"] = rig.clock.now - asked;
    }
    // The 500 ms hold-off of each iteration is taken out. Over 10 iterations with no added wait
    // the clock moves 14000 ms, less 5000 leaves 9000, and the report shows 900 for each.
    reportPacing (state, 900.0, rig.clock.now - start - 500.0 * (double) state.iterations(), rig.clock.armed);
}
BENCHMARK (SequencerRecallType4Paced)->Unit (benchmark::kMicrosecond);
