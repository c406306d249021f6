// Feeds the instrument's side of dump-file transfers through the core's dispatch while a read
// and a write are queued and the librarian waits, so that handshake replies, the instrument's
// header and data frames, and the files they make reach the received-file routes.
//
// Input: byte 0 picks the set-up: bit 0 the "Kem 27" (else the "QV-Lo 27"), bit 1 the write runs
// first, bit 2 a rename waits for the slot, bit 3 a multi-load runs, bit 4 a name read waits,
// bits 5-7 the name of the read (a slot, the globals, a name list, ...). The rest is cut after every F7. A piece that begins with F0 is one message from the instrument; any
// other piece first moves the clock by its first byte times 16 ms (resends, completions and the
// watchdog fall due), then sends its remaining bytes behind an F0.
// Run with -max_len=4096 on a copy of fuzz/corpus/dump_file/.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "../tests/support/ManualScheduler.h"
#include "core/CoreController.h"
#include "core/DialogSink.h"
#include "core/DumpFileMessages.h"
#include "librarian/LibrarianController.h"

namespace juce
{
// The framework's own step of its message loop (Linux and Windows); true when it ran something.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

namespace
{
using Bytes = juce::Array<juce::uint8>;

const char* const registry[][2] = {
    { "qvlo27", R"({"devices":[{"devicename":"QV-Lo 27","protocol":3,"modelid":["00","01","27"],"cloudmodel":"qvlo27"}],
                    "functions":[{"name":"General"},{"name":"Update"},{"name":"Librarian"}]})" },
    { "kem27", R"({"devices":[{"devicename":"Kem 27","protocol":3,"modelid":["00","01","3E"],"cloudmodel":"kem27"}],
                   "functions":[{"name":"General"},{"name":"PatchSettings"},{"name":"Update"},{"name":"Librarian"}]})" },
};

/** The read's name by bits 5-7 of the set-up: every received-file route, and none. */
const char* const readNames[] = { "A000", "Globals", "Patch Names", "Patch Names A", "Atrophy Names", "D127", "B006", "Z999" };

struct SilentDialogs : DialogSink
{
    void show (MessageBoxRequest) override {}
};

struct World
{
    World()
    {
        DialogSink::install (&dialogs);
        for (auto& model : registry)
        {
            auto file = folder.getFile().getChildFile ("Devices").getChildFile (model[0]).getChildFile ("config.json");
            file.create();
            file.replaceWithText (model[1]);
        }
        core = CoreController::getInstance();
        core->initialize (folder.getFile().getChildFile ("Devices"), folder.getFile().getChildFile ("settings"));
        static const auto path = folder.getFile().getFullPathName().toStdString();
        std::atexit ([] { std::filesystem::remove_all (path); });
    }

    // Never destroyed: the framework's own statics may be gone before ours at exit.
    ~World() = delete;

    juce::ScopedJuceInitialiser_GUI framework;
    SilentDialogs dialogs;
    ManualScheduler clock;
    juce::TemporaryFile folder;
    CoreController* core = nullptr;
};

void submit (CoreController& core, const juce::String& operation, const Bytes& name, const Bytes& data)
{
    DumpFileTask task;
    task.operation = operation;
    task.kind = "Preset";
    task.size = data.size();
    task.fileName = name;
    task.data = data;
    task.dataCopy = data;
    const auto tail = core.dumpFileFirmwareTail();
    const auto payload = operation == "set" ? DumpFileMessages::writeHeaderPayload ((juce::uint32) data.size(), name, tail)
                                            : DumpFileMessages::readRequestPayload (name, tail);
    core.submitDumpFileTask (task, core.buildDumpFileFrame (payload));
}

void armLibrarian (LibrarianController& librarian, juce::uint8 setup)
{
    librarian.busy = true;
    if ((setup & 0x04) != 0)
    {
        librarian.renamePending = true;
        librarian.renameSlot = 0;
        librarian.renameNewName = "Fuzzed name     ";
    }
    librarian.multiLoadActive = (setup & 0x08) != 0;
    if ((setup & 0x10) != 0)
    {
        librarian.namesReadPending = true;
        librarian.namesBank = 0;
    }
}

void dispatch (CoreController& core, const juce::uint8* bytes, size_t size)
{
    if (size > 0)
        core.handleSysexMessage (juce::MidiMessage (bytes, (int) size));
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    static auto& world = *new World();
    if (size == 0)
        return 0;

    auto& core = *world.core;
    const auto setup = data[0];
    core.abandonAllDumpFileTasks();
    core.failedDumpFileNames.clear();
    if (! core.gotoDemoDeviceByName ((setup & 0x01) != 0 ? "Kem 27" : "QV-Lo 27"))
        return 0;
    armLibrarian (*core.librarianController, setup);

    const juce::String readName (readNames[setup >> 5]);
    const auto read = [&core, readName]
    {
        submit (core, "get", DumpFileMessages::paddedName (readName, readName.length() == 4 ? 4 : 16), {});
    };
    const auto write = [&core]
    {
        Bytes file;
        for (int i = 0; i < 300; ++i)
            file.add ((juce::uint8) (i & 0x7F));
        submit (core, "set", DumpFileMessages::paddedName ("Globals"), file);
    };
    if ((setup & 0x02) != 0)
    {
        write();
        read();
    }
    else
    {
        read();
        write();
    }

    std::vector<juce::uint8> piece;
    for (size_t i = 1; i < size; ++i)
    {
        piece.push_back (data[i]);
        if (data[i] != 0xF7 && i + 1 < size)
            continue;
        if (piece.front() == 0xF0)
        {
            dispatch (core, piece.data(), piece.size());
        }
        else
        {
            world.clock.advance (piece.front() * 16.0);
            piece.front() = 0xF0;
            dispatch (core, piece.data(), piece.size());
        }
        piece.clear();
    }

    world.clock.advance (10000.0);
    while (juce::dispatchNextMessageOnSystemQueue (true))
    {
    }
    return 0;
}
