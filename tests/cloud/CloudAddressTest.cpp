#include <gtest/gtest.h>

#include <regex>

#include "cloud/CloudAddress.h"

TEST (CloudAddress, PlainHttpGoesOnlyToThisComputer)
{
    struct Case { const char* url; bool trusted; };
    const Case cases[] = {
        { "https://cloud.example.com/api/v2", true },
        { "HTTPS://Cloud.Example.COM:8443/api/v2", true },
        { "https://[2001:DB8::1]:443/files/a.syx", true },
        { "http://127.0.0.1:8080/api/v2", true },
        { "http://127.0.0.1", true },
        { "http://localhost/files/a.syx", true },
        { "HTTP://LOCALHOST:1/x", true },
        { "http://127.0.0.1:8080/files/a@b.syx", true },
        { "http://127.0.0.1:8080?next=@127.0.0.2", true },
        // user info, wherever it leads
        { "http://127.0.0.1:1@127.0.0.2:8080/files/a.syx", false },
        { "http://127.0.0.1@127.0.0.2/files/a.syx", false },
        { "http://user@127.0.0.1/x", false },
        { "https://user:secret@cloud.example.com/x", false },
        { "https://@cloud.example.com/x", false },
        // other hosts over plain HTTP
        { "http://127.0.0.2/x", false },
        { "http://127.0.0.1.example.com/x", false },
        { "http://localhost.example.com/x", false },
        { "http://127.1/x", false },
        { "http://2130706433/x", false },
        { "http://0x7f.0.0.1/x", false },
        { "http://[::1]:8080/x", false },
        { "http://example.com#@127.0.0.1/x", false },
        { "http://example.com?@127.0.0.1/x", false },
        // percent escapes and odd characters in the authority
        { "http://%31%32%37.0.0.1/x", false },
        { "http://127.0.0.1%2f@127.0.0.2/x", false },
        { "https://cloud%2eexample.com/x", false },
        { "http://127.0.0.1\\@127.0.0.2/x", false },
        { "https://[2001:db8::1%25eth0]/x", false },
        { "https://[2001:db8::1/x", false },
        { "https://cloud_example.com/x", false },
        // ports
        { "http://127.0.0.1:/x", false },
        { "http://127.0.0.1:0/x", false },
        { "http://127.0.0.1:65536/x", false },
        { "http://127.0.0.1:8a/x", false },
        { "http://127.0.0.1:8080:80/x", false },
        // not an address of either scheme, or not one piece
        { "", false },
        { "http://", false },
        { "http:///x", false },
        { "http:/127.0.0.1/x", false },
        { "127.0.0.1/x", false },
        { "ftp://127.0.0.1/x", false },
        { "file:///etc/passwd", false },
        { " http://127.0.0.1/x", false },
        { "http://127.0.0.1 /x", false },
        { "http://127.0.0.1/x\r\nHost: example.com", false },
        { "https://cloud.example.com/\xc3\xa9", false },
        // A header's text cut inside a UTF-8 sequence is read by its bytes, never past its end.
        { "https://cloud.example.com/\xe1\xac", false },
        { "8n1\xf1\x8f", false },
    };
    for (auto& c : cases)
        EXPECT_EQ (CloudAddress::isTrusted (juce::String::fromUTF8 (c.url)), c.trusted) << c.url;
}

TEST (CloudAddress, TheAuthorityIsReadAsTheTransferReadsIt)
{
    const auto a = CloudAddress::parse ("HTTP://LocalHost:8080/api");
    ASSERT_TRUE (a.has_value());
    EXPECT_FALSE (a->secure);
    EXPECT_EQ (a->host, "localhost");
    EXPECT_EQ (a->port, 8080);

    const auto b = CloudAddress::parse ("https://[2001:db8::1]/x");
    ASSERT_TRUE (b.has_value());
    EXPECT_TRUE (b->secure);
    EXPECT_EQ (b->host, "[2001:db8::1]");
    EXPECT_EQ (b->port, 0);
}

