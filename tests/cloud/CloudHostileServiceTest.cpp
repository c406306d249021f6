// The client against a service that stalls, trickles, redirects and sends what it should not.
#include "cloud/CloudFixture.h"

namespace
{
// Running an action without a family and model ends up asking this address, so such tests route
// their release here.
const juce::String latestPath ("/api/v2/firmware/zandorvik/synth/alpha/latest");

/** A body paced at 200 bytes a second: above the stalled-request floor, far below any useful rate. */
LocalCloudServer::Reply trickled (std::string body)
{
    // Ten bytes every 50 ms make a 600-byte body last about 3 seconds and a 1000-byte one about 5,
    // so a limit of 500 ms passes while bytes are still arriving.
    LocalCloudServer::Reply reply { 200, std::move (body) };
    reply.trickleBytes = 10;
    reply.trickleEveryMs = 50;
    return reply;
}

/** A release text padded with blanks to its listed length. */
std::string paddedTo (const juce::String& json, int length)
{
    auto text = json.toStdString();
    // The larger of the two lengths is used so that a text already longer than asked is not cut.
    // Blanks after the closing brace are legal JSON, so padding changes the size of a reply but
    // not what is read from it.
    text.resize ((size_t) juce::jmax (length, (int) text.size()), ' ');
    return text;
}
} // namespace

using CloudHostileService = CloudFixture;

TEST_F (CloudHostileService, AnApiRequestEndsAtItsDeadline)
{
    // The limit covers the whole request with its redirects. A limit on silence alone would not
    // end these cases, because something keeps arriving.
    cloud.requestDeadlineMs = 500;
    const auto answer = paddedTo (R"({"version":"1.4.0"})", 600);
    struct Case { const char* name; std::function<void (const juce::String& path)> serve; };
    const Case cases[] = {
        { "trickled body", [this, answer] (const juce::String& path) { server.route (path, trickled (answer)); } },
        // Each hop well within the deadline, the five together beyond it.
        { "slow redirects", [this, answer] (const juce::String& path)
          {
              // The first address leads on at once; path0 to path3 and the answer at path4 then
              // wait 150 ms each, 5 x 150 = 750 ms against the 500 ms allowed.
              for (int hop = 0; hop < 4; ++hop)
                  server.route (path + juce::String (hop), { 302, "", 150, -1, (path + juce::String (hop + 1)).toStdString() });
              server.route (path + "4", { 200, answer, 150 });
              server.route (path, { 302, "", 0, -1, (path + "0").toStdString() });
          } },
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto model = juce::String ("m") + juce::String ((int) (&c - cases));
        // A model of its own gives each case an address not asked for before, so the request count
        // below starts from zero.
        const auto path = release ("zandorvik/synth/" + model);
        c.serve (path);
        cloud.latestFirmwareKnown = false;
        run (ACTION_LATEST_FIRMWARE, "synth", model);
        // Running out of time still ends the lookup: it is announced with an empty version, so
        // code waiting for the flag is released.
        EXPECT_TRUE (cloud.latestFirmwareKnown);
        EXPECT_EQ (cloud.copyResults().latestFirmwareVersion, "");
        // Each attempt starts again at the first address, so this counts attempts and leaves the
        // later hops out.
        EXPECT_EQ (apiRequests (path), KelvorinthCloud::maxFailedAttempts);
    }
}

