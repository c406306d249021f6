// Feeds arbitrary bytes, read as a reply body is, to every reader of the cloud service's replies
// and of the application version file, and every address read from them (and the bytes
// themselves) to the trust check of addresses.
// Run with -max_len=300000 -dict=fuzz/dict/json.dict on a copy of fuzz/corpus/cloud_replies/.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "cloud/CloudAddress.h"
#include "cloud/CloudReplyParser.h"

namespace
{
// What the client takes from a release stays within what the reply listed.
void requireConsistentRelease (const CloudReplyParser::Release& release)
{
    const auto firmware = CloudReplyParser::findFirmwareFiles (release);
    if (firmware.size() > release.binaries.size())
        std::abort();
    if (auto database = CloudReplyParser::findDatabase (release))
        if (! CloudReplyParser::isSafeDatabaseName (database->filename))
            std::abort();
}

// A trusted address names one plain host: any over HTTPS, this computer over HTTP.
void requireSoundTrust (const juce::String& address)
{
    if (! CloudAddress::isTrusted (address))
        return;
    const auto authority = CloudAddress::parse (address);
    if (! authority.has_value() || authority->host.isEmpty() || authority->host.containsAnyOf ("@%\\ ")
        || (! authority->secure && authority->host != "127.0.0.1" && authority->host != "localhost"))
        std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    if (size > (1u << 20))
        return 0;

    // The same decoding as a reply body read whole as UTF-8 text.
    const auto text = juce::String::fromUTF8 (reinterpret_cast<const char*> (data), static_cast<int> (size));

    if (auto challenge = CloudReplyParser::parseLoginChallenge (text))
        (void) challenge->proof.length();
    (void) CloudReplyParser::parseToken (text);
    requireSoundTrust (text);
    requireSoundTrust (CloudReplyParser::parseFileAddress (text));
    if (auto release = CloudReplyParser::parseRelease (text))
        requireConsistentRelease (*release);
    if (auto image = CloudReplyParser::parseVersionFile (text, "macos"))
    {
        if (image->url.isEmpty())
            std::abort();
        requireSoundTrust (image->url);
    }
    return 0;
}
