#pragma once

#include <juce_events/juce_events.h>

/** The client of the serial bootloader of one USB serial port. Its thread runs the port's I/O
    service until io_stop(). */
class SerialPortCommunicator : public juce::ChangeBroadcaster,
                               public juce::Thread
{
public:
    explicit SerialPortCommunicator (const juce::String& portPath);
    ~SerialPortCommunicator() override;

    /** Stops the I/O service so that run() returns; safe when nothing runs. */
    void io_stop();

    void run() override;

    /** Progress 0..1 of a transfer, on the message thread. */
    std::function<void (double)> onProgress;
    /** Opening or configuring the port failed; given the port's path. */
    std::function<void (const juce::String&)> onError;
    /** The bootloader exchange failed, on the message thread. */
    std::function<void()> onFailure;
    /** 32-byte data blocks instead of 128. */
    bool smallBlocks = false;
    bool evenParity = false;
    juce::String portPath;

private:
    struct IoService;
    std::unique_ptr<IoService> io;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SerialPortCommunicator)
};