TEST_F (CloudHostileService, ADownloadEndsWhenAWindowBringsTooLittle)
{
    cloud.downloadWindowMs = 500;
    // A 500 ms window at 2000 bytes a second has to bring about 1000 bytes. The trickled body
    // brings about 100; the steady one brings 4096 every 100 ms, and its eight parts last longer
    // than one window.
    cloud.minDownloadBytesPerSecond = 2000;
    const std::string slowImage (1000, '\x11');
    const std::string steadyImage (8 * 4096, '\x22');
    LocalCloudServer::Reply steady { 200, steadyImage };
    steady.trickleBytes = 4096;
    steady.trickleEveryMs = 100;

    struct Case { const char* name; std::string image; LocalCloudServer::Reply served; bool ready; };
    // The first and the last case serve the same image, so only the pace can make their results
    // differ.
    const Case cases[] = {
        { "whole at once", slowImage, { 200, slowImage }, true },
        { "steady over several windows", steadyImage, steady, true },
        { "trickled", slowImage, trickled (slowImage), false },
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto filePath = "/files/" + juce::String ((int) (&c - cases)) + ".syx";
        server.route (filePath, c.served);
        const juce::MemoryBlock image (c.image.data(), c.image.size());
        // The listed size and checksum match the served image, so neither can be the cause of a
        // failed download.
        server.route (latestPath, { 200, ("{\"version\":\"1.5.0\",\"binaries\":[{\"filename\":\"fw.syx\",\"downloadUrl\":\"" + server.baseUrl()
                                          + filePath + "\",\"bytes\":" + juce::String ((int) c.image.size()) + ",\"checksum\":\""
                                          + md5 (image) + "\"}]}").toStdString() });
        cloud.latestFirmwareKnown = false;
        run (ACTION_LATEST_FIRMWARE);
        // The download uses the release that the lookup has just read, so it has to come second.
        // The two good cases leave firmwareDownloadDone set and the test does not clear it, so the
        // false expected for the trickled case relies on new work clearing it.
        run (ACTION_FIRMWARE_DOWNLOAD);
        EXPECT_EQ (cloud.firmwareDownloadDone.load(), c.ready);
        EXPECT_EQ (apiRequests (filePath), c.ready ? 1 : KelvorinthCloud::maxFailedAttempts);
    }
}

TEST_F (CloudHostileService, TheTokenGoesOnlyToTheOriginAsked)
{
    // Plain HTTP reaches only this computer, so the other origins are other ports and names.
    LocalCloudServer otherPort;
    const auto answer = R"({"version":"1.4.0"})";
    struct Case { const char* name; LocalCloudServer* target; juce::String location; bool tokenSent; };
    // The origin is compared as written, port included: localhost reaches the same server as the
    // base address and still does not get the token.
    const Case cases[] = {
        { "same origin", &server, "/moved/latest", true },
        { "same origin, written out", &server, server.baseUrl() + "/moved/latest", true },
        { "another port", &otherPort, otherPort.baseUrl() + "/moved/latest", false },
        { "another port by another name", &otherPort, "http://localhost:" + juce::String (otherPort.port()) + "/moved/latest", false },
        { "the same server by another name", &server, "http://localhost:" + juce::String (server.port()) + "/moved/latest", false },
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        c.target->route ("/moved/latest", { 200, answer });
        server.route (latestPath, { 302, "", 0, -1, c.location.toStdString() });
        const int before = c.target->requests().size();
        cloud.latestFirmwareKnown = false;
        run (ACTION_LATEST_FIRMWARE);
        EXPECT_EQ (cloud.copyResults().latestFirmwareVersion, "1.4.0");

        const auto requests = c.target->requests();
        // When the target is the asked server itself, the first request alone raises the count, so
        // it is the path of the last request that shows the redirect was followed.
        ASSERT_GT (requests.size(), before);
        const auto hop = requests.getLast();
        EXPECT_EQ (hop.path, "/moved/latest");
        EXPECT_EQ (hop.headers.count ("authorization") > 0, c.tokenSent);
        // The other headers still go along to a foreign origin; only the token is held back.
        EXPECT_EQ (hop.headers.count ("accept"), 1u);
    }
}