TEST (CloudAddress, RedirectsResolveAgainstTheAnsweringAddress)
{
    struct Case { const char* from; const char* location; const char* resolved; };
    const Case cases[] = {
        { "http://127.0.0.1:8/files/a", "/files/b?x=1", "http://127.0.0.1:8/files/b?x=1" },
        { "http://127.0.0.1:8?q", "/b", "http://127.0.0.1:8/b" },
        { "http://127.0.0.1:8/a", " https://cdn.example.com/b ", "https://cdn.example.com/b" },
        { "http://127.0.0.1:8/a", "http://127.0.0.2/b", "http://127.0.0.2/b" }, // resolved; the trust check refuses it
        { "http://127.0.0.1:8/a", "//127.0.0.2/b", "" },
        { "http://127.0.0.1:8/a", "b", "" },
        { "http://127.0.0.1:8/a", "", "" },
    };
    for (auto& c : cases)
        EXPECT_EQ (CloudAddress::resolveRedirect (c.from, c.location), c.resolved) << c.from << " " << c.location;
}

TEST (CloudAddress, AnOriginIsSchemeHostAndPort)
{
    struct Case { const char* first; const char* second; bool same; };
    const Case cases[] = {
        { "https://cloud.example.com/api/v2/a", "https://cloud.example.com/files/b?x", true },
        { "https://cloud.example.com/a", "https://CLOUD.example.com:443/b", true },
        { "http://127.0.0.1/a", "http://127.0.0.1:80/b", true },
        { "http://127.0.0.1:8/a", "http://127.0.0.1:9/a", false },
        { "http://127.0.0.1:8/a", "http://127.0.0.2:8/a", false },
        { "http://127.0.0.1:8/a", "http://localhost:8/a", false },
        { "https://cloud.example.com/a", "https://cdn.example.com/a", false },
        { "https://cloud.example.com/a", "https://cloud.example.com:8443/a", false },
        { "https://127.0.0.1:8/a", "http://127.0.0.1:8/a", false },
        { "http://127.0.0.1:443/a", "https://127.0.0.1/a", false },
        { "http://127.0.0.1:8/a", "", false },
        { "http://user@127.0.0.1:8/a", "http://127.0.0.1:8/a", false },
    };
    for (auto& c : cases)
    {
        EXPECT_EQ (CloudAddress::isSameOrigin (c.first, c.second), c.same) << c.first << " " << c.second;
        EXPECT_EQ (CloudAddress::isSameOrigin (c.second, c.first), c.same) << c.second << " " << c.first;
    }
}

TEST (CloudAddress, OnlyTheCloudRequestsOpenNetworkStreams)
{
    // Every connection goes through CloudHttp, where each address meets the trust check.
    const std::regex opensTheNetwork (R"(WebInputStream|InputStreamOptions|DownloadTask|downloadToFile|readEntire(Text|Binary|Xml)Stream|StreamingSocket|DatagramSocket|curl_)");
    const juce::File sources (juce::String (VOXMARANTH_SOURCE_DIR) + "/src");
    // The lookup layer only sets an option on each handle that libcurl makes; it opens nothing.
    const juce::StringArray allowed { "cloud/CloudHttp", "cloud/CloudTransfer", "platform/CurlLookupRelease" };
    int scanned = 0;
    for (const auto& entry : juce::RangedDirectoryIterator (sources, true, "*.cpp;*.h"))
    {
        const auto& file = entry.getFile();
        ++scanned;
        if (allowed.contains (file.getParentDirectory().getFileName() + "/" + file.getFileNameWithoutExtension()))
            continue;
        EXPECT_FALSE (std::regex_search (file.loadFileAsString().toStdString(), opensTheNetwork))
            << file.getRelativePathFrom (sources) << " opens a connection outside CloudHttp";
    }
    EXPECT_GT (scanned, 100);
}
