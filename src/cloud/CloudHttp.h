#pragma once

#include <functional>

#include <juce_core/juce_core.h>

#include "cloud/CloudTransfer.h"

/** The HTTP requests of the cloud client, through the framework's web streams.

    This is the client's only way onto the network. Every address, also each one a redirect
    names, must pass CloudAddress::isTrusted; a refused address is treated as no connection.
    Redirects of GET requests are followed here, up to maxRedirects, so that each hop is checked;
    the Authorization field goes only to the origin (scheme, host and port) first asked.
    The worker's exit request, and a request's limits, cancel the request in flight (CloudTransfer).
*/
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
    static constexpr int maxRedirects = 5;

    /** Each header a field of its own: one "Name: value" per entry. A request that runs out of
        its limits is no reply. */
    static Reply request (const juce::String& url, const juce::String& method, const juce::String& jsonBody,
                          const juce::StringArray& headers, int timeoutMs, const CloudTransfer::Limits& limits,
                          CloudTransfer& transfer);

    /** What stops a download early: the thread's exit request or the user's cancel. */
    using ShouldStop = std::function<bool()>;
    /** Called after each block with the bytes read and the stream's length (below 1 when unknown). */
    using Progress = std::function<void (juce::int64 read, juce::int64 total)>;

    /** Reads the address in blocks of 4096 bytes into data (emptied first), up to maxBytes.
        False without a connection, with a status other than 200, when more than maxBytes arrive,
        or when the transfer broke off, ran out of its limits, was cancelled or stopped. */
    static bool download (const juce::String& url, juce::MemoryBlock& data, juce::int64 maxBytes, int timeoutMs,
                          const CloudTransfer::Limits& limits, CloudTransfer& transfer, const ShouldStop& shouldStop,
                          const Progress& progress);

private:
    struct Outgoing
    {
        juce::String url;
        bool post = false;
        juce::String body;
        juce::StringArray headers;
        int timeoutMs = 0;
    };

    /** Connects, following redirects, and hands the answering stream with its status to use
        while it can still be cancelled. False when refused or without a connection. */
    static bool exchange (Outgoing outgoing, CloudTransfer::Request& watched,
                          const std::function<void (juce::WebInputStream&, int status)>& use);
};
