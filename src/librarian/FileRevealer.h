#pragma once

#include <juce_core/juce_core.h>

/** Shows a file or folder in the system's file browser; tests install a handler that records it. */
class FileRevealer
{
public:
    using Handler = std::function<void (const juce::File&)>;

    static void reveal (const juce::File& file);
    /** Replaces the file browser; an empty handler returns to it. */
    static void install (Handler handler);

private:
    static Handler& installed();
};
