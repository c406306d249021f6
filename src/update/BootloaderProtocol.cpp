#include "update/BootloaderProtocol.h"

namespace
{
using Bytes = BootloaderProtocol::Bytes;

juce::uint8 xorOf (const juce::uint8* bytes, size_t count)
{
    juce::uint8 sum = 0;
    for (size_t i = 0; i < count; ++i)
        sum ^= bytes[i];
    return sum;
}

const Bytes syncFrame { 0x7F };
const Bytes getIdFrame { 0x02, 0xFD };
const Bytes eraseFrame { 0x44, 0xBB };
const Bytes globalEraseFrame { 0xFF, 0xFF, 0x00 };
const Bytes writeMemoryFrame { 0x31, 0xCE };
const Bytes goFrame { 0x21, 0xDE };
} // namespace

BootloaderProtocol::BootloaderProtocol (const SettingItem& item, int blockBytes)
    : job (item), blockSize ((size_t) juce::jlimit (1, 256, blockBytes))
{
    if (! job.hasQspi)
        job.qspiImage.reset();
}

Bytes BootloaderProtocol::addressFrame (juce::uint32 address)
{
    Bytes frame { (juce::uint8) (address >> 24), (juce::uint8) (address >> 16), (juce::uint8) (address >> 8),
                  (juce::uint8) address };
    frame.push_back (xorOf (frame.data(), frame.size()));
    return frame;
}

std::vector<Bytes> BootloaderProtocol::writeMemoryFrames (juce::uint32 address, const juce::uint8* data, size_t length)
{
    Bytes dataFrame { (juce::uint8) (length - 1) };
    dataFrame.insert (dataFrame.end(), data, data + length);
    dataFrame.push_back (xorOf (dataFrame.data(), dataFrame.size()));
    return { writeMemoryFrame, addressFrame (address), dataFrame };
}

void BootloaderProtocol::start()
{
    retryCount = 0;
    chipId = -1;
    begin (syncing);
}

const juce::MemoryBlock& BootloaderProtocol::image() const
{
    return step == writingQspi ? job.qspiImage : job.intImage;
}

juce::uint64 BootloaderProtocol::imageBase() const
{
    return step == writingQspi ? job.qspiBase : job.intBase;
}

void BootloaderProtocol::begin (Step next)
{
    step = next;
    frameIndex = 0;
    writeOffset = 0;
    switch (next)
    {
        case syncing:         frames = { syncFrame }; break;
        case gettingId:       frames = { getIdFrame }; break;
        case erasing:         frames = { eraseFrame, globalEraseFrame }; break;
        case writingQspi:
        case writingInternal: beginBlockOrNextImage(); break;
        // Go takes the start address and acknowledges it; without it the device stays in its bootloader.
        case starting:        frames = { goFrame, addressFrame ((juce::uint32) job.intBase) }; break;
        case idle:
        case failed:
        case finished:        frames = { Bytes() }; break;
    }
}

void BootloaderProtocol::beginBlockOrNextImage()
{
    const auto& bytes = image();
    if (writeOffset >= bytes.getSize())
    {
        begin (step == writingQspi ? writingInternal : starting);
        return;
    }
    frameIndex = 0;
    blockLength = juce::jmin (blockSize, bytes.getSize() - writeOffset);
    const auto address = (juce::uint32) ((imageBase() + writeOffset) & 0xFFFFFFFFu);
    const auto* data = static_cast<const juce::uint8*> (bytes.getData()) + writeOffset;
    // Write Memory takes a multiple of 4 bytes: a short last block is filled up with erased bytes.
    Bytes block (data, data + blockLength);
    block.resize ((blockLength + 3) & ~(size_t) 3, 0xFF);
    frames = writeMemoryFrames (address, block.data(), block.size());
}

bool BootloaderProtocol::takeChipId (const juce::uint8* reply, size_t size)
{
    // A bootloader answers Get ID with one length byte (01) and a two-byte product identifier.
    if (size != 5 || reply[1] != 0x01 || reply[4] != ack)
        return false;
    chipId = reply[2] << 8 | reply[3];
    return true;
}

BootloaderProtocol::Next BootloaderProtocol::takeReply (const juce::uint8* reply, size_t size)
{
    if (step == idle || step == failed || step == finished || size == 0)
        return Next::fail;

    // A bootloader that is synchronised already refuses a second sync byte.
    const bool synchronised = reply[0] == ack || (step == syncing && reply[0] == nack);
    if (! synchronised || (step == gettingId && ! takeChipId (reply, size)))
        return refuse();

    if (++frameIndex < frames.size())
        return Next::send;
    return completeCommand();
}

BootloaderProtocol::Next BootloaderProtocol::takeTimeout()
{
    return refuse();
}

BootloaderProtocol::Next BootloaderProtocol::refuse()
{
    if (++retryCount > maxRetries)
    {
        step = failed;
        frames = { Bytes() };
        frameIndex = 0;
        return Next::fail;
    }
    frameIndex = 0;
    return Next::send;
}

BootloaderProtocol::Next BootloaderProtocol::completeCommand()
{
    retryCount = 0;
    switch (step)
    {
        case syncing:   begin (gettingId); break;
        case gettingId: begin (erasing); break;
        case erasing:   begin (writingQspi); break;
        case writingQspi:
        case writingInternal:
            writeOffset += blockLength;
            beginBlockOrNextImage();
            break;
        case starting:
            step = finished;
            return Next::finish;
        case idle:
        case failed:
        case finished:
            return Next::fail;
    }
    return Next::send;
}

double BootloaderProtocol::progress() const
{
    if (step == finished)
        return 1.0;
    const double qspiShare = job.qspiImage.getSize() > 0 ? 0.5 : 0.0;
    auto fraction = [this] { return image().getSize() > 0 ? (double) writeOffset / (double) image().getSize() : 1.0; };
    double value = 0.0;
    if (step == writingQspi)
        value = qspiShare * fraction();
    else if (step == writingInternal)
        value = qspiShare + (1.0 - qspiShare) * fraction();
    else if (step == starting)
        value = 1.0;
    // 1 means success to the owner: it waits for the start command's acknowledgement.
    return juce::jmin (value, 0.999);
}
