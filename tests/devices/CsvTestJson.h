#pragma once

#include <juce_core/juce_core.h>

// Reader results as one-line JSON, so a test can state a whole tree in the form it expects.
namespace CsvTestJson
{
inline juce::String of (const juce::var& value)
{
    return juce::JSON::toString (value, true);
}

inline juce::String of (const juce::Array<juce::var>& entries)
{
    return of (juce::var (entries));
}

/** The expected JSON text in the same one-line form. */
inline juce::String expected (const juce::String& json)
{
    return of (juce::JSON::parse (json));
}
} // namespace CsvTestJson
