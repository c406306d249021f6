#pragma once

#include <juce_core/juce_core.h>

/** Runs the registered self-tests and writes every line to standard output. */
class ConsoleUnitTestRunner : public juce::UnitTestRunner
{
public:
    void logMessage (const juce::String& message) override;

    /** Runs every registered test with a random seed, prints the summary; returns the failure count. */
    static int runAllAndPrintSummary();
};
