/*
 * Runs one bootloader transfer at a time over a serial port with Boost.Asio. openPort() prepares
 * the exchange on the message thread; from then on the I/O thread writes a frame, arms the reply
 * timer when the write completes, gives the reply or time-out to BootloaderProtocol and lets
 * step_handler() act on the answer. awaitingAck marks the time in which a reply counts, and
 * writeSequence exposes timers of older frames. endTransfer() closes the exchange, and its result
 * goes back through post() with the generation of its transfer, so late reports can be recognised.
 */
#include "update/SerialPortCommunicator.h"

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/serial_port.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/write.hpp>

namespace
{
using Bytes = BootloaderProtocol::Bytes;
using ErrorCode = boost::system::error_code;

// Asio completes an operation with this code when it was cancelled or its port closed, which is
// not a failure of the transfer.
bool wasCancelled (const ErrorCode& error)
{
    return error == boost::asio::error::operation_aborted;
}
} // namespace

// The context is declared first and so destroyed last, after the port and the timer that are
// registered with it.
struct SerialPortCommunicator::IoService
{
    boost::asio::io_context context;
    // Keeps run() blocking until the service is stopped.
    boost::asio::executor_work_guard<boost::asio::io_context::executor_type> work { context.get_executor() };
    std::unique_ptr<boost::asio::serial_port> port;
    boost::asio::steady_timer ackTimer { context };
    std::array<juce::uint8, 64> readBuffer {};

    bool isOpen() const { return port != nullptr && port->is_open(); }

    /** 115200 baud, 8 data bits, 1 stop bit, the parity asked for, no flow control. */
    void configure (bool withEvenParity, ErrorCode& error)
    {
        using Option = boost::asio::serial_port_base;
        // Each option is tried only while there is no error, as a later success would overwrite an
        // earlier failure.
        port->set_option (Option::baud_rate (SerialPortCommunicator::baudRate), error);
        if (! error)
            port->set_option (Option::character_size (8), error);
        if (! error)
            port->set_option (Option::stop_bits (Option::stop_bits::one), error);
        if (! error)
            port->set_option (Option::parity (withEvenParity ? Option::parity::even : Option::parity::none), error);
        if (! error)
            port->set_option (Option::flow_control (Option::flow_control::none), error);
    }
};

SerialPortCommunicator::SerialPortCommunicator (const juce::String& path)
    : juce::Thread ("Serial Port"), portPath (path), io (std::make_unique<IoService>())
{
}

SerialPortCommunicator::~SerialPortCommunicator()
{
    // The I/O handlers capture this, so the thread has to end, and the ready handlers have to run,
    // while the members still exist.
    stopIoThread();
    self.reset(); // nothing posted reaches a communicator being destroyed
    io->port.reset();
}

void SerialPortCommunicator::setSettingItem (const SettingItem& item)
{
    job = SettingItem (item); // moved in: copy-assigning an empty image reads through a null pointer
    if (! job.hasQspi)
        job.qspiImage.reset();
}

bool SerialPortCommunicator::openPort()
{
    JUCE_ASSERT_MESSAGE_THREAD
    stopIoThread();

    ErrorCode error;
    io->port = std::make_unique<boost::asio::serial_port> (io->context);
    io->port->open (portPath.toStdString(), error);
    if (! error && ! io->port->is_open())
        error = boost::asio::error::not_connected;
    if (! error)
        io->configure (evenParity, error);
    if (error)
    {
        ErrorCode ignored;
        io->port->close (ignored);
        if (onError)
            onError (portPath);
        return false;
    }

    // All exchange state is set before startThread(), since the I/O thread uses it without a lock.
    protocol = std::make_unique<BootloaderProtocol> (job, smallBlocks ? smallBlockBytes : blockBytes);
    exchangeOpen = true;
    rxBuffer.clear();
    lastReportedPermille = -1;
    // Reports still queued from an earlier transfer carry the older number and are dropped from
    // here on.
    ++transferGeneration;
    transferRunning = true;
    // Only queued here; the first frame goes out once the new thread runs the context.
    boost::asio::post (io->context, [this]
    {
        protocol->start();
        // Set before the write, because the reply can be handled before the write's own
        // completion.
        awaitingAck = true;
        writeData (protocol->currentFrame());
        asyncReadData();
    });
    startThread();
    return true;
}

void SerialPortCommunicator::io_stop()
{
    io->context.stop();
}

void SerialPortCommunicator::stopIoThread()
{
    if (isThreadRunning())
    {
        signalThreadShouldExit();
        io->context.stop();
        waitForThreadToExit (2000);
    }
    // A stopped context runs nothing until it is restarted. poll() then runs the handlers that are
    // ready, such as those cancelled when run() closed the port, without blocking.
    io->context.restart();
    io->context.poll();
}

void SerialPortCommunicator::run()
{
    // An exception from a handler leaves context.run(); the loop enters it again, so the remaining
    // handlers still run unless the thread was told to stop.
    for (;;)
    {
        try
        {
            io->context.run();
            break;
        }
        catch (...)
        {
            if (threadShouldExit())
                break;
        }
    }
    endTransfer (false); // stopped half way
    if (io->port != nullptr)
    {
        ErrorCode ignored;
        io->port->close (ignored);
    }
}

//==============================================================================
void SerialPortCommunicator::writeData (const Bytes& bytes)
{
    if (! io->isOpen())
        return;
    // Asio does not copy the buffer, so the handler shares ownership of the bytes until the write
    // is complete.
    auto frame = std::make_shared<Bytes> (bytes);
    const auto sequence = ++writeSequence;
    boost::asio::async_write (*io->port, boost::asio::buffer (*frame), [this, frame, sequence] (const ErrorCode& error, size_t)
    {
        if (wasCancelled (error))
            return;
        if (error)
            endTransfer (false); // the port is gone: no reply can come
        else if (sequence == writeSequence && awaitingAck)
            armAckTimer();
    });
}

