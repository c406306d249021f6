#include "cloud/CloudReplyParser.h"

#include <cmath>
#include <limits>

#include "devices/JsonText.h"
#include "platform/PlainFileName.h"

namespace
{
bool has (const juce::var& object, const char* key)
{
    auto* o = object.getDynamicObject();
    return o != nullptr && o->hasProperty (key) && ! o->getProperty (key).isMethod();
}

bool hasText (const juce::var& object, const char* key)
{
    return has (object, key) && object[key].isString();
}

juce::var parseObject (const juce::String& text)
{
    juce::var parsed;
    // An array counts as an object to the framework; only a real object is a reply.
    return JsonText::parse (text, parsed).wasOk() && parsed.getDynamicObject() != nullptr ? parsed : juce::var();
}

bool endsWithOneOf (const juce::String& name, std::initializer_list<const char*> endings)
{
    for (auto* ending : endings)
        if (name.endsWith (ending))
            return true;
    return false;
}
} // namespace

juce::String CloudReplyParser::textOf (const juce::var& object, const char* key)
{
    return hasText (object, key) ? object[key].toString() : juce::String();
}

int CloudReplyParser::intOf (const juce::var& object, const char* key)
{
    if (! has (object, key))
        return 0;
    const auto value = object[key];
    constexpr auto largest = (juce::int64) std::numeric_limits<int>::max();
    if (value.isString())
    {
        // Digits only: "3000abc", "+3", " 3" or "" are no size.
        const auto digits = value.toString();
        if (digits.isEmpty() || digits.length() > 10 || ! digits.containsOnly ("0123456789"))
            return 0;
        const auto number = digits.getLargeIntValue();
        return number <= largest ? (int) number : 0;
    }
    if (value.isInt() || value.isInt64())
    {
        const auto number = (juce::int64) value;
        return number >= 0 && number <= largest ? (int) number : 0;
    }
    if (value.isDouble())
    {
        const double number = value;
        return number >= 0.0 && number <= (double) largest && std::floor (number) == number ? (int) number : 0;
    }
    return 0;
}

std::optional<CloudReplyParser::LoginChallenge> CloudReplyParser::parseLoginChallenge (const juce::String& body)
{
    const auto reply = parseObject (body);
    if (! (has (reply, "client") && has (reply, "responsePath") && has (reply, "user")))
        return std::nullopt;
    const auto client = reply["client"];
    if (! (client.getDynamicObject() != nullptr && hasText (client, "proof") && hasText (client, "proofSalt") && hasText (client, "salt")))
        return std::nullopt;
    return LoginChallenge { client["proof"].toString(), client["proofSalt"].toString(), client["salt"].toString(),
                            reply["responsePath"].isString() ? reply["responsePath"].toString() : juce::String() };
}

juce::String CloudReplyParser::parseToken (const juce::String& body)
{
    const auto reply = parseObject (body);
    if (! (has (reply, "success") && has (reply, "token") && has (reply, "uuid")))
        return {};
    const auto success = reply["success"];
    if (! success.isBool() || ! (bool) success || ! reply["token"].isString())
        return {};
    return reply["token"].toString();
}

std::optional<CloudReplyParser::Release> CloudReplyParser::parseRelease (const juce::String& body)
{
    const auto reply = parseObject (body);
    if (reply.getDynamicObject() == nullptr)
        return std::nullopt;
    Release release;
    release.hasVersion = hasText (reply, "version");
    release.version = textOf (reply, "version");
    release.brand = textOf (reply, "brand");
    release.family = textOf (reply, "family");
    release.model = textOf (reply, "model");
    release.checksum = textOf (reply, "checksum");
    release.bytes = intOf (reply, "bytes");
    if (auto* files = reply["binaries"].getArray())
        for (auto& file : *files)
            if (file.getDynamicObject() != nullptr)
                release.binaries.add ({ textOf (file, "filename"), textOf (file, "downloadUrl"),
                                        textOf (file, "checksum"), intOf (file, "bytes") });
    return release;
}

juce::String CloudReplyParser::parseFileAddress (const juce::String& body)
{
    const auto reply = parseObject (body);
    return hasText (reply, "s3Url") ? reply["s3Url"].toString() : juce::String();
}

std::optional<CloudReplyParser::AppImage> CloudReplyParser::parseVersionFile (const juce::String& text, const juce::String& platformKey)
{
    const auto file = parseObject (text);
    const auto downloads = file["downloads"];
    if (downloads.getDynamicObject() == nullptr)
        return std::nullopt;
    const auto entry = downloads[juce::Identifier (platformKey)];
    if (entry.getDynamicObject() == nullptr || textOf (entry, "url").isEmpty())
        return std::nullopt;
    return AppImage { textOf (entry, "url"), textOf (entry, "checksum"), intOf (entry, "bytes") };
}

std::optional<CloudReplyParser::Binary> CloudReplyParser::findDatabase (const Release& release)
{
    std::optional<Binary> database;
    for (auto& file : release.binaries)
        if (isSafeDatabaseName (file.filename))
            database = file;
    return database;
}

juce::Array<CloudReplyParser::Binary> CloudReplyParser::findFirmwareFiles (const Release& release)
{
    juce::Array<Binary> files;
    for (auto& file : release.binaries)
        if (endsWithOneOf (file.filename, { ".syx", ".SYX", ".bin", ".BIN" }))
            files.add (file);
    return files;
}

bool CloudReplyParser::isSafeDatabaseName (const juce::String& name)
{
    return PlainFileName::isPlain (name) && endsWithOneOf (name, { ".db", ".DB" }) && name.length() > 3;
}