TEST_F (CloudHostileService, TheVersionFileIsCappedAsAnApiReply)
{
    const auto versionFile = juce::String (R"({"downloads":{"macos":{"url":")") + server.baseUrl()
                           + R"(/files/Voxmaranth.dmg","bytes":4,"checksum":"[]"}}})";
    struct Case { const char* name; int listed; bool read; };
    const Case cases[] = {
        { "at the cap", CloudHttp::maxReplyBytes, true },
        { "one byte over", CloudHttp::maxReplyBytes + 1, false },
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto filePath = "/files/version" + juce::String ((int) (&c - cases)) + ".json";
        server.route (filePath, { 200, paddedTo (versionFile, c.listed) });
        // The check takes three steps: the release names version 3.4.0, this address for that
        // version names the file, and the file holds the downloads.
        server.route ("/api/v2/firmware/zandorvik/voxmaranth/voxmaranth/3.4.0/60",
                      { 200, ("{\"s3Url\":\"" + server.baseUrl() + filePath + "\"}").toStdString() });
        // The size listed here equals the padded length of the served file, so the two cases
        // differ by a single byte.
        server.route (release ("zandorvik/voxmaranth/voxmaranth"),
                      { 200, ("{\"version\":\"3.4.0\",\"brand\":\"zandorvik\",\"family\":\"voxmaranth\",\"model\":\"voxmaranth\",\"bytes\":"
                              + juce::String (c.listed) + "}").toStdString() });
        cloud.appVersionReady = false;
        run (ACTION_APP_VERSION_CHECK, "voxmaranth", "voxmaranth");
        EXPECT_TRUE (cloud.appVersionReady);
        EXPECT_EQ (cloud.copyResults().latestAppVersion, c.read ? "3.4.0" : "");
        // Zero requests for the larger file show that the listed size is checked before the file
        // is asked for, not while it arrives.
        EXPECT_EQ (apiRequests (filePath), c.read ? 1 : 0);
    }
}

TEST_F (CloudHostileService, AFieldOfTheWrongTypeIsAMissingField)
{
    // The length is passed because the bytes include zeros, at which a plain C string would end.
    // It is also the 11 that the cases list as the size.
    const juce::MemoryBlock image ("\xF0\x00\x3B\x6E\x00\x01\x39\x00\x10\x01\xF7", 11);
    server.serveFile ("/files/fw.syx", image);
    const auto fileWithSize = [this, &image] (const char* bytes)
    {
        // The size goes in as raw JSON, so a case decides itself whether it is a number or a
        // quoted text.
        return "{\"version\":\"1.5.0\",\"binaries\":[{\"filename\":\"fw.syx\",\"downloadUrl\":\"" + server.baseUrl()
             + "/files/fw.syx\",\"bytes\":" + bytes + ",\"checksum\":\"" + md5 (image) + "\"}]}";
    };
    struct Case { const char* name; juce::String release; const char* version; bool filesReady; };
    const Case cases[] = {
        { "size as digits", fileWithSize (R"("11")"), "1.5.0", true },
        { "size with text after its digits", fileWithSize (R"("11abc")"), "1.5.0", false },
        { "size as a fraction", fileWithSize ("11.5"), "1.5.0", false },
        { "version as an object", R"({"version":{"major":1},"binaries":[]})", "", false },
        { "version as an array", R"({"version":["1.5.0"],"binaries":[]})", "", false },
        { "version as a number", R"({"version":150,"binaries":[]})", "", false },
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        server.route (latestPath, { 200, c.release.toStdString() });
        cloud.latestFirmwareKnown = false;
        cloud.previewReady = false;
        run (ACTION_WELCOME_FIRMWARE_VERSION);
        EXPECT_TRUE (cloud.previewReady);
        // The preview is announced even without a version, unlike the lookup that follows.
        EXPECT_EQ (cloud.copyResults().previewVersion, c.version);

        // Without a version the lookup ends with nothing to announce, and no download follows.
        run (ACTION_LATEST_FIRMWARE);
        EXPECT_EQ (cloud.latestFirmwareKnown.load(), juce::String (c.version).isNotEmpty());
        if (cloud.latestFirmwareKnown)
            run (ACTION_FIRMWARE_DOWNLOAD);
        EXPECT_EQ (cloud.firmwareDownloadDone.load(), c.filesReady);
        // Cleared after the check, since a case without a version starts no download and would
        // otherwise see the true left by an earlier one.
        cloud.firmwareDownloadDone = false;
    }
}
