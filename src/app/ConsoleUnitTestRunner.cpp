/*
 * Runs the given unit tests, sends their log to standard output and returns the total number of
 * failures.
 */
#include "app/ConsoleUnitTestRunner.h"

#include <iostream>

void ConsoleUnitTestRunner::logMessage (const juce::String& message)
{
    std::cout << message << std::endl;
}

int ConsoleUnitTestRunner::runAndPrintSummary (const juce::Array<juce::UnitTest*>& tests)
{
    ConsoleUnitTestRunner runner;
    // A failed check is recorded instead of triggering an assertion, so the remaining tests still
    // run.
    runner.setAssertOnFailure (false);
    runner.setPassesAreLogged (false);
    // Seed 0 makes the framework pick a random one.
    runner.runTests (tests, 0);

    int failures = 0;
    for (int i = 0; i < runner.getNumResults(); ++i)
        failures += runner.getResult (i)->failures;

    if (failures == 0)
        std::cout << "\nAll unit tests passed." << std::endl;
    else
        std::cout << "\n" << failures << " unit test failure(s)." << std::endl;
    return failures;
}
