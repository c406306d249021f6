#pragma once

#include <vector>

#include "update/SettingItem.h"

/** The exchange with an STM32 system bootloader over its USART protocol, without the port.

    The job goes out as a sequence of commands: sync (7F), Get ID (02 FD), a global Extended Erase
    (44 BB, FF FF 00), one Write Memory per block (31 CE, address, data) for the QSPI image and
    then the internal image, a short last block filled up with FF to a multiple of 4 bytes, and
    Go (21 DE) with the internal image's start address. Each frame waits for its reply. A
    refusal or a missing reply starts the command again from its command code, since a NACK
    ends the command on the device; the sixth failure in a row of one command fails the transfer.

        BootloaderProtocol exchange (job, 128);
        port.write (exchange.currentFrame());
        ... for each complete reply: act on exchange.takeReply (reply) ...
*/
class BootloaderProtocol
{
public:
    using Bytes = std::vector<juce::uint8>;

    static constexpr juce::uint8 ack = 0x79;
    static constexpr juce::uint8 nack = 0x1F;
    /** Failures in a row of one command that are answered by starting it again. */
    static constexpr int maxRetries = 5;

    /** Protocol steps, numbered as the owner reports them. */
    enum Step
    {
        idle = 0, syncing = 1, gettingId = 2, erasing = 3, writingQspi = 4, writingInternal = 5,
        starting = 6, failed = 7, finished = 8
    };

    /** What the owner does next. */
    enum class Next
    {
        send,   ///< write currentFrame() and wait for its reply
        finish, ///< the image is written and started
        fail    ///< the transfer is given up
    };

    BootloaderProtocol (const SettingItem& job, int blockSize);

    /** Begins with the sync byte; send currentFrame(). */
    void start();
    const Bytes& currentFrame() const noexcept { return frames[frameIndex]; }
    /** The reply is awaited for long: the global erase has just been asked for. */
    bool isErasing() const noexcept { return step == erasing && frameIndex == 1; }
    /** Bytes of a complete reply to the current frame; a first byte other than 79 ends it early. */
    size_t replySize() const noexcept { return step == gettingId ? 5 : 1; }

    /** Takes one complete reply (replySize() bytes, or fewer when the first one is not 79). */
    Next takeReply (const juce::uint8* reply, size_t size);
    /** No reply came in time. */
    Next takeTimeout();

    Step getStep() const noexcept { return step; }
    /** 0..1: the bytes acknowledged, QSPI over the first half when the job has a QSPI image.
        1 only once the image has been started. */
    double progress() const;
    /** The product identifier the bootloader reported; -1 before. */
    int chipId = -1;
    /** Failures in a row of the current command. */
    int retryCount = 0;

    /** The frames of Write Memory at this address: 31 CE, the address, N-1 with the data. */
    static std::vector<Bytes> writeMemoryFrames (juce::uint32 address, const juce::uint8* data, size_t length);
    static Bytes addressFrame (juce::uint32 address);

private:
    void begin (Step next);
    void beginBlockOrNextImage();
    Next completeCommand();
    Next refuse();
    const juce::MemoryBlock& image() const;
    juce::uint64 imageBase() const;
    bool takeChipId (const juce::uint8* reply, size_t size);

    SettingItem job;
    size_t blockSize;
    Step step = idle;
    std::vector<Bytes> frames { Bytes() };
    size_t frameIndex = 0;
    /** Bytes of the current image acknowledged, and the length of the block in flight. */
    size_t writeOffset = 0, blockLength = 0;
};
