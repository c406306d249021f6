#include "support/OnDisplay.h"

#include <gtest/gtest.h>

#include "support/VirtualDisplay.h"
#include "support/XDisplay.h"

#include <juce_events/native/juce_linux_EventLoopInternal.h>

namespace juce
{
// The framework's own step of its message loop (modal loops are not compiled in).
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

namespace
{
/** Hands the framework what its connections have already read. A reply read by a call such as
    the peer's focus query brings the events before it into the client's queue, where a wait on
    the socket no longer sees them: a focus event would then be handled only when more data
    arrives, after a click that the test sends straight to the peer. Every callback reads only
    what is there. */
void readQueuedEvents()
{
    for (int fd : juce::LinuxEventLoopInternal::getRegisteredFds())
        juce::LinuxEventLoopInternal::invokeEventLoopCallbackForFd (fd);
}
} // namespace

bool OnDisplay::here()
{
    if (juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isNotEmpty())
    {
        XDisplay::prepareForWindows();
        return true;
    }

    VirtualDisplay display;
    if (display.name().isEmpty())
    {
        ADD_FAILURE() << "no display and no Xvfb to start one";
        return false;
    }

    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const auto self = juce::File::getSpecialLocation (juce::File::currentExecutableFile);
    juce::ChildProcess child;
    const bool started = child.start ({ "/usr/bin/env", "DISPLAY=" + display.name(), self.getFullPathName(),
                                        juce::String ("--gtest_filter=") + info->test_suite_name() + "." + info->name() });
    EXPECT_TRUE (started);
    if (! started)
        return false;
    const auto output = child.readAllProcessOutput();
    EXPECT_TRUE (child.waitForProcessToFinish (120000));
    EXPECT_EQ (child.getExitCode(), 0u) << output;
    EXPECT_TRUE (output.contains ("[  PASSED  ] 1 test")) << output;
    return false;
}

bool OnDisplay::pumpUntil (const std::function<bool()>& condition, int timeoutMs)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;
    while (! condition())
    {
        if (juce::Time::getMillisecondCounter() > end)
            return false;
        readQueuedEvents();
        if (! juce::dispatchNextMessageOnSystemQueue (true))
            juce::Thread::sleep (2); // waiting for the display server, not for a clock
    }
    return true;
}

void OnDisplay::drain()
{
    do
        readQueuedEvents();
    while (juce::dispatchNextMessageOnSystemQueue (true));
}
