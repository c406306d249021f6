/*
 * Checks how a console test run is chosen, how its results are summed up, and how the window title
 * is built. Two small JUCE tests that fail or throw on demand are passed to the runner, whose
 * printed output is captured and compared.
 */
#include <gtest/gtest.h>

#include "app/ConsoleUnitTestRunner.h"
#include "app/VoxmaranthApplication.h"

namespace
{
class FailingSelfTest : public juce::UnitTest
{
public:
    explicit FailingSelfTest (int failures) : juce::UnitTest ("Failing self-test", "Console"), count (failures) {}
    void runTest() override
    {
        beginTest ("fails on purpose");
        // Each failed expectation counts by itself, so a count of 3 gives three failures from one
        // test.
        for (int i = 0; i < count; ++i)
            expect (false, "expected failure");
    }
    int count;
};

class ThrowingSelfTest : public juce::UnitTest
{
public:
    ThrowingSelfTest() : juce::UnitTest ("Throwing self-test", "Console") {}
    void runTest() override
    {
        beginTest ("throws");
        // Has to be counted as one failure instead of ending the whole run.
        throw std::runtime_error ("boom");
    }
};
} // namespace

TEST (ConsoleRun, SelectedByTheOptionAnywhereInTheCommandLine)
{
    EXPECT_TRUE (VoxmaranthApplication::isConsoleTestRun ("--run-unit-tests"));
    // The option is matched as plain text within the command line, so characters directly before
    // or after it do not matter.
    EXPECT_TRUE (VoxmaranthApplication::isConsoleTestRun ("-x --run-unit-testsX"));
    EXPECT_TRUE (VoxmaranthApplication::isConsoleTestRun ("abc--run-unit-tests"));
    EXPECT_FALSE (VoxmaranthApplication::isConsoleTestRun ("--run-unit-test"));
    EXPECT_FALSE (VoxmaranthApplication::isConsoleTestRun (""));
}

TEST (ConsoleRun, SummaryCountsFailuresAndExceptions)
{
    FailingSelfTest failing (3);
    ThrowingSelfTest throwing;

    struct Case { juce::Array<juce::UnitTest*> tests; int failures; const char* summary; };
    // The last case adds 3 failed expectations and 1 exception to 4; the failing test's earlier
    // run must not be carried over.
    const Case cases[] = {
        { {}, 0, "\nAll unit tests passed.\n" },
        { { &failing }, 3, "\n3 unit test failure(s).\n" },
        { { &failing, &throwing }, 4, "\n4 unit test failure(s).\n" },
    };
    for (auto& c : cases)
    {
        testing::internal::CaptureStdout();
        const int failures = ConsoleUnitTestRunner::runAndPrintSummary (c.tests);
        const juce::String output (testing::internal::GetCapturedStdout());
        EXPECT_EQ (failures, c.failures);
        // Only the start and the end are compared, because the seed varies and the tests' own log
        // lies between them.
        EXPECT_TRUE (output.startsWith ("Random seed: 0x")) << output;
        EXPECT_TRUE (output.endsWith (c.summary)) << output;
    }
}

TEST (ConsoleRun, WindowTitle)
{
    EXPECT_EQ (buildAppWindowTitle ({}), "Voxmaranth 3.3.4");
    EXPECT_EQ (buildAppWindowTitle ("QV-Lo"), "Voxmaranth 3.3.4 - QV-Lo");
}
