#include "cloud/CloudHttp.h"

namespace
{
juce::String joinHeaders (const juce::StringArray& headers)
{
    // One field per line, with no leading blank that a server would read as a continuation.
    return headers.joinIntoString ("\r\n");
}
} // namespace

CloudHttp::Reply CloudHttp::request (const juce::String& url, const juce::String& method, const juce::String& jsonBody,
                                     const juce::StringArray& headers, int timeoutMs)
{
    Reply reply;
    auto address = juce::URL (url);
    const bool post = method == "POST";
    if (post)
        address = address.withPOSTData (jsonBody);

    auto options = juce::URL::InputStreamOptions (post ? juce::URL::ParameterHandling::inPostData
                                                       : juce::URL::ParameterHandling::inAddress)
                       .withExtraHeaders (joinHeaders (headers))
                       .withConnectionTimeoutMs (timeoutMs)
                       .withStatusCode (&reply.status)
                       .withHttpRequestCmd (method);
    auto stream = address.createInputStream (options);
    if (stream == nullptr)
        return reply;

    reply.connected = reply.status > 0;
    juce::MemoryOutputStream body;
    body.writeFromInputStream (*stream, maxReplyBytes);
    reply.body = body.toUTF8();
    return reply;
}

bool CloudHttp::download (const juce::String& url, juce::MemoryBlock& data, juce::int64 maxBytes, int timeoutMs,
                          const ShouldStop& shouldStop, const Progress& progress)
{
    data.reset();
    int status = 0;
    auto options = juce::URL::InputStreamOptions (juce::URL::ParameterHandling::inAddress)
                       .withConnectionTimeoutMs (timeoutMs)
                       .withStatusCode (&status);
    auto stream = juce::URL (url).createInputStream (options);
    if (stream == nullptr || status != 200)
        return false;

    const auto total = stream->getTotalLength();
    juce::HeapBlock<char> block (4096);
    while (! stream->isExhausted() && ! (shouldStop && shouldStop()))
    {
        const int read = stream->read (block.get(), 4096);
        if (read <= 0)
            break;
        if ((juce::int64) data.getSize() + read > maxBytes)
            return false;
        data.append (block.get(), (size_t) read);
        if (progress)
            progress ((juce::int64) data.getSize(), total);
    }
    return true;
}
