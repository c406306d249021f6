/*
 * Runs the cloud client against a local server and checks its digests, login, lookups and
 * shutdown. A typical test routes replies on the server, gives the client an action and then reads
 * its ready flags and copied results. Work is done in the background, so results are read only
 * after run returns or settles succeeds. A login takes two requests before the first lookup, and
 * failed attempts are repeated up to a limit, which is why many tests count requests per address.
 * The shutdown tests first wait until the client is really held up and then time its destruction.
 */
#include "cloud/CloudFixture.h"

#include "app/CloudFirmwarePreview.h"
#include "support/StalledNameLookup.h"

namespace
{
const juce::String latestPath ("/api/v2/firmware/zandorvik/synth/alpha/latest");
} // namespace

//==============================================================================
TEST (CloudDigests, Sha256OfHexAndChecksumRules)
{
    EXPECT_EQ (KelvorinthCloud::computeSHA256 (""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    // Non-digits are skipped and a last digit without a partner is dropped.
    EXPECT_EQ (KelvorinthCloud::computeSHA256 ("ab-c"), KelvorinthCloud::computeSHA256 ("AB"));

    const auto data = juce::MemoryBlock ("abc", 3);
    const auto digest = juce::MD5 (data).toHexString();
    using Rule = KelvorinthCloud::ChecksumRule;
    struct Case { juce::String checksum; Rule rule; bool passes; };
    // Blanks around a checksum and its letter case are ignored. The rule only matters when there
    // is no checksum to compare: an empty one fails under mustVerify and passes under
    // mayBeUnverifiable, but a digest of other data fails under both.
    const Case cases[] = {
        { digest, Rule::mustVerify, true },
        { " " + digest.toUpperCase() + "\n", Rule::mustVerify, true },
        { juce::MD5 (juce::MemoryBlock ("abd", 3)).toHexString(), Rule::mustVerify, false },
        { "[]", Rule::mustVerify, false },
        { "", Rule::mustVerify, false },
        { "", Rule::mayBeUnverifiable, true },
        { juce::MD5 (juce::MemoryBlock ("abd", 3)).toHexString(), Rule::mayBeUnverifiable, false },
    };
    for (auto& c : cases)
        EXPECT_EQ (KelvorinthCloud::verifyChecksum (data, c.checksum, c.rule), c.passes) << c.checksum;
}

TEST (CloudDigests, AStopRequestCutsTheDigestShortAndFailsIt)
{
    // The content is left unset; the digest is taken from the same block, so it matches whatever
    // the block holds.
    juce::MemoryBlock data (1 << 20);
    const auto digest = juce::MD5 (data).toHexString();
    // The case of 100 needs at least 101 questions within one mebibyte, so the stop request has to
    // be asked for about every 10 KB or more often.
    for (const int readsBeforeStop : { 0, 1, 100 })
    {
        int reads = 0;
        // Answers no for the given number of calls and then yes: with 1, the first call compares 1
        // > 1 and the second 2 > 1, so two reads are expected.
        const auto stop = [&reads, readsBeforeStop] { return ++reads > readsBeforeStop; };
        EXPECT_FALSE (KelvorinthCloud::verifyChecksum (data, digest, KelvorinthCloud::ChecksumRule::mustVerify, stop))
            << readsBeforeStop;
        // The digest is left as soon as the request is seen.
        EXPECT_EQ (reads, readsBeforeStop + 1);
    }
    // The same data passes when no stop is requested, so the failures above come from the stop
    // alone.
    EXPECT_TRUE (KelvorinthCloud::verifyChecksum (data, digest, KelvorinthCloud::ChecksumRule::mustVerify, [] { return false; }));
}

TEST (CloudReplies, DatabaseNamesStayInsideTheirFolder)
{
    for (auto* good : { "krandavex_qvlo.db", "A.DB" })
        EXPECT_TRUE (CloudReplyParser::isSafeDatabaseName (good)) << good;
    // A name needs something before its extension, and the extension must be all lower or all
    // upper case, so x.Db is refused. Both kinds of slash are refused, whichever platform the
    // client runs on.
    for (auto* bad : { "", ".db", "../x.db", "a/b.db", "a\\b.db", "/tmp/x.db", "x.Db", "x.txt" })
        EXPECT_FALSE (CloudReplyParser::isSafeDatabaseName (bad)) << bad;
}

//==============================================================================
using CloudLogin = CloudFixture;

TEST_F (CloudLogin, LogsInAndSendsEachHeaderAsAFieldOfItsOwn)
{
    server.route (latestPath, { 200, R"({"version":"1.2.3"})" });
    run (ACTION_LATEST_FIRMWARE);

    EXPECT_TRUE (cloud.loggedIn);
    EXPECT_TRUE (cloud.latestFirmwareKnown);
    EXPECT_EQ (cloud.copyResults().latestFirmwareVersion, "1.2.3");

    const auto requests = server.requests();
    // Two requests belong to the login and the third is the lookup. The assertion ends the test
    // here, because the lines below index into the list.
    ASSERT_EQ (requests.size(), 3);
    EXPECT_EQ (requests[0].path, "/api/v2/auth/tokens");
    EXPECT_EQ (requests[1].path, "/api/v2/auth/response");
    // Taken as a copy because operator[] on a map may insert and is not available on the const
    // list.
    auto lookup = requests[2].headers;
    EXPECT_EQ (lookup["authorization"], "Bearer " + LocalCloudServer::token);
    EXPECT_EQ (lookup["accept"], "application/json");
    // The secret itself never travels.
    for (auto& request : requests)
        EXPECT_FALSE (request.body.contains (LocalCloudServer::clientSecret.substring (0, 64)));
}

TEST_F (CloudLogin, AnUpperCaseProofIsTheSameDigest)
{
    // The server sends its proof in upper case; a comparison of plain text would take it for a
    // wrong one and never log in.
    server.upperCaseProof = true;
    server.route (latestPath, { 200, R"({"version":"1.2.3"})" });
    run (ACTION_LATEST_FIRMWARE);
    EXPECT_TRUE (cloud.loggedIn);
}

TEST_F (CloudLogin, AWrongProofSendsNothingFurtherAndEndsTheLookup)
{
    // The client checks the server's proof before it sends its own response. A mismatch therefore
    // repeats the first login step until the attempts are used up, and the second step is never
    // reached.
    server.badProof = true;
    run (ACTION_LATEST_FIRMWARE);

    EXPECT_FALSE (cloud.loggedIn);
    EXPECT_EQ (apiRequests ("/api/v2/auth/tokens"), KelvorinthCloud::maxFailedAttempts);
    EXPECT_EQ (apiRequests ("/api/v2/auth/response"), 0);
    EXPECT_TRUE (cloud.latestFirmwareKnown);
    EXPECT_TRUE (cloud.copyResults().latestFirmwareVersion.isEmpty());
}

TEST_F (CloudLogin, TheResponseGoesOnlyBelowTheExactRoot)
{
    struct Case { juce::String announced; bool logsIn; };
    // The announced address may be a path or a full address. A full one counts only if it begins
    // with the root; finding the root's text somewhere inside is not enough.
    const Case cases[] = {
        { "/auth/response", true },
        { server.rootUrl() + "/auth/response", true },
        // Another address that merely contains the root's text is taken as a path below the root.
        { "http://127.0.0.1:1/x?" + server.rootUrl() + "/auth/response", false },
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.announced);
        server.responsePath = c.announced;
        // The announced address is only used during a login, so each case has to start logged out.
        cloud.loggedIn = false;
        run (ACTION_LATEST_FIRMWARE);
        EXPECT_EQ (cloud.loggedIn.load(), c.logsIn);
    }
}

TEST_F (CloudLogin, EveryActionEndsWhenTheLoginCannotSucceed)
{
    // This address refuses connections, so no login can succeed. Each action still has to raise
    // its own ready flag, or whoever waits for it would wait forever.
    cloud.setService ({ LocalCloudServer::refusingRootUrl(), LocalCloudServer::clientId, LocalCloudServer::clientSecret });
    run (ACTION_APP_VERSION_CHECK, "voxmaranth", "voxmaranth");
    EXPECT_TRUE (cloud.appVersionReady);
    run (ACTION_WELCOME_FIRMWARE_VERSION);
    EXPECT_TRUE (cloud.previewReady);
    // The model is filled in even without a version, so a reader can tell which instrument the
    // empty result belongs to.
    EXPECT_EQ (cloud.copyResults().previewModel, "alpha");

    // Without credentials nothing is sent at all.
    cloud.setService ({ server.rootUrl(), {}, {} });
    run (ACTION_LATEST_FIRMWARE);
    EXPECT_TRUE (cloud.latestFirmwareKnown);
    EXPECT_TRUE (server.requests().isEmpty());
}

TEST_F (CloudLogin, A401DropsTheTokenAndTheLookupIsRepeatedAfterANewLogin)
{
    server.route (latestPath, { 200, R"({"version":"2.0.0"})" });
    // Only the first lookup is answered with 401. The order is login, lookup refused, login,
    // lookup answered, which makes two requests to each address counted below.
    server.unauthorisedReplies = 1;
    run (ACTION_LATEST_FIRMWARE);
    EXPECT_EQ (cloud.copyResults().latestFirmwareVersion, "2.0.0");
    EXPECT_EQ (apiRequests ("/api/v2/auth/tokens"), 2);
    EXPECT_EQ (apiRequests (latestPath), 2);
}

//==============================================================================
using CloudLookups = CloudFixture;

TEST_F (CloudLookups, EveryReplyEndsTheLatestFirmwareLookup)
{
    // expectedGets of -1 means the requests are not counted; announced tells whether the ready
    // flag is expected.
    struct Case { const char* name; LocalCloudServer::Reply reply; int expectedGets; juce::String version; bool announced; };
    // A 404 is a final answer and costs one request. A server error, unreadable JSON, a short body
    // or a timeout is a failed attempt and is repeated until five have been made.
    const Case cases[] = {
        { "answer", { 200, R"({"version":"1.4.0","binaries":[]})" }, 1, "1.4.0", true },
        // A release without a version ends the lookup without a result.
        { "no version", { 200, R"({"binaries":[]})" }, 1, "", false },
        { "not found", { 404, "{}" }, 1, "", true },
        { "server error", { 500, "{}" }, 5, "", true },
        { "bad JSON", { 200, R"({"version":"1.)" }, 5, "", true },
        { "not an object", { 200, R"(["1.4.0"])" }, 5, "", true },
        { "short body", { 200, R"({"version":"1.4.0"})", 0, 5 }, 5, "", true },
        // The server still holds the last attempt when the client has given up: not counted.
        { "slow reply", { 200, R"({"version":"1.4.0"})", 1500 }, -1, "", true },
    };
    // Far below the 1500 ms of the slow reply, so each attempt there ends by timeout.
    cloud.connectionTimeoutMs = 500;
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // The index at the end keeps the names apart: the server error, case 3 with five requests,
        // becomes m-53. No case inherits requests counted for another.
        const auto model = juce::String ("m-") + juce::String (c.expectedGets) + juce::String ((juce::int64) (&c - cases));
        const auto path = release ("zandorvik/synth/" + model);
        server.route (path, c.reply);
        cloud.latestFirmwareKnown = false;
        run (ACTION_LATEST_FIRMWARE, "synth", model);
        EXPECT_EQ (cloud.latestFirmwareKnown.load(), c.announced);
        if (c.announced)
        {
            EXPECT_EQ (cloud.copyResults().latestFirmwareVersion, c.version);
        }
        if (c.expectedGets >= 0)
        {
            EXPECT_EQ (apiRequests (path), c.expectedGets);
        }
    }
}

TEST_F (CloudLookups, EmptyPartsAreLeftOutOfTheAddress)
{
    // With family and model empty, the address must go straight from the brand to its end, without
    // empty segments between slashes.
    server.route (release ("zandorvik"), { 200, R"({"version":"0.9.1"})" });
    run (ACTION_LATEST_FIRMWARE, "", "");
    EXPECT_EQ (cloud.copyResults().latestFirmwareVersion, "0.9.1");
}

TEST_F (CloudLookups, TheDetailCardReadsThePreviewVersion)
{
    server.route (latestPath, { 200, R"({"version":"5.1.0"})" });
    // The 404 stands for an instrument without a release, which the second half of the test asks
    // for.
    server.route (release ("zandorvik/synth/beta"), { 404, "{}" });
    CloudFirmwarePreview preview (cloud);

    preview.requestLatestFirmware ("synth", "alpha");
    ASSERT_TRUE (settles());
    // The result is handed over once: the next call without a new request returns nothing, so a
    // card cannot show the same answer twice.
    auto result = preview.takeResult();
    ASSERT_TRUE (result.has_value());
    EXPECT_EQ (result->cloudModel, "alpha");
    EXPECT_EQ (result->versionText, "5.1.0");
    EXPECT_FALSE (preview.takeResult().has_value());

    preview.requestLatestFirmware ("synth", "beta");
    ASSERT_TRUE (settles());
    result = preview.takeResult();
    // A missing release still gives a result with its model and an empty text, so the card learns
    // that the lookup is over.
    ASSERT_TRUE (result.has_value());
    EXPECT_EQ (result->cloudModel, "beta");
    EXPECT_TRUE (result->versionText.isEmpty());
}

TEST_F (CloudLookups, TheDatabaseLookupTakesTheLastSafeDatabase)
{
    // The last two files come later in the list but have refused names, and fw.syx is no database.
    // That leaves first.db and second.DB, of which the later one wins.
    server.route (latestPath, { 200, R"({"binaries":[
        {"filename":"fw.syx","downloadUrl":"x"},
        {"filename":"first.db","downloadUrl":"https://h/first","checksum":"c1","bytes":10},
        {"filename":"second.DB","downloadUrl":"https://h/second","checksum":"c2","bytes":20},
        {"filename":"mixed.Db","downloadUrl":"https://h/mixed"},
        {"filename":"../outside.db","downloadUrl":"https://h/outside"}]})" });
    run (ACTION_DATABASE_LOOKUP);
    EXPECT_TRUE (cloud.databaseLookupDone);
    EXPECT_EQ (cloud.copyResults().latestDatabaseName, "second.DB");
    // The checksum has to come from the same entry as the name, or a correct download would fail
    // its check.
    EXPECT_EQ (cloud.copyResults().latestDatabaseChecksum, "c2");
}