void SerialPortCommunicator::armAckTimer()
{
    // The wait starts after the write has completed, so sending time does not count: by default 1
    // s for a reply, and 60 s while the flash is erased.
    const int timeout = protocol->isErasing() ? eraseTimeoutMs : ackTimeoutMs;
    io->ackTimer.expires_after (std::chrono::milliseconds (timeout));
    io->ackTimer.async_wait ([this, sequence = writeSequence] (const ErrorCode& error)
    {
        // An expiry that was already queued when the timer was cancelled arrives without an error;
        // the sequence shows that a newer frame has gone out since.
        if (! error && sequence == writeSequence)
            handleAckTimeout();
    });
}

void SerialPortCommunicator::asyncReadData()
{
    if (! io->isOpen())
        return;
    // Just one read is outstanding at a time, as read_handler() asks for the next after using the
    // shared buffer.
    io->port->async_read_some (boost::asio::buffer (io->readBuffer), [this] (const ErrorCode& error, size_t bytes)
    {
        if (! wasCancelled (error))
            read_handler (error.failed(), bytes);
    });
}

void SerialPortCommunicator::read_handler (bool failedRead, size_t bytes)
{
    if (failedRead || bytes == 0)
    {
        endTransfer (false); // the port vanished
        return;
    }

    // Bytes that arrive while no reply is expected are dropped.
    if (awaitingAck)
        rxBuffer.insert (rxBuffer.end(), io->readBuffer.begin(), io->readBuffer.begin() + (std::ptrdiff_t) bytes);

    while (awaitingAck && ! rxBuffer.empty())
    {
        // An acknowledgement can bring more bytes with it, while any other first byte is a whole
        // reply. With a reply size of 3 and two bytes received, the loop stops and the next read
        // completes the reply.
        const size_t size = rxBuffer[0] == BootloaderProtocol::ack ? protocol->replySize() : 1;
        if (rxBuffer.size() < size)
            break;
        const Bytes reply (rxBuffer.begin(), rxBuffer.begin() + (std::ptrdiff_t) size);
        rxBuffer.erase (rxBuffer.begin(), rxBuffer.begin() + (std::ptrdiff_t) size);
        io->ackTimer.cancel();
        // Cleared before the step, because a step that sends a frame sets it again and the loop
        // may go on with the bytes left over.
        awaitingAck = false;
        step_handler (protocol->takeReply (reply.data(), reply.size()));
    }
    asyncReadData();
}

void SerialPortCommunicator::handleAckTimeout()
{
    if (! awaitingAck)
        return;
    // Part of a late reply must not be joined to the answer to the next frame.
    rxBuffer.clear();
    awaitingAck = false;
    step_handler (protocol->takeTimeout());
}

void SerialPortCommunicator::step_handler (BootloaderProtocol::Next next)
{
    switch (next)
    {
        case BootloaderProtocol::Next::send:
        {
            awaitingAck = true;
            writeData (protocol->currentFrame());
            const int permille = (int) (protocol->progress() * 1000.0);
            // Posts only when the whole permille changes: 0.1234 and 0.1239 both give 123, so the
            // second adds no message.
            if (permille != lastReportedPermille)
            {
                lastReportedPermille = permille;
                post ([value = protocol->progress(), generation = transferGeneration.load()] (SerialPortCommunicator& c)
                      { c.setProcess (value, generation); });
            }
            break;
        }
        case BootloaderProtocol::Next::finish: endTransfer (true); break;
        case BootloaderProtocol::Next::fail:   endTransfer (false); break;
    }
}

void SerialPortCommunicator::endTransfer (bool succeeded)
{
    // The first end counts: when run() returns after a finished transfer, its own failure report
    // stops here.
    if (! exchangeOpen)
        return;
    exchangeOpen = false;
    awaitingAck = false;
    io->ackTimer.cancel();
    const auto generation = transferGeneration.load();
    if (succeeded)
        post ([generation] (SerialPortCommunicator& c) { c.setProcess (1.0, generation); });
    else
        post ([generation] (SerialPortCommunicator& c) { c.failUpdate (generation); });
}

//==============================================================================
void SerialPortCommunicator::post (std::function<void (SerialPortCommunicator&)> call)
{
    // The destructor resets self, so lock() fails for calls that are still queued and they do
    // nothing.
    juce::MessageManager::callAsync ([target = std::weak_ptr<SerialPortCommunicator*> (self), call = std::move (call)]
    {
        if (auto alive = target.lock())
            call (**alive);
    });
}

bool SerialPortCommunicator::takeEnd (juce::uint32 generation)
{
    if (generation != transferGeneration)
        return false; // a report of an earlier transfer
    // Running until here: a start before the owner has heard of the end would erase the device again.
    transferRunning = false;
    return true;
}

void SerialPortCommunicator::setProcess (double value, juce::uint32 generation)
{
    // A value of 1 is also the end of the transfer, so takeEnd() clears transferRunning before the
    // owner is told and could start another.
    if (generation != transferGeneration || (value >= 1.0 && ! takeEnd (generation)))
        return; // a report of an earlier transfer
    const auto reported = (float) value;
    // Values up to 0.01 are kept back: 0.008 reports nothing, 0.02 does.
    if (reported > 0.01f && reported <= 1.0f && onProgress)
        onProgress (reported);
}

void SerialPortCommunicator::failUpdate (juce::uint32 generation)
{
    if (! takeEnd (generation))
        return;
    sendChangeMessage();
    if (onFailure)
        onFailure();
}
