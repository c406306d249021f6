#include <gtest/gtest.h>

#include "cloud/CloudReplyParser.h"
#include "cloud/CloudFixture.h"

namespace
{
struct Reader
{
    const char* name;
    const char* reply;
    bool (*reads) (const juce::String&);
};

const Reader readers[] = {
    { "login challenge", R"({"client":{"proof":"p","proofSalt":"s","salt":"t"},"responsePath":"/r","user":{}})",
      [] (const juce::String& t) { return CloudReplyParser::parseLoginChallenge (t).has_value(); } },
    { "token", R"({"success":true,"token":"tok","uuid":"u"})",
      [] (const juce::String& t) { return CloudReplyParser::parseToken (t).isNotEmpty(); } },
    { "release", R"({"version":"1.4.0","binaries":[]})",
      [] (const juce::String& t) { return CloudReplyParser::parseRelease (t).has_value(); } },
    { "file address", R"({"s3Url":"https://h/f"})",
      [] (const juce::String& t) { return CloudReplyParser::parseFileAddress (t).isNotEmpty(); } },
    { "version file", R"({"downloads":{"macos":{"url":"https://h/x","checksum":"c","bytes":1}}})",
      [] (const juce::String& t) { return CloudReplyParser::parseVersionFile (t, "macos").has_value(); } },
};

/** The reply with one more member first, arrays nested depth deep (behind "[" and the prefix). */
juce::String withDeepMember (const char* reply, const std::string& prefix, int depth)
{
    std::string text = "{\"deep\":" + (prefix.empty() ? std::string() : "[" + prefix);
    text += juce::String::repeatedString ("[", depth).toStdString() + juce::String::repeatedString ("]", depth).toStdString();
    text += std::string (",") + (reply + 1);
    return juce::String::fromUTF8 (text.data(), (int) text.size());
}
} // namespace

TEST (CloudReplies, EveryReaderRefusesARepliesNestedDeep)
{
    // The framework's parser steps over a lead byte without its continuation by the length
    // the lead byte announces, quotes and zero bytes included.
    const std::string prefixes[] = { "", "\xea\"", std::string ("\xea\0", 2) };
    for (auto& reader : readers)
    {
        SCOPED_TRACE (reader.name);
        EXPECT_TRUE (reader.reads (reader.reply));
        EXPECT_TRUE (reader.reads (withDeepMember (reader.reply, "", 100)));
        for (auto& prefix : prefixes)
            for (int depth : { 11000, 300000 })
                EXPECT_FALSE (reader.reads (withDeepMember (reader.reply, prefix, depth))) << prefix.size() << " " << depth;
    }
}

using CloudDeepReplies = CloudFixture;

TEST_F (CloudDeepReplies, AReplyNestedDeepIsAFailedAttemptOnTheWorker)
{
    const auto path = release ("zandorvik/synth/alpha");
    server.route (path, { 200, withDeepMember (R"({"version":"1.4.0","binaries":[]})", "", 11000).toStdString() });
    cloud.latestFirmwareKnown = false;
    run (ACTION_LATEST_FIRMWARE);
    EXPECT_TRUE (cloud.latestFirmwareKnown);
    EXPECT_EQ (cloud.copyResults().latestFirmwareVersion, "");
    EXPECT_EQ (apiRequests (path), 5);
}
