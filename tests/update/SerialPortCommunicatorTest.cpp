#include <gtest/gtest.h>

#include "support/SimulatedBootloader.h"
#include "support/SimulatedMidiRig.h"
#include "update/SerialPortCommunicator.h"

namespace
{
using Bootloader = SimulatedBootloader;
using Bytes = Bootloader::Bytes;

juce::MemoryBlock pattern (size_t size, int seed)
{
    juce::MemoryBlock bytes (size);
    for (size_t i = 0; i < size; ++i)
        bytes[i] = (char) ((i * 7 + (size_t) seed) & 0xFF);
    return bytes;
}

Bytes toBytes (const juce::MemoryBlock& block)
{
    const auto* data = static_cast<const juce::uint8*> (block.getData());
    return Bytes (data, data + block.getSize());
}

/** Runs the message thread until the condition holds; the I/O runs on real threads. */
bool runUntil (const std::function<bool()>& done, int limitMs = 20000)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) limitMs;
    while (! done() && juce::Time::getMillisecondCounter() < end)
    {
        SimulatedMidiRig::runPendingMessages();
        juce::Thread::sleep (1);
    }
    SimulatedMidiRig::runPendingMessages();
    return done();
}
} // namespace

/** The bootloader client on a pseudo-terminal, against the simulated STM32 bootloader. */
class SerialPortCommunicatorTest : public ::testing::Test
{
protected:
    void SetUp() override { makeClient(); }

    void makeClient()
    {
        bootloader = std::make_unique<Bootloader>();
        client = std::make_unique<SerialPortCommunicator> (juce::String (bootloader->getPortPath()));
        client->ackTimeoutMs = 100;
        client->eraseTimeoutMs = 5000;
        client->onProgress = [this] (double value)
        {
            reported.push_back (value);
            startedWhenComplete = value >= 1.0 ? bootloader->startedAt() : startedWhenComplete;
        };
        client->onFailure = [this] { ++failures; };
        client->onError = [this] (const juce::String& path) { errors.add (path); };
        reported.clear();
        failures = 0;
        errors.clear();
        startedWhenComplete = -1;
    }

    SettingItem job (size_t qspiBytes, size_t intBytes)
    {
        SettingItem item;
        item.qspiImage = pattern (qspiBytes, 1);
        item.intImage = pattern (intBytes, 2);
        item.hasQspi = qspiBytes > 0;
        return item;
    }

    bool transfer (const SettingItem& item)
    {
        client->setSettingItem (item);
        if (! client->openPort())
            return false;
        runUntil ([this] { return ! client->isTransferRunning(); });
        runUntil ([this] { return failures > 0 || (! reported.empty() && reported.back() >= 1.0); }, 2000);
        return ! reported.empty() && reported.back() >= 1.0;
    }

    std::vector<Bootloader::Command> writes() const
    {
        std::vector<Bootloader::Command> found;
        for (auto& c : bootloader->commands())
            if (c.opcode == 0x31)
                found.push_back (c);
        return found;
    }

    std::unique_ptr<Bootloader> bootloader;
    std::unique_ptr<SerialPortCommunicator> client;
    std::vector<double> reported;
    int failures = 0;
    juce::StringArray errors;
    std::int64_t startedWhenComplete = -1;
};

TEST_F (SerialPortCommunicatorTest, WritesTheQspiImageThenTheInternalOneAndStartsIt)
{
    ASSERT_TRUE (transfer (job (300, 300)));

    const auto commands = bootloader->commands();
    ASSERT_GE (commands.size(), 3u);
    EXPECT_EQ (commands[0].opcode, 0x02);
    EXPECT_EQ (commands[1].opcode, 0x44);
    EXPECT_EQ (commands[1].address, 0xFFFFu); // the global erase
    const std::vector<std::pair<std::uint32_t, int>> blocks = {
        { 0x90040000, 128 }, { 0x90040080, 128 }, { 0x90040100, 44 },
        { 0x24000000, 128 }, { 0x24000080, 128 }, { 0x24000100, 44 },
    };
    const auto written = writes();
    ASSERT_EQ (written.size(), blocks.size());
    for (size_t i = 0; i < blocks.size(); ++i)
    {
        EXPECT_EQ (written[i].address, blocks[i].first);
        EXPECT_EQ (written[i].length, blocks[i].second);
    }
    EXPECT_EQ (bootloader->writeFrames()[2][0], 0x2B);
    EXPECT_EQ (commands.back().opcode, 0x21);
    EXPECT_EQ (commands.back().address, 0x24000000u);
    EXPECT_EQ (bootloader->naksSent(), 0); // every checksum was right

    EXPECT_EQ (bootloader->read (0x90040000, 300), toBytes (pattern (300, 1)));
    EXPECT_EQ (bootloader->read (0x24000000, 300), toBytes (pattern (300, 2)));

    // Half way at the end of the QSPI image; 1 only once the start address was taken.
    EXPECT_TRUE (std::is_sorted (reported.begin(), reported.end()));
    EXPECT_TRUE (std::any_of (reported.begin(), reported.end(), [] (double v) { return std::abs (v - 0.5) < 1e-6; }));
    EXPECT_EQ (std::count (reported.begin(), reported.end(), 1.0), 1);
    EXPECT_EQ (startedWhenComplete, 0x24000000);
    EXPECT_EQ (failures, 0);
}

