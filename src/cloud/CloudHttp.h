#pragma once

#include <functional>

#include <juce_core/juce_core.h>

/** The HTTP requests of the cloud client, through the framework's URL streams. */
class CloudHttp
{
public:
    struct Reply
    {
        bool connected = false;
        int status = 0;
        juce::String body;
    };

    /** Largest reply body of an API request that is read. */
    static constexpr int maxReplyBytes = 1 << 20;

    /** Each header a field of its own: one "Name: value" per entry. */
    static Reply request (const juce::String& url, const juce::String& method, const juce::String& jsonBody,
                          const juce::StringArray& headers, int timeoutMs);

    /** What stops a download early: the thread's exit request or the user's cancel. */
    using ShouldStop = std::function<bool()>;
    /** Called after each block with the bytes read and the stream's length (below 1 when unknown). */
    using Progress = std::function<void (juce::int64 read, juce::int64 total)>;

    /** Reads the address in blocks of 4096 bytes into data (emptied first), up to maxBytes.
        False without a connection, with a status other than 200, or when more than maxBytes arrive. */
    static bool download (const juce::String& url, juce::MemoryBlock& data, juce::int64 maxBytes, int timeoutMs,
                          const ShouldStop& shouldStop, const Progress& progress);
};
