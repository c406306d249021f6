#include "support/LocalCloudServer.h"

#include <algorithm>

#include <boost/asio.hpp>

#include <juce_cryptography/juce_cryptography.h>

namespace asio = boost::asio;
using asio::ip::tcp;

const juce::String LocalCloudServer::clientId ("0c9e4a1f-5b7d-4e2a-9c3b-6d8f7a1e2b3c");
const juce::String LocalCloudServer::clientSecret (juce::String::repeatedString ("3fa9", 256));
const juce::String LocalCloudServer::token ("test-token-7f3a");

namespace
{
/** SHA-256 of the bytes that a hexadecimal text spells, lower case. */
juce::String digestOfHex (const juce::String& hex)
{
    juce::MemoryBlock bytes;
    bytes.loadFromHexString (hex);
    return juce::SHA256 (bytes).toHexString();
}

juce::String reasonOf (int status)
{
    switch (status)
    {
        case 200: return "OK";
        case 302: return "Found";
        case 401: return "Unauthorized";
        case 404: return "Not Found";
        case 500: return "Internal Server Error";
        default:  return "Status";
    }
}

/** Reads the request's head into fields as a standard server does, folding continuation lines. */
LocalCloudServer::Request readHead (const std::string& head)
{
    LocalCloudServer::Request request;
    auto lines = juce::StringArray::fromLines (juce::String (head));
    const auto requestLine = juce::StringArray::fromTokens (lines[0], " ", {});
    request.method = requestLine[0];
    request.path = requestLine[1];
    juce::String lastField;
    for (int i = 1; i < lines.size(); ++i)
    {
        const auto& line = lines[i];
        if (line.isEmpty())
            continue;
        if ((line[0] == ' ' || line[0] == '\t') && lastField.isNotEmpty())
        {
            request.headers[lastField] << " " << line.trim();
            continue;
        }
        lastField = line.upToFirstOccurrenceOf (":", false, false).trim().toLowerCase();
        request.headers[lastField] = line.fromFirstOccurrenceOf (":", false, false).trim();
    }
    return request;
}
} // namespace

struct LocalCloudServer::Impl
{
    explicit Impl (const juce::String& address)
        : acceptor (io, tcp::endpoint (asio::ip::make_address (address.toStdString()), 0)) {}

    asio::io_context io;
    tcp::acceptor acceptor;
    std::thread thread;
    std::atomic<bool> stopping { false };
    int port = 0;
};

LocalCloudServer::LocalCloudServer (const juce::String& listenAddress)
    : address (listenAddress), impl (std::make_unique<Impl> (listenAddress))
{
    impl->port = impl->acceptor.local_endpoint().port();
    impl->thread = std::thread ([this]
    {
        while (true)
        {
            tcp::socket socket (impl->io);
            boost::system::error_code error;
            impl->acceptor.accept (socket, error);
            if (error || impl->stopping)
                return;
            {
                std::lock_guard<std::mutex> guard (mutex);
                ++accepted;
            }
            asio::streambuf buffer;
            const auto headLength = asio::read_until (socket, buffer, "\r\n\r\n", error);
            if (error)
                continue;
            std::string all (asio::buffers_begin (buffer.data()), asio::buffers_end (buffer.data()));
            auto request = readHead (all.substr (0, headLength));
            std::string body = all.substr (headLength);
            const auto length = (size_t) request.headers["content-length"].getIntValue();
            if (body.size() < length)
            {
                std::string rest (length - body.size(), '\0');
                asio::read (socket, asio::buffer (rest), error);
                body += rest;
            }
            request.body = juce::String::fromUTF8 (body.data(), (int) body.size());
            {
                std::lock_guard<std::mutex> guard (mutex);
                received.add (request);
            }
            changed.notify_all();

            const auto reply = answer (request);
            hold (reply.delayMs);
            if (impl->stopping)
                return;
            const auto& content = reply.body;
            const auto head = "HTTP/1.1 " + juce::String (reply.status) + " " + reasonOf (reply.status)
                            + "\r\nContent-Length: " + juce::String ((int) content.size())
                            + (reply.location.empty() ? juce::String() : "\r\nLocation: " + juce::String (reply.location))
                            + "\r\nContent-Type: application/octet-stream\r\nConnection: close\r\n\r\n";
            const auto sent = reply.truncateTo >= 0 ? content.substr (0, (size_t) reply.truncateTo) : content;
            asio::write (socket, asio::buffer (head.toStdString()), error);
            if (! error)
                send (socket, sent, reply);
            socket.shutdown (tcp::socket::shutdown_both, error);
            {
                std::lock_guard<std::mutex> guard (mutex);
                answered.add (request.path);
            }
            changed.notify_all();
        }
    });
}

LocalCloudServer::~LocalCloudServer()
{
    boost::system::error_code error;
    // A last connection wakes the blocking accept, which then sees the stop.
    {
        std::lock_guard<std::mutex> guard (mutex);
        impl->stopping = true;
    }
    changed.notify_all();
    tcp::socket poke (impl->io);
    poke.connect (tcp::endpoint (asio::ip::make_address (address.toStdString()), (unsigned short) impl->port), error);
    impl->thread.join();
    impl->acceptor.close (error);
}

