#include <benchmark/benchmark.h>

#include <csignal>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <juce_events/juce_events.h>

#include "support/SimulatedBootloader.h"
#include "update/SerialPortCommunicator.h"

namespace juce
{
// The framework's own step of its message loop (Linux and Windows); true when it ran something.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

namespace
{
constexpr int wireBaud = 115200;
constexpr size_t imageBytes = 256 * 1024;

juce::MemoryBlock testImage()
{
    juce::MemoryBlock image (imageBytes);
    juce::Random (256).fillBitsRandomly (image.getData(), image.getSize());
    return image;
}

/** The simulated bootloader in a process of its own, as the instrument is. A client that shares
    the simulator's process is woken about twice as slowly on every reply, which would count
    against the client; run apart, both clients below meet the same link. */
class BootloaderProcess
{
public:
    struct Result
    {
        SimulatedBootloader::WireStats wire;
        bool imageIntact = false;
    };

    BootloaderProcess()
    {
        if (pipe (toChild) != 0 || pipe (toParent) != 0)
            return;
        child = fork();
        if (child == 0)
            serve();
        char path[128] = {};
        if (child > 0 && read (toParent[0], path, sizeof (path)) == (ssize_t) sizeof (path))
            portPath = path;
    }

    ~BootloaderProcess()
    {
        if (child > 0)
        {
            kill (child, SIGKILL);
            waitpid (child, nullptr, 0);
        }
        for (int fd : { toChild[0], toChild[1], toParent[0], toParent[1] })
            if (fd >= 0)
                close (fd);
    }

    const juce::String& getPortPath() const noexcept { return portPath; }

    /** Ends the run: what crossed the link, and whether the memory at the address holds the image. */
    Result finish (std::uint32_t address)
    {
        Result result;
        if (write (toChild[1], &address, sizeof (address)) != (ssize_t) sizeof (address)
            || read (toParent[0], &result, sizeof (result)) != (ssize_t) sizeof (result))
            return {};
        return result;
    }

private:
    [[noreturn]] void serve()
    {
        prctl (PR_SET_PDEATHSIG, SIGKILL);
        SimulatedBootloader bootloader (wireBaud);
        char path[128] = {};
        bootloader.getPortPath().copy (path, sizeof (path) - 1);
        std::uint32_t address = 0;
        if (write (toParent[1], path, sizeof (path)) == (ssize_t) sizeof (path)
            && read (toChild[0], &address, sizeof (address)) == (ssize_t) sizeof (address))
        {
            const auto image = testImage();
            const auto* bytes = static_cast<const std::uint8_t*> (image.getData());
            Result result { bootloader.wireStats(),
                            bootloader.read (address, imageBytes) == SimulatedBootloader::Bytes (bytes, bytes + imageBytes) };
            if (write (toParent[1], &result, sizeof (result)) != (ssize_t) sizeof (result))
                _exit (1);
        }
        _exit (0);
    }

    int toChild[2] { -1, -1 }, toParent[2] { -1, -1 };
    pid_t child = -1;
    juce::String portPath;
};

void report (benchmark::State& state, const BootloaderProcess::Result& result)
{
    const auto& wire = result.wire;
    state.SetIterationTime ((wire.lastMs - wire.firstMs) / 1000.0);
    state.counters["wire_limit_s"] = wire.wireLimitMs() / 1000.0;
    state.counters["of_wire_limit"] = wire.efficiency();
    state.counters["bytes_on_wire"] = (double) (wire.bytesIn + wire.bytesOut);
    if (! result.imageIntact)
        state.SkipWithError ("the image did not arrive whole");
}

/** Our client writes a 256 KiB internal-flash image through a link paced at 115200 baud, 8N1.
    of_wire_limit: the time the bytes of both directions need on that wire over the time the
    transfer took, from the first byte in to the last reply out. */
void BM_SerialFlash256KiB (benchmark::State& state)
{
    for (auto _ : state)
    {
        BootloaderProcess bootloader;
        SerialPortCommunicator client { bootloader.getPortPath() };
        SettingItem job;
        job.hasQspi = false;
        job.intImage = testImage();
        bool done = false;
        client.onProgress = [&] (double value) { done = value >= 1.0; };
        client.onFailure = [&] { done = true; };
        client.setSettingItem (job);
        if (client.openPort())
            while (! done)
                if (! juce::dispatchNextMessageOnSystemQueue (true))
                    juce::Thread::sleep (1);
        report (state, bootloader.finish ((std::uint32_t) job.intBase));
    }
}

/** The peer client from Debian's stm32flash writing the same image to the same simulator, for
    comparison; skipped when the tool is not installed. */
void BM_Stm32flashWrite256KiB (benchmark::State& state)
{
    const juce::File tool ("/usr/bin/stm32flash");
    if (! tool.existsAsFile())
    {
        state.SkipWithError ("stm32flash is not installed");
        return;
    }
    const juce::TemporaryFile file (".bin");
    file.getFile().replaceWithData (testImage().getData(), imageBytes);
    for (auto _ : state)
    {
        BootloaderProcess bootloader;
        juce::ChildProcess process;
        if (process.start ({ tool.getFullPathName(), "-b", "115200", "-m", "8n1", "-w", file.getFile().getFullPathName(),
                             bootloader.getPortPath() },
                           0))
            process.waitForProcessToFinish (600000);
        report (state, bootloader.finish (0x08000000));
    }
}
} // namespace

BENCHMARK (BM_SerialFlash256KiB)->Iterations (1)->UseManualTime()->Unit (benchmark::kSecond);
BENCHMARK (BM_Stm32flashWrite256KiB)->Iterations (1)->UseManualTime()->Unit (benchmark::kSecond);