TEST_F (CloudLookups, AResultOfAForgottenInstrumentIsDiscarded)
{
    // The 400 ms keep the first answer outstanding while the instrument is forgotten and the next
    // one is asked for.
    server.route (latestPath, { 200, R"({"version":"1.0.0"})", 400 });
    server.route (release ("zandorvik/synth/beta"), { 200, R"({"version":"2.0.0"})" });
    ask (ACTION_LATEST_FIRMWARE);
    // Waits until the server has the first request. Forgetting earlier could drop the action
    // before it is sent, and there would be no late result to discard.
    while (apiRequests (latestPath) == 0)
        juce::Thread::sleep (5);
    // The answer with 1.0.0 belongs to the forgotten instrument and must neither overwrite 2.0.0
    // nor cost the second lookup an extra request.
    cloud.forgetInstrument();
    ask (ACTION_LATEST_FIRMWARE, "synth", "beta");
    ASSERT_TRUE (settles());
    EXPECT_EQ (cloud.copyResults().latestFirmwareVersion, "2.0.0");
    EXPECT_EQ (apiRequests (release ("zandorvik/synth/beta")), 1);
}

//==============================================================================
TEST (CloudShutdown, QuittingDoesNotWaitForAStalledRequest)
{
    // A minute is far beyond the one second allowed for quitting, so a client that waits for the
    // reply cannot pass by luck.
    constexpr int heldMs = 60000;
    const juce::String filePath ("/files/held.syx");
    // At 10 bytes every 50 ms this body would take 500 seconds. Unlike a silent server it keeps
    // the transfer moving, so quitting has to be noticed between pieces of data as well.
    LocalCloudServer::Reply trickle { 200, std::string (100000, ' ') };
    trickle.trickleBytes = 10;
    trickle.trickleEveryMs = 50;
    // stall sets up the server and starts the client; held is the address at which it gets stuck.
    // With heldAfterTheAnswer the client is busy after a reply has arrived, so the test waits for
    // the answer instead of the request.
    struct Case
    {
        const char* name;
        std::function<void (LocalCloudServer&, KelvorinthCloud&)> stall;
        juce::String held;
        bool heldAfterTheAnswer = false;
    };
    const Case cases[] = {
        { "first login step", [] (LocalCloudServer& server, KelvorinthCloud& client)
          {
              server.loginDelayMs = heldMs;
              client.setActionTypeAndInfo (ACTION_LATEST_FIRMWARE, "zandorvik", "synth", "alpha");
          }, "/api/v2/auth/tokens" },
        { "lookup", [] (LocalCloudServer& server, KelvorinthCloud& client)
          {
              server.route (latestPath, { 200, R"({"version":"1.0.0"})", heldMs });
              client.setActionTypeAndInfo (ACTION_LATEST_FIRMWARE, "zandorvik", "synth", "alpha");
          }, latestPath },
        { "firmware file", [filePath] (LocalCloudServer& server, KelvorinthCloud& client)
          {
              server.route (latestPath, { 200, ("{\"version\":\"1.0.0\",\"binaries\":[{\"filename\":\"held.syx\",\"downloadUrl\":\""
                                                + server.baseUrl() + filePath + "\",\"bytes\":4,\"checksum\":\"\"}]}").toStdString() });
              // The four bytes match the listed size, so the delay is the only thing that holds
              // this download.
              server.route (filePath, { 200, "abcd", heldMs });
              // The download follows the lookup it reads.
              client.setActionTypeAndInfo (ACTION_LATEST_FIRMWARE, "zandorvik", "synth", "alpha");
              client.setActionTypeAndInfo (ACTION_FIRMWARE_DOWNLOAD, "zandorvik", "synth", "alpha");
          }, filePath },
        { "trickling lookup", [trickle] (LocalCloudServer& server, KelvorinthCloud& client)
          {
              server.route (latestPath, trickle);
              client.setActionTypeAndInfo (ACTION_LATEST_FIRMWARE, "zandorvik", "synth", "alpha");
          }, latestPath },
        { "trickling firmware file", [filePath, trickle] (LocalCloudServer& server, KelvorinthCloud& client)
          {
              // The listed size equals the length of the trickled body, which keeps the download
              // busy rather than refused for its size.
              server.route (latestPath, { 200, ("{\"version\":\"1.0.0\",\"binaries\":[{\"filename\":\"held.syx\",\"downloadUrl\":\""
                                                + server.baseUrl() + filePath + "\",\"bytes\":100000,\"checksum\":\"\"}]}").toStdString() });
              server.route (filePath, trickle);
              client.setActionTypeAndInfo (ACTION_LATEST_FIRMWARE, "zandorvik", "synth", "alpha");
              client.setActionTypeAndInfo (ACTION_FIRMWARE_DOWNLOAD, "zandorvik", "synth", "alpha");
          }, filePath },
        { "parse of a mebibyte of different keys", [] (LocalCloudServer& server, KelvorinthCloud& client)
          {
              std::string body ("{");
              // The loop stops within 32 bytes of a mebibyte (1048576), and the 18 characters
              // added afterwards still fit below it. Because no key repeats, the parsed object
              // keeps growing, so the stop request has to take effect during the parse itself.
              for (int i = 0; body.size() < (1u << 20) - 32; ++i)
                  body += "\"key" + std::to_string (i) + "\":0,";
              body += "\"version\":\"1.0.0\"}";
              server.route (latestPath, { 200, body });
              client.setActionTypeAndInfo (ACTION_LATEST_FIRMWARE, "zandorvik", "synth", "alpha");
          }, latestPath, true },
        { "pause after a failed attempt", [] (LocalCloudServer& server, KelvorinthCloud& client)
          {
              // After the first 500 reply the client pauses for a minute before it tries again;
              // quitting has to cut that pause short.
              client.retryPauseMs = heldMs;
              server.route (latestPath, { 500, "{}" });
              client.setActionTypeAndInfo (ACTION_LATEST_FIRMWARE, "zandorvik", "synth", "alpha");
          }, latestPath, true },
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        LocalCloudServer server; // its own, since it holds the one reply it is asked for
        // Held by pointer so that its destruction can be timed. Declared after the server, it is
        // also destroyed first if the assertion below leaves the test early.
        auto client = std::make_unique<KelvorinthCloud>();
        client->setService ({ server.rootUrl(), LocalCloudServer::clientId, LocalCloudServer::clientSecret });
        c.stall (server, *client);
        // The clock may start only when the client is really held. Quitting before that would
        // measure an idle client.
        ASSERT_TRUE (c.heldAfterTheAnswer ? server.awaitAnswer (c.held) : server.awaitRequest (c.held));

        const auto start = juce::Time::getMillisecondCounterHiRes();
        // The destructor has to break off whatever the client is doing and return; this call is
        // the time being measured.
        client.reset();
        const auto quitMs = juce::Time::getMillisecondCounterHiRes() - start;
        // Blanks become underscores to give a usable property name, for example
        // first_login_step_quit_ms.
        RecordProperty (juce::String (c.name).replaceCharacter (' ', '_').toStdString() + "_quit_ms", (int) quitMs);
        EXPECT_LE (quitMs, 1000.0);
    }
}

