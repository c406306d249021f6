#include <gtest/gtest.h>

#include "update/BootloaderProtocol.h"

namespace
{
using Bytes = BootloaderProtocol::Bytes;
using Next = BootloaderProtocol::Next;

SettingItem internalOnly (size_t bytes)
{
    SettingItem job;
    job.intImage.setSize (bytes, true);
    job.hasQspi = false;
    return job;
}

Next reply (BootloaderProtocol& exchange, const Bytes& bytes)
{
    return exchange.takeReply (bytes.data(), bytes.size());
}

const Bytes ack { 0x79 };
const Bytes nack { 0x1F };
const Bytes chipId { 0x79, 0x01, 0x04, 0x50, 0x79 };
} // namespace

TEST (BootloaderProtocol, FramesCarryBigEndianAddressesAndXorChecksums)
{
    EXPECT_EQ (BootloaderProtocol::addressFrame (0x24000000 + 0x80), (Bytes { 0x24, 0x00, 0x00, 0x80, 0xA4 }));
    const juce::uint8 data[] = { 0x01, 0x02, 0x03, 0x04 };
    const auto frames = BootloaderProtocol::writeMemoryFrames (0x90040000, data, sizeof (data));
    ASSERT_EQ (frames.size(), 3u);
    EXPECT_EQ (frames[0], (Bytes { 0x31, 0xCE }));
    EXPECT_EQ (frames[1], (Bytes { 0x90, 0x04, 0x00, 0x00, 0x94 }));
    EXPECT_EQ (frames[2], (Bytes { 0x03, 0x01, 0x02, 0x03, 0x04, 0x07 }));
}

TEST (BootloaderProtocol, TheExchangeGoesFromSyncToGoWithTheStartAddress)
{
    BootloaderProtocol exchange (internalOnly (200), 128);
    exchange.start();
    const std::vector<std::pair<Bytes, Bytes>> steps = {
        { { 0x7F }, ack },
        { { 0x02, 0xFD }, chipId },
        { { 0x44, 0xBB }, ack },
        { { 0xFF, 0xFF, 0x00 }, ack },
        { { 0x31, 0xCE }, ack },
        { { 0x24, 0x00, 0x00, 0x00, 0x24 }, ack },
    };
    for (auto& [frame, answer] : steps)
    {
        EXPECT_EQ (exchange.currentFrame(), frame);
        EXPECT_EQ (exchange.isErasing(), frame.size() == 3);
        EXPECT_EQ (reply (exchange, answer), Next::send);
    }
    EXPECT_EQ (exchange.currentFrame().size(), 130u);
    EXPECT_EQ (exchange.currentFrame()[0], 0x7F);
    EXPECT_EQ (exchange.chipId, 0x0450);

    EXPECT_EQ (reply (exchange, ack), Next::send); // the first block is in
    EXPECT_EQ (reply (exchange, ack), Next::send);
    EXPECT_EQ (exchange.currentFrame(), (Bytes { 0x24, 0x00, 0x00, 0x80, 0xA4 }));
    EXPECT_EQ (reply (exchange, ack), Next::send);
    EXPECT_EQ (exchange.currentFrame().size(), 72u + 2u);
    EXPECT_EQ (exchange.currentFrame()[0], 71);
    EXPECT_NEAR (exchange.progress(), 128.0 / 200.0, 1e-9);

    EXPECT_EQ (reply (exchange, ack), Next::send);
    EXPECT_EQ (exchange.currentFrame(), (Bytes { 0x21, 0xDE }));
    EXPECT_LT (exchange.progress(), 1.0); // written, not started yet
    EXPECT_EQ (reply (exchange, ack), Next::send);
    EXPECT_EQ (exchange.currentFrame(), (Bytes { 0x24, 0x00, 0x00, 0x00, 0x24 }));
    EXPECT_EQ (reply (exchange, ack), Next::finish);
    EXPECT_EQ (exchange.progress(), 1.0);
}

TEST (BootloaderProtocol, RefusalsAndSilenceStartTheCommandAgainSixTimesAtMost)
{
    struct Case
    {
        const char* name;
        Bytes getIdReply;
        Next outcome;
    };
    const Case cases[] = {
        { "an identifier of two bytes", chipId, Next::send },
        { "a refusal", nack, Next::send },
        { "a reply of another length", { 0x79, 0x02, 0x04, 0x50, 0x79 }, Next::send },
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        BootloaderProtocol exchange (internalOnly (8), 128);
        exchange.start();
        reply (exchange, nack); // a bootloader synchronised before refuses the sync byte: that is in step
        ASSERT_EQ (exchange.getStep(), BootloaderProtocol::gettingId);
        EXPECT_EQ (reply (exchange, c.getIdReply), c.outcome);
        EXPECT_EQ (exchange.getStep(), c.getIdReply == chipId ? BootloaderProtocol::erasing : BootloaderProtocol::gettingId);
    }

    BootloaderProtocol exchange (internalOnly (8), 128);
    exchange.start();
    for (auto& answer : { ack, chipId, ack, ack, ack, ack })
        reply (exchange, answer);
    ASSERT_EQ (exchange.currentFrame()[0], 0x07); // the data of the only block
    for (int attempt = 0; attempt < BootloaderProtocol::maxRetries; ++attempt)
    {
        EXPECT_EQ (attempt % 2 == 0 ? reply (exchange, nack) : exchange.takeTimeout(), Next::send);
        EXPECT_EQ (exchange.currentFrame(), (Bytes { 0x31, 0xCE })); // the block starts again from its command
        reply (exchange, ack);
        reply (exchange, ack);
    }
    EXPECT_EQ (exchange.takeTimeout(), Next::fail);
    EXPECT_EQ (exchange.getStep(), BootloaderProtocol::failed);
}

TEST (BootloaderProtocol, ProgressSplitsBetweenTheTwoImages)
{
    SettingItem job;
    job.qspiImage.setSize (256, true);
    job.intImage.setSize (128, true);
    BootloaderProtocol exchange (job, 128);
    exchange.start();
    for (auto& answer : { ack, chipId, ack, ack })
        reply (exchange, answer);
    std::vector<double> seen;
    while (exchange.getStep() != BootloaderProtocol::starting)
    {
        reply (exchange, ack);
        seen.push_back (exchange.progress());
    }
    EXPECT_EQ (seen, (std::vector<double> { 0.0, 0.0, 0.25, 0.25, 0.25, 0.5, 0.5, 0.5, 0.999 }));
}
