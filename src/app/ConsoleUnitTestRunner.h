#pragma once

#include <juce_core/juce_core.h>

/** Runs the registered self-tests and writes every line to standard output. */
class ConsoleUnitTestRunner : public juce::UnitTestRunner
{
public:
    void logMessage (const juce::String& message) override;

    /** Runs the tests with a random seed and prints the summary; returns the failure count. */
    static int runAndPrintSummary (const juce::Array<juce::UnitTest*>& tests);
};
