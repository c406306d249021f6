#pragma once

#include <cstdlib>
#include <optional>
#include <string>

#include <juce_core/juce_core.h>

/** Sets an environment variable for the scope, then puts back what it was. */
struct ScopedEnvironment
{
    ScopedEnvironment (const char* n, const juce::String& value) : name (n)
    {
        if (auto* old = getenv (name))
            previous = old;
        setenv (name, value.toRawUTF8(), 1);
    }
    ~ScopedEnvironment()
    {
        if (previous)
            setenv (name, previous->c_str(), 1);
        else
            unsetenv (name);
    }
    const char* name;
    std::optional<std::string> previous;
};
