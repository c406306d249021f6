#include "update/SerialPortCommunicator.h"

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>

struct SerialPortCommunicator::IoService
{
    boost::asio::io_context context;
    // Keeps run() blocking until the service is stopped.
    boost::asio::executor_work_guard<boost::asio::io_context::executor_type> work { context.get_executor() };
};

SerialPortCommunicator::SerialPortCommunicator (const juce::String& path)
    : juce::Thread ("Serial Port"), portPath (path), io (std::make_unique<IoService>())
{
}

SerialPortCommunicator::~SerialPortCommunicator()
{
    signalThreadShouldExit();
    io_stop();
    stopThread (2000);
}

void SerialPortCommunicator::io_stop()
{
    io->context.stop();
}

void SerialPortCommunicator::run()
{
    io->context.run();
}