// A resolver that does not answer holds the host-name lookup inside libcurl; quitting then leaves
// the lookup to end on its own instead of waiting for it.
TEST (CloudShutdown, QuittingDoesNotWaitForAHostNameLookup)
{
    // Declared before the client, so it is destroyed after it, also when an assertion ends the
    // test early.
    const StalledNameLookup::Releaser releaser;
    auto client = std::make_unique<KelvorinthCloud>();
    // The name lies in the stalled domain, so the first login request already gets stuck before
    // any connection exists.
    client->setService ({ juce::String ("https://cloud.") + StalledNameLookup::domain + "/", LocalCloudServer::clientId,
                          LocalCloudServer::clientSecret });
    client->setActionTypeAndInfo (ACTION_LATEST_FIRMWARE, "zandorvik", "synth", "alpha");
    // Quitting is timed only once the lookup has begun; the wait has a limit, so a lookup that
    // never starts fails the test instead of hanging it.
    ASSERT_TRUE (StalledNameLookup::awaitLookup (10000));

    const auto start = juce::Time::getMillisecondCounterHiRes();
    client.reset();
    const auto quitMs = juce::Time::getMillisecondCounterHiRes() - start;
    RecordProperty ("quit_ms", (int) quitMs);
    EXPECT_LE (quitMs, 1000.0);
}
