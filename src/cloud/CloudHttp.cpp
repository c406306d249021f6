#include "cloud/CloudHttp.h"

#include "cloud/CloudAddress.h"
#include "cloud/CloudTransfer.h"

namespace
{
juce::String joinHeaders (const juce::StringArray& headers)
{
    // One field per line, with no leading blank that a server would read as a continuation.
    return headers.joinIntoString ("\r\n");
}

/** The fields without Authorization, for a hop to another origin. */
juce::StringArray withoutAuthorization (juce::StringArray headers)
{
    headers.strings.removeIf ([] (const juce::String& field)
    {
        return field.upToFirstOccurrenceOf (":", false, false).trim().equalsIgnoreCase ("Authorization");
    });
    return headers;
}

bool isRedirect (int status)
{
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}
} // namespace

bool CloudHttp::exchange (Outgoing outgoing, CloudTransfer::Request& watched,
                          const std::function<void (juce::WebInputStream&, int status)>& use)
{
    const auto origin = outgoing.url;
    for (int hop = 0; hop <= maxRedirects; ++hop)
    {
        if (! CloudAddress::isTrusted (outgoing.url))
            return false;
        auto address = juce::URL (outgoing.url);
        if (outgoing.post)
            address = address.withPOSTData (outgoing.body);
        juce::WebInputStream stream (address, outgoing.post);
        const auto headers = CloudAddress::isSameOrigin (origin, outgoing.url) ? outgoing.headers
                                                                               : withoutAuthorization (outgoing.headers);
        stream.withExtraHeaders (joinHeaders (headers)).withNumRedirectsToFollow (0);
        if (outgoing.timeoutMs > 0)
            stream.withConnectionTimeout (outgoing.timeoutMs);

        const CloudTransfer::Scope inFlight (watched, stream);
        if (! stream.connect (nullptr))
            return false;
        const int status = stream.getStatusCode();
        if (! outgoing.post && isRedirect (status))
        {
            outgoing.url = CloudAddress::resolveRedirect (outgoing.url, stream.getResponseHeaders()["Location"]);
            continue;
        }
        use (stream, status);
        return true;
    }
    return false;
}

CloudHttp::Reply CloudHttp::request (const juce::String& url, const juce::String& method, const juce::String& jsonBody,
                                     const juce::StringArray& headers, int timeoutMs, const CloudTransfer::Limits& limits,
                                     CloudTransfer& transfer)
{
    Reply reply;
    CloudTransfer::Request watched (transfer, limits);
    exchange ({ url, method == "POST", jsonBody, headers, timeoutMs }, watched, [&reply] (juce::WebInputStream& stream, int status)
    {
        reply.status = status;
        juce::MemoryOutputStream body;
        body.writeFromInputStream (stream, maxReplyBytes);
        reply.body = body.toUTF8();
        // A reply cut off (or cancelled) part way is no reply.
        reply.connected = status > 0 && ! stream.isError();
    });
    return reply;
}

bool CloudHttp::download (const juce::String& url, juce::MemoryBlock& data, juce::int64 maxBytes, int timeoutMs,
                          const CloudTransfer::Limits& limits, CloudTransfer& transfer, const ShouldStop& shouldStop,
                          const Progress& progress)
{
    data.reset();
    bool complete = false;
    CloudTransfer::Request watched (transfer, limits);
    exchange ({ url, false, {}, {}, timeoutMs }, watched, [&] (juce::WebInputStream& stream, int status)
    {
        if (status != 200)
            return;
        const auto total = stream.getTotalLength();
        juce::HeapBlock<char> block (4096);
        while (! stream.isExhausted())
        {
            if (shouldStop && shouldStop())
                return;
            const int read = stream.read (block.get(), 4096);
            if (read <= 0)
                break;
            if ((juce::int64) data.getSize() + read > maxBytes)
                return;
            data.append (block.get(), (size_t) read);
            watched.received ((juce::int64) data.getSize());
            if (progress)
                progress ((juce::int64) data.getSize(), total);
        }
        complete = ! stream.isError();
    });
    return complete;
}