TEST_F (SerialPortCommunicatorTest, BlocksAreOfTheAskedSizeAndTheLastOneCarriesWhatIsLeftPadded)
{
    struct Case
    {
        bool smallBlocks;
        size_t bytes;
        std::vector<int> lengths;
    };
    // A short last block is filled up to a multiple of 4 bytes.
    const Case cases[] = { { false, 256, { 128, 128 } }, { true, 70, { 32, 32, 8 } }, { false, 1, { 4 } } };
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.bytes);
        makeClient();
        client->smallBlocks = c.smallBlocks;
        ASSERT_TRUE (transfer (job (0, c.bytes)));
        std::vector<int> lengths;
        for (auto& w : writes())
            lengths.push_back (w.length);
        EXPECT_EQ (lengths, c.lengths);
        EXPECT_EQ (bootloader->read (0x24000000, c.bytes), toBytes (pattern (c.bytes, 2)));
        EXPECT_EQ (bootloader->writeFrames().front()[0], c.lengths.front() - 1);
    }
}

TEST_F (SerialPortCommunicatorTest, RefusalsAndLostRepliesStartTheCommandAgain)
{
    using Stage = Bootloader::Stage;
    using Fault = Bootloader::Fault;
    struct Case
    {
        const char* name;
        Bootloader::FaultPlan fault;
        bool succeeds;
        int extraCommandFrames; // command codes sent besides one per command
    };
    const Case cases[] = {
        { "a refused block", { Stage::data, Fault::nak, 1, 1 }, true, 1 },
        { "a refused address", { Stage::address, Fault::nak, 1, 1 }, true, 1 },
        { "five refusals of one block", { Stage::data, Fault::nak, 5 }, true, 5 },
        { "a sixth refusal", { Stage::data, Fault::nak, 6 }, false, 5 },
        { "a lost acknowledgement", { Stage::data, Fault::silence, 1, 2 }, true, 1 },
        { "six lost acknowledgements", { Stage::data, Fault::silence, 6 }, false, 5 },
        { "a refused erase", { Stage::eraseList, Fault::nak }, true, 1 },
        { "a refused start address", { Stage::address, Fault::nak, 1, 0, 0x21 }, true, 1 },
        { "a refused identifier request", { Stage::command, Fault::nak, 1, 0, 0x02 }, true, 1 },
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        makeClient();
        bootloader->inject (c.fault);
        const bool succeeded = transfer (job (0, 300));
        EXPECT_EQ (succeeded, c.succeeds);
        EXPECT_EQ (failures, c.succeeds ? 0 : 1);
        EXPECT_EQ (bootloader->startedAt() >= 0, c.succeeds);
        if (c.succeeds)
        {
            EXPECT_EQ (bootloader->read (0x24000000, 300), toBytes (pattern (300, 2)));
            // Get ID, erase, three blocks and Go: six commands, and the retries.
            EXPECT_EQ (bootloader->framesReceived (Stage::command), 6 + c.extraCommandFrames);
        }
    }
}

TEST_F (SerialPortCommunicatorTest, OnlyTheGlobalEraseIsGivenItsLongTimeOut)
{
    bootloader->eraseMs = 600;
    client->ackTimeoutMs = 200;
    ASSERT_TRUE (transfer (job (0, 64)));
    EXPECT_EQ (bootloader->framesReceived (Bootloader::Stage::eraseList), 1);
}

TEST_F (SerialPortCommunicatorTest, APortThatVanishesFailsTheTransferWithoutWaiting)
{
    client->ackTimeoutMs = 60000; // a failure within the run below cannot come from a time-out
    bootloader->inject ({ Bootloader::Stage::data, Bootloader::Fault::vanish, 1, 3 });
    EXPECT_FALSE (transfer (job (0, 1024)));
    EXPECT_EQ (failures, 1);
    EXPECT_EQ (writes().size(), 3u);
    EXPECT_FALSE (client->isTransferRunning());
}

TEST_F (SerialPortCommunicatorTest, APortThatCannotBeOpenedIsReportedWithItsPath)
{
    client->portPath = "/nonexistent/ttyACM9";
    client->setSettingItem (job (0, 16));
    EXPECT_FALSE (client->openPort());
    EXPECT_EQ (errors, juce::StringArray ("/nonexistent/ttyACM9"));
    EXPECT_FALSE (client->isTransferRunning());
    EXPECT_FALSE (client->isThreadRunning());
}

TEST_F (SerialPortCommunicatorTest, ASecondTransferStartsOverFromTheSyncByte)
{
    ASSERT_TRUE (transfer (job (0, 40)));
    // The bootloader started the image and hears nothing more: a new one takes the port.
    bootloader = std::make_unique<Bootloader>();
    client->portPath = bootloader->getPortPath();
    reported.clear();
    ASSERT_TRUE (transfer (job (0, 40)));
    EXPECT_EQ (bootloader->framesReceived (Bootloader::Stage::sync), 1);
    EXPECT_EQ (bootloader->read (0x24000000, 40), toBytes (pattern (40, 2)));
}
