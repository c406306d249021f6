#include <gtest/gtest.h>

#include <juce_core/juce_core.h>

#include "support/SimulatedBootloader.h"
#include "support/TempFolder.h"

namespace
{
/** The independent client of the STM32 bootloader protocol from the Debian package stm32flash. */
const juce::File peerClient ("/usr/bin/stm32flash");

struct Run
{
    int exitCode = -1;
    juce::String output;
};

/** Runs the peer client against the bootloader at 115200 baud, 8N1 (a pty cannot carry even parity). */
Run runPeerClient (const SimulatedBootloader& bootloader, const juce::StringArray& options)
{
    juce::StringArray arguments { peerClient.getFullPathName(), "-b", "115200", "-m", "8n1" };
    arguments.addArray (options);
    arguments.add (bootloader.getPortPath());
    juce::ChildProcess process;
    Run run;
    if (! process.start (arguments))
        return run;
    run.output = process.readAllProcessOutput();
    process.waitForProcessToFinish (60000);
    run.exitCode = (int) process.getExitCode();
    return run;
}
} // namespace

class SimulatedBootloaderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (! peerClient.existsAsFile())
            GTEST_SKIP() << "stm32flash is not installed (scripts/setup.sh installs it)";
    }

    SimulatedBootloader bootloader;
    TempFolder temp;
};

TEST_F (SimulatedBootloaderTest, ThePeerClientReadsItsIdentity)
{
    bootloader.productId = 0x0450;
    const auto run = runPeerClient (bootloader, {});
    EXPECT_EQ (run.exitCode, 0) << run.output;
    EXPECT_TRUE (run.output.contains ("Device ID    : 0x0450")) << run.output;
    EXPECT_TRUE (run.output.contains ("Version      : 0x31")) << run.output;
}

TEST_F (SimulatedBootloaderTest, ThePeerClientWritesAndVerifiesAnImage)
{
    juce::MemoryBlock image (6000);
    juce::Random random (16);
    random.fillBitsRandomly (image.getData(), image.getSize());
    const auto file = temp.write ("image.bin", image);

    const auto run = runPeerClient (bootloader, { "-w", file.getFullPathName(), "-v" });
    ASSERT_EQ (run.exitCode, 0) << run.output;
    const auto* bytes = static_cast<const std::uint8_t*> (image.getData());
    EXPECT_EQ (bootloader.read (0x08000000, image.getSize()), SimulatedBootloader::Bytes (bytes, bytes + image.getSize()));
    EXPECT_EQ (bootloader.naksSent(), 0);

    // It erased the sectors it needed, wrote, and read everything back.
    bool erased = false, readBack = false;
    for (auto& command : bootloader.commands())
    {
        erased = erased || command.opcode == 0x44;
        readBack = readBack || command.opcode == 0x11;
    }
    EXPECT_TRUE (erased);
    EXPECT_TRUE (readBack);
}

TEST_F (SimulatedBootloaderTest, ThePeerClientTakesARefusedBlockAsAFailedWrite)
{
    bootloader.inject ({ SimulatedBootloader::Stage::data, SimulatedBootloader::Fault::nak, 1, 2 });
    const auto file = temp.write ("zeros.bin", juce::MemoryBlock (2048, true));

    const auto run = runPeerClient (bootloader, { "-w", file.getFullPathName() });
    EXPECT_NE (run.exitCode, 0) << run.output;
    EXPECT_TRUE (run.output.contains ("Failed to write memory at address 0x08000200")) << run.output;
    EXPECT_EQ (bootloader.naksSent(), 1);
}
