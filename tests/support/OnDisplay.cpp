#include "support/OnDisplay.h"

#include <gtest/gtest.h>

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

/** A virtual display of its own. Tests without a display let the framework fall back to
    display 0, so the low numbers stay untouched; a number in use makes the server quit, and
    the next one is tried. */
class VirtualDisplay
{
public:
    VirtualDisplay()
    {
        const int first = 400 + (int) (juce::Random::getSystemRandom().nextInt (500));
        for (int attempt = 0; attempt < 20 && number.isEmpty(); ++attempt)
            tryNumber (400 + (first - 400 + attempt * 37) % 500);
    }

    ~VirtualDisplay() { server.kill(); }

    juce::String number;

private:
    void tryNumber (int candidate)
    {
        // The server writes its number to the given descriptor once it takes connections, and
        // ends with its last client, so a crashed run leaves none behind.
        if (! server.start ({ "Xvfb", ":" + juce::String (candidate), "-displayfd", "1", "-screen", "0",
                              "1600x1000x24", "-nolisten", "tcp", "-terminate" },
                            juce::ChildProcess::wantStdOut))
            return;
        char digits[16] = {};
        for (int i = 0; i < (int) sizeof (digits) - 1; ++i)
            if (server.readProcessOutput (digits + i, 1) != 1 || digits[i] == '\n')
                break;
        if (juce::String (digits).trim() == juce::String (candidate))
            number = juce::String (candidate);
        else
            server.kill();
    }

    juce::ChildProcess server;
};
} // namespace

bool OnDisplay::here()
{
    if (juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isNotEmpty())
    {
        XDisplay::prepareForWindows();
        return true;
    }

    VirtualDisplay display;
    if (display.number.isEmpty())
    {
        ADD_FAILURE() << "no display and no Xvfb to start one";
        return false;
    }

    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const auto self = juce::File::getSpecialLocation (juce::File::currentExecutableFile);
    juce::ChildProcess child;
    const bool started = child.start ({ "/usr/bin/env", "DISPLAY=:" + display.number, self.getFullPathName(),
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
