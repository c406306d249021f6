/*
 * Checks what CloudReplyParser accepts and what it reads from single fields. Tables of small
 * functions bring the different parsers to one signature, so the same loop can put the same
 * nesting depths or wrongly typed values to each of them. The tests call the parser directly,
 * apart from one that sends a deeply nested reply through the client to see how it counts there. A
 * field of the wrong type is expected to read as empty or 0, while a reply nested too deep is
 * refused as a whole.
 */
#include <gtest/gtest.h>

#include "cloud/CloudReplyParser.h"
#include "cloud/CloudFixture.h"

namespace
{
// One parser reduced to yes or no, with a reply it accepts. The lambdas capture nothing, so they
// convert to the plain function pointer.
struct Reader
{
    const char* name;
    const char* reply;
    bool (*reads) (const juce::String&);
};

// Parsers that return an optional count as reading when it holds a value, those that return text
// when the text is not empty. The sample replies therefore need a real token and address.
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
    // With no prefix and a depth of 2, {"a":1} becomes {"deep":[[]],"a":1}. The reply + 1 below
    // skips the reply's own opening brace, which this line has already written.
    std::string text = "{\"deep\":" + (prefix.empty() ? std::string() : "[" + prefix);
    text += juce::String::repeatedString ("[", depth).toStdString() + juce::String::repeatedString ("]", depth).toStdString();
    text += std::string (",") + (reply + 1);
    // The byte count is passed because one prefix holds a zero byte, at which a plain C string
    // would end.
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
        // A depth of 100 still has to be read, which shows that the added member alone is not the
        // reason for a refusal. Where the limit lies between 100 and 11000 is left open here.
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
    // Without a prefix the text is well-formed JSON, so only its depth can make the attempts fail.
    server.route (path, { 200, withDeepMember (R"({"version":"1.4.0","binaries":[]})", "", 11000).toStdString() });
    cloud.latestFirmwareKnown = false;
    run (ACTION_LATEST_FIRMWARE);
    EXPECT_TRUE (cloud.latestFirmwareKnown);
    EXPECT_EQ (cloud.copyResults().latestFirmwareVersion, "");
    // The refusal counts like a broken reply: it is retried until the attempts are used up, and
    // then an empty version is announced.
    EXPECT_EQ (apiRequests (path), 5);
}

namespace
{
/** A reply with the member's value in place of "@", and what the parser read from it. */
template <typename Value>
struct Field
{
    const char* name;
    const char* reply;
    Value (*read) (const juce::String&);
};

// The value is raw JSON and brings its own quotes: "3000" with quotes gives a text member, 3000
// without them a number.
juce::String withValue (const char* reply, const char* value) { return juce::String (reply).replace ("@", value); }

// A refused reply turns into a default Release, so through these helpers a refusal can look like a
// missing field. Where the difference matters, has_value is checked directly.
CloudReplyParser::Release releaseOf (const juce::String& text) { return CloudReplyParser::parseRelease (text).value_or (CloudReplyParser::Release {}); }
// getFirst gives a default Binary for an empty list, so a reply without files can be read too.
CloudReplyParser::Binary firstBinaryOf (const juce::String& text) { return releaseOf (text).binaries.getFirst(); }
CloudReplyParser::AppImage imageOf (const juce::String& text)
{
    return CloudReplyParser::parseVersionFile (text, "macos").value_or (CloudReplyParser::AppImage {});
}

const Field<juce::String> textFields[] = {
    { "version", R"({"version":@})", [] (const juce::String& t) { return releaseOf (t).version; } },
    { "model", R"({"model":@})", [] (const juce::String& t) { return releaseOf (t).model; } },
    { "release checksum", R"({"checksum":@})", [] (const juce::String& t) { return releaseOf (t).checksum; } },
    { "file name", R"({"binaries":[{"filename":@}]})", [] (const juce::String& t) { return firstBinaryOf (t).filename; } },
    { "file address", R"({"binaries":[{"downloadUrl":@}]})", [] (const juce::String& t) { return firstBinaryOf (t).downloadUrl; } },
    { "image checksum", R"({"downloads":{"macos":{"url":"https://h/x","checksum":@}}})", [] (const juce::String& t) { return imageOf (t).checksum; } },
    { "image address", R"({"downloads":{"macos":{"url":@}}})", [] (const juce::String& t) { return imageOf (t).url; } },
    { "s3Url", R"({"s3Url":@})", [] (const juce::String& t) { return CloudReplyParser::parseFileAddress (t); } },
};

const Field<int> sizeFields[] = {
    { "release size", R"({"bytes":@})", [] (const juce::String& t) { return releaseOf (t).bytes; } },
    { "file size", R"({"binaries":[{"filename":"a.syx","bytes":@}]})", [] (const juce::String& t) { return firstBinaryOf (t).bytes; } },
    { "image size", R"({"downloads":{"macos":{"url":"https://h/x","bytes":@}}})", [] (const juce::String& t) { return imageOf (t).bytes; } },
};
} // namespace

TEST (CloudReplies, ATextOfAnotherTypeIsAMissingText)
{
    struct Case { const char* value; const char* read; };
    // Numbers and booleans must not be turned into text: juce::var would readily give "140" for
    // 140, but the expected result is empty.
    const Case cases[] = {
        { R"("1.4.0")", "1.4.0" }, { R"({"a":"b"})", "" }, { "{}", "" }, { R"(["1.4.0"])", "" },
        { "[]", "" }, { "140", "" }, { "1.5", "" }, { "true", "" }, { "null", "" },
    };
    for (auto& field : textFields)
        for (auto& c : cases)
            EXPECT_EQ (field.read (withValue (field.reply, c.value)), c.read) << field.name << " " << c.value;

    for (auto* value : { R"({"a":1})", R"(["2.0"])", "2", "false" })
    {
        // A version of the wrong type leaves the release accepted but without a version. For the
        // client that is an answer, not a failed attempt to repeat.
        const auto release = CloudReplyParser::parseRelease (withValue (R"({"version":@})", value));
        ASSERT_TRUE (release.has_value());
        EXPECT_FALSE (release->hasVersion) << value;
    }
}

TEST (CloudReplies, ASizeIsAWholeNumberOrATextOfDigitsOnly)
{
    struct Case { const char* value; int read; };
    // A number counts by its value, so 3e3 and 3000.0 are 3000, while a text may hold digits only:
    // no sign, blank or 0x. 2147483647 is the largest int; one more reads as 0 and is neither
    // wrapped nor clamped. A listed 0 and an unusable size give the same result.
    const Case cases[] = {
        { "3000", 3000 }, { R"("3000")", 3000 }, { "0", 0 }, { "3e3", 3000 }, { "3000.0", 3000 },
        { "2147483647", 2147483647 }, { R"("2147483647")", 2147483647 },
        { R"("3000abc")", 0 }, { R"("30 00")", 0 }, { R"(" 3000")", 0 }, { R"("+3000")", 0 }, { R"("-3000")", 0 },
        { R"("")", 0 }, { R"("0x10")", 0 }, { R"("2147483648")", 0 }, { R"("99999999999999999999")", 0 },
        { "-1", 0 }, { "3000.5", 0 }, { "2147483648", 0 }, { "1e300", 0 },
        { "true", 0 }, { "null", 0 }, { "{}", 0 }, { "[3000]", 0 }, { R"({"bytes":3000})", 0 },
    };
    for (auto& field : sizeFields)
        for (auto& c : cases)
            EXPECT_EQ (field.read (withValue (field.reply, c.value)), c.read) << field.name << " " << c.value;
}
