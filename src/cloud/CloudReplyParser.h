#pragma once

#include <optional>

#include <juce_core/juce_core.h>

/** Reads the cloud service's JSON replies and the application version file.
    Every reader takes text from outside and returns nothing for a reply it cannot use. */
class CloudReplyParser
{
public:
    /** The first login reply's challenge. */
    struct LoginChallenge
    {
        juce::String proof;
        juce::String proofSalt;
        juce::String salt;
        juce::String responsePath;
    };

    /** One file of a release's "binaries". */
    struct Binary
    {
        juce::String filename;
        juce::String downloadUrl;
        juce::String checksum;
        int bytes = 0;
    };

    /** A latest-release reply. */
    struct Release
    {
        bool hasVersion = false;
        juce::String version;
        juce::String brand, family, model;
        juce::String checksum;
        int bytes = 0;
        juce::Array<Binary> binaries;
    };

    /** The image of this system named by the application version file. */
    struct AppImage
    {
        juce::String url;
        juce::String checksum;
        int bytes = 0;
    };

    static std::optional<LoginChallenge> parseLoginChallenge (const juce::String& body);
    /** The token of a second login reply whose "success" is the boolean true; empty otherwise. */
    static juce::String parseToken (const juce::String& body);
    /** Nothing unless the body is a JSON object. */
    static std::optional<Release> parseRelease (const juce::String& body);
    /** The "s3Url" of a per-version reply; empty when missing. */
    static juce::String parseFileAddress (const juce::String& body);
    /** The entry "downloads"/platformKey of a version file, when it names an address. */
    static std::optional<AppImage> parseVersionFile (const juce::String& text, const juce::String& platformKey);

    /** The release's last device database (".db" or ".DB") whose name is safe, if any. */
    static std::optional<Binary> findDatabase (const Release& release);
    /** The release's firmware files (".syx", ".SYX", ".bin", ".BIN"), in order. */
    static juce::Array<Binary> findFirmwareFiles (const Release& release);

    /** A plain file name (PlainFileName::isPlain) ending in ".db" or ".DB". */
    static bool isSafeDatabaseName (const juce::String& name);

private:
    // A member of another type than the one named reads as missing: an empty text, a size of 0.
    /** A JSON string. */
    static juce::String textOf (const juce::var& object, const char* key);
    /** A whole number from 0 to the int range, or a text of digits only. */
    static int intOf (const juce::var& object, const char* key);
};
