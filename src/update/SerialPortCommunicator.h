#pragma once

#include <juce_events/juce_events.h>

#include "update/BootloaderProtocol.h"
#include "update/SettingItem.h"

/** The client of an STM32 system bootloader on one USB serial port.

    openPort() opens and configures the port and starts the transfer of the job on the thread
    "Serial Port", which runs the port's I/O service and every step of the exchange
    (BootloaderProtocol). Progress and failure reach the owner on the message thread. A read or
    write error (the port vanished) fails the transfer at once.
*/
class SerialPortCommunicator : public juce::ChangeBroadcaster,
                               public juce::Thread
{
public:
    explicit SerialPortCommunicator (const juce::String& portPath);
    ~SerialPortCommunicator() override;

    /** Takes the job for the next openPort(). */
    void setSettingItem (const SettingItem& item);
    /** Opens and configures the port, then starts the transfer from the sync byte; false (after
        onError) when the port cannot be opened or configured. Message thread. */
    bool openPort();
    /** A transfer has started and the owner has not been told its end yet. */
    bool isTransferRunning() const noexcept { return transferRunning; }

    /** Stops the I/O service so that run() returns; safe when nothing runs. */
    void io_stop();
    /** Ends the I/O thread (waiting up to 2 s) and runs what is left of its handlers here. */
    void stopIoThread();

    void run() override;

    /** Progress 0..1 of a transfer, on the message thread; 1 once the image is written and started. */
    std::function<void (double)> onProgress;
    /** Opening or configuring the port failed; given the port's path. */
    std::function<void (const juce::String&)> onError;
    /** The bootloader exchange failed, on the message thread. */
    std::function<void()> onFailure;
    /** 32-byte data blocks instead of 128. */
    bool smallBlocks = false;
    bool evenParity = false;
    juce::String portPath;
    /** The reply time-out, and the one after the global erase. */
    int ackTimeoutMs = 1000;
    int eraseTimeoutMs = 60000;

    static constexpr unsigned int baudRate = 115200;
    static constexpr int blockBytes = 128;
    static constexpr int smallBlockBytes = 32;

private:
    struct IoService;

    void writeData (const BootloaderProtocol::Bytes& bytes);
    void asyncReadData();
    void read_handler (bool failedRead, size_t bytes);
    void step_handler (BootloaderProtocol::Next next);
    void armAckTimer();
    void handleAckTimeout();
    void endTransfer (bool succeeded);
    /** On the message thread: the progress value of the transfer of this generation. */
    void setProcess (double value, juce::uint32 generation);
    void failUpdate (juce::uint32 generation);
    /** The transfer of this generation has reached its end on the message thread. */
    bool takeEnd (juce::uint32 generation);
    void post (std::function<void (SerialPortCommunicator&)> job);

    std::unique_ptr<IoService> io;
    SettingItem job;
    // Below: touched by the I/O thread only while a transfer runs.
    std::unique_ptr<BootloaderProtocol> protocol;
    bool exchangeOpen = false;
    bool awaitingAck = false;
    BootloaderProtocol::Bytes rxBuffer;
    juce::uint32 writeSequence = 0;
    int lastReportedPermille = -1;

    std::atomic<bool> transferRunning { false };
    std::atomic<juce::uint32> transferGeneration { 0 };
    /** Posted calls hold a weak pointer to this; it expires with the communicator. */
    std::shared_ptr<SerialPortCommunicator*> self = std::make_shared<SerialPortCommunicator*> (this);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SerialPortCommunicator)
};
