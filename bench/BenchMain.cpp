#include <benchmark/benchmark.h>

#include <juce_events/juce_events.h>

int main (int argc, char** argv)
{
    // The settings layer and the registry's value trees need the framework set up.
    juce::ScopedJuceInitialiser_GUI framework;
    benchmark::Initialize (&argc, argv);
    if (benchmark::ReportUnrecognizedArguments (argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
