#pragma once

#include <atomic>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include <boost/asio/ip/tcp.hpp>

#include <juce_core/juce_core.h>

/** A small HTTP/1.1 server on 127.0.0.1 that plays the cloud service: the two-step login,
    lookups and file downloads, with faults on demand. Headers are read as a standard server
    reads them: a line that begins with a blank continues the previous field. */
class LocalCloudServer
{
public:
    /** One scripted answer. */
    struct Reply
    {
        int status = 200;
        std::string body;
        int delayMs = 0;
        /** Announce the whole body but send only this many bytes, then close (-1: send all). */
        int truncateTo = -1;
        /** A Location field, for a redirect. */
        std::string location = {};
        /** Sends the body in pieces of this many bytes, one every trickleEveryMs (0: all at once). */
        int trickleBytes = 0;
        int trickleEveryMs = 0;
    };

    /** One request as the server read it. */
    struct Request
    {
        juce::String method, path, body;
        std::map<juce::String, juce::String> headers; // field names in lower case
    };

    static const juce::String clientId;
    static const juce::String clientSecret;
    static const juce::String token;

    /** Listens on the loopback address (any of 127.0.0.0/8) at a free port. */
    explicit LocalCloudServer (const juce::String& address = "127.0.0.1");
    ~LocalCloudServer();

    juce::String rootUrl() const;   // "http://<address>:<port>/api/v2"
    juce::String baseUrl() const;   // "http://<address>:<port>"
    int port() const;

    /** Answers a GET of the path (below the port, e.g. "/api/v2/firmware/...") with the reply. */
    void route (const juce::String& path, Reply reply);
    /** Serves the bytes at the path with status 200. */
    void serveFile (const juce::String& path, const juce::MemoryBlock& data);
    /** Serves the bytes with status 200 at every path outside the API that has no route. */
    void serveFileAtEveryOtherPath (const juce::MemoryBlock& data);

    // Faults of the login.
    std::atomic<bool> badProof { false };
    std::atomic<bool> upperCaseProof { false };
    /** What the first reply announces; the second step is answered at "/api/v2/auth/response". */
    juce::String responsePath { "/auth/response" };
    std::atomic<int> loginStatus { 200 };
    /** How long each login reply is held back. */
    std::atomic<int> loginDelayMs { 0 };
    /** Refuse the token this many times with 401 before accepting it again. */
    std::atomic<int> unauthorisedReplies { 0 };

    juce::Array<Request> requests() const;
    int countRequests (const juce::String& path) const;
    /** Connections accepted so far, whatever they asked for. */
    int connections() const;
    /** Blocks until a request for the path has been read (true), or a bound passes (false). */
    bool awaitRequest (const juce::String& path) const;
    /** Blocks until a reply to the path has been sent whole (true), or a bound passes (false). */
    bool awaitAnswer (const juce::String& path) const;

    /** An address on 127.0.0.1 where nothing listens. */
    static juce::String refusingRootUrl();

private:
    struct Impl;
    Reply answer (const Request& request);
    Reply login (const Request& request);
    /** Holds a reply back for the delay, or until the server stops. */
    void hold (int delayMs);
    /** Writes the body at the pace the reply asks for, until the client goes or the server stops. */
    void send (boost::asio::ip::tcp::socket& socket, const std::string& body, const Reply& reply);

    const juce::String address;
    std::unique_ptr<Impl> impl;
    mutable std::mutex mutex;
    mutable std::condition_variable changed;
    std::map<juce::String, Reply> routes;
    std::optional<Reply> otherPaths;
    juce::Array<Request> received;
    juce::StringArray answered;
    int accepted = 0;
    juce::String proofSalt { "a1b2c3" }, salt { "0f1e2d3c" };
};