juce::String LocalCloudServer::baseUrl() const { return "http://" + address + ":" + juce::String (impl->port); }
int LocalCloudServer::port() const { return impl->port; }

void LocalCloudServer::hold (int delayMs)
{
    std::unique_lock<std::mutex> guard (mutex);
    changed.wait_for (guard, std::chrono::milliseconds (juce::jmax (0, delayMs)), [this] { return impl->stopping.load(); });
}
void LocalCloudServer::send (tcp::socket& socket, const std::string& body, const Reply& reply)
{
    const auto piece = reply.trickleBytes > 0 ? (size_t) reply.trickleBytes : juce::jmax ((size_t) 1, body.size());
    boost::system::error_code error;
    for (size_t at = 0; at < body.size() && ! error && ! impl->stopping; at += piece)
    {
        if (at > 0)
            hold (reply.trickleEveryMs);
        asio::write (socket, asio::buffer (body.data() + at, juce::jmin (piece, body.size() - at)), error);
    }
}

juce::String LocalCloudServer::rootUrl() const { return baseUrl() + "/api/v2"; }

void LocalCloudServer::route (const juce::String& path, Reply reply)
{
    std::lock_guard<std::mutex> guard (mutex);
    routes[path] = std::move (reply);
}

void LocalCloudServer::serveFile (const juce::String& path, const juce::MemoryBlock& data)
{
    route (path, { 200, std::string (static_cast<const char*> (data.getData()), data.getSize()) });
}

void LocalCloudServer::serveFileAtEveryOtherPath (const juce::MemoryBlock& data)
{
    std::lock_guard<std::mutex> guard (mutex);
    otherPaths = Reply { 200, std::string (static_cast<const char*> (data.getData()), data.getSize()) };
}

juce::Array<LocalCloudServer::Request> LocalCloudServer::requests() const
{
    std::lock_guard<std::mutex> guard (mutex);
    return received;
}

int LocalCloudServer::connections() const
{
    std::lock_guard<std::mutex> guard (mutex);
    return accepted;
}

bool LocalCloudServer::awaitRequest (const juce::String& path) const
{
    std::unique_lock<std::mutex> guard (mutex);
    return changed.wait_for (guard, std::chrono::seconds (20), [this, &path]
    {
        return std::any_of (received.begin(), received.end(), [&path] (const Request& r) { return r.path == path; });
    });
}

bool LocalCloudServer::awaitAnswer (const juce::String& path) const
{
    std::unique_lock<std::mutex> guard (mutex);
    return changed.wait_for (guard, std::chrono::seconds (20), [this, &path] { return answered.contains (path); });
}

int LocalCloudServer::countRequests (const juce::String& path) const
{
    int count = 0;
    for (auto& request : requests())
        count += request.path == path ? 1 : 0;
    return count;
}

juce::String LocalCloudServer::refusingRootUrl()
{
    asio::io_context io;
    tcp::acceptor acceptor (io, tcp::endpoint (asio::ip::make_address ("127.0.0.1"), 0));
    const auto port = acceptor.local_endpoint().port();
    acceptor.close();
    return "http://127.0.0.1:" + juce::String (port) + "/api/v2";
}

LocalCloudServer::Reply LocalCloudServer::login (const Request& request)
{
    hold (loginDelayMs);
    if (loginStatus != 200)
        return { loginStatus.load(), "{}" };
    const auto body = juce::JSON::parse (request.body);
    if (request.path == "/api/v2/auth/tokens")
    {
        if (body["Client"].toString() != clientId)
            return { 401, "{}" };
        auto proof = digestOfHex ((clientSecret + proofSalt).toLowerCase());
        if (badProof)
            proof = digestOfHex ("00");
        if (upperCaseProof)
            proof = proof.toUpperCase();
        return { 200, ("{\"client\":{\"proof\":\"" + proof + "\",\"proofSalt\":\"" + proofSalt + "\",\"salt\":\"" + salt
                          + "\"},\"responsePath\":\"" + responsePath + "\",\"user\":{}}").toStdString() };
    }
    if (body["clientResponse"].toString() != digestOfHex ((clientSecret + salt).toLowerCase()))
        return { 401, "{\"success\":false}" };
    return { 200, ("{\"success\":true,\"token\":\"" + token + "\",\"uuid\":\"u-1\"}").toStdString() };
}

LocalCloudServer::Reply LocalCloudServer::answer (const Request& request)
{
    if (request.method == "POST" && (request.path == "/api/v2/auth/tokens" || request.path == "/api/v2/auth/response"))
        return login (request);

    Reply reply { 404, "{}" };
    {
        std::lock_guard<std::mutex> guard (mutex);
        if (auto found = routes.find (request.path); found != routes.end())
            reply = found->second;
        else if (otherPaths.has_value() && ! request.path.startsWith ("/api/"))
            reply = *otherPaths;
    }
    // Only the API below the root asks for the token; files are served to anyone.
    if (request.path.startsWith ("/api/v2/"))
    {
        auto authorisation = request.headers.find ("authorization");
        const bool authorised = authorisation != request.headers.end() && authorisation->second == "Bearer " + token;
        if (! authorised)
            return { 401, "{}" };
        if (unauthorisedReplies > 0)
        {
            --unauthorisedReplies;
            return { 401, "{}" };
        }
    }
    return reply;
}
