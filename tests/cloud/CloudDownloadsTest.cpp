#include "cloud/CloudFixture.h"

#include "platform/PlatformPaths.h"
#include "support/TempFolder.h"

namespace
{
const juce::String latestPath ("/api/v2/firmware/zandorvik/synth/alpha/latest");

juce::String binary (const juce::String& name, const juce::String& url, int size, const juce::String& checksum)
{
    return "{\"filename\":\"" + name + "\",\"downloadUrl\":\"" + url + "\",\"bytes\":" + juce::String (size)
         + ",\"checksum\":\"" + checksum + "\"}";
}
} // namespace

/** The lookup of a release whose files the local server serves. */
class CloudDownloads : public CloudFixture
{
protected:
    void publishRelease (const juce::StringArray& binaries)
    {
        server.route (latestPath, { 200, ("{\"version\":\"1.5.0\",\"binaries\":[" + binaries.joinIntoString (",") + "]}").toStdString() });
        run (ACTION_LATEST_FIRMWARE);
        ASSERT_TRUE (cloud.latestFirmwareKnown);
    }

    juce::String file (const juce::String& name) const { return server.baseUrl() + "/files/" + name; }

    const juce::MemoryBlock image { "\xF0\x00\x3B\x6E\x00\x01\x39\x00\x10\x01\xF7", 11 };
};

TEST_F (CloudDownloads, FirmwareFilesAreHandedOverOnlyWhenEveryOneIsVerified)
{
    struct Case { const char* name; int listedSize; juce::String checksum; int truncateTo; bool ready; };
    const Case cases[] = {
        { "verified", (int) image.getSize(), md5 (image), -1, true },
        { "digest in upper case", (int) image.getSize(), md5 (image).toUpperCase(), -1, true },
        { "wrong checksum", (int) image.getSize(), md5 (bytes ("x")), -1, false },
        { "no checksum", (int) image.getSize(), "[]", -1, false },
        { "one byte short", (int) image.getSize() + 1, md5 (image), -1, false },
        { "truncated download", (int) image.getSize(), md5 (image), 4, false },
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        LocalCloudServer::Reply served { 200, std::string (static_cast<const char*> (image.getData()), image.getSize()), 0, c.truncateTo };
        server.route ("/files/fw.syx", served);
        cloud.latestFirmwareKnown = false;
        publishRelease ({ binary ("fw.syx", file ("fw.syx"), c.listedSize, c.checksum),
                          binary ("krandavex.db", file ("db"), 3, "") });
        run (ACTION_FIRMWARE_DOWNLOAD);
        EXPECT_FALSE (cloud.firmwareDownloading);
        EXPECT_EQ (cloud.firmwareDownloadDone.load(), c.ready);
        if (c.ready)
        {
            const auto items = cloud.takeFirmwareItems();
            ASSERT_EQ (items.size(), 1);
            EXPECT_EQ (items[0].filename, "fw.syx");
            EXPECT_TRUE (items[0].verified);
            EXPECT_EQ (items[0].data, image);
        }
    }
}

TEST_F (CloudDownloads, AReleaseWithoutFirmwareFilesEndsWithAnEmptyList)
{
    publishRelease ({ binary ("krandavex.db", file ("db"), 3, "") });
    run (ACTION_FIRMWARE_DOWNLOAD);
    EXPECT_TRUE (cloud.firmwareDownloadDone);
    EXPECT_TRUE (cloud.takeFirmwareItems().isEmpty());
}

TEST_F (CloudDownloads, ASingleImageComesFromThePerVersionAddress)
{
    server.serveFile ("/files/whole.bin", image);
    server.route ("/api/v2/firmware/zandorvik/synth/alpha/1.5.0/60", { 200, ("{\"s3Url\":\"" + file ("whole.bin") + "\"}").toStdString() });
    server.route (latestPath, { 200, ("{\"version\":\"1.5.0\",\"brand\":\"zandorvik\",\"family\":\"synth\",\"model\":\"alpha\",\"bytes\":"
                                      + juce::String ((int) image.getSize()) + ",\"checksum\":\"" + md5 (image) + "\",\"binaries\":[]}").toStdString() });
    run (ACTION_LATEST_FIRMWARE);
    run (ACTION_FIRMWARE_DOWNLOAD);
    ASSERT_TRUE (cloud.firmwareDownloadDone);
    EXPECT_EQ (cloud.takeFirmwareItems()[0].data, image);
}

TEST_F (CloudDownloads, AnAddressOutsideHttpsAndThisComputerIsNotFetched)
{
    publishRelease ({ binary ("fw.syx", "http://example.invalid/fw.syx", (int) image.getSize(), md5 (image)) });
    run (ACTION_FIRMWARE_DOWNLOAD);
    EXPECT_FALSE (cloud.firmwareDownloadDone);
}

TEST_F (CloudDownloads, NoFileIsFetchedFromAnotherHostThroughUserInfoOrARedirect)
{
    LocalCloudServer elsewhere ("127.0.0.2");
    elsewhere.serveFile ("/files/fw.syx", image);
    const auto otherPort = juce::String (elsewhere.port());
    server.route ("/files/moved", { 302, "", 0, -1, (elsewhere.baseUrl() + "/files/fw.syx").toStdString() });
    struct Case { const char* name; juce::String address; };
    const Case cases[] = {
        { "user info", "http://127.0.0.1:1@127.0.0.2:" + otherPort + "/files/fw.syx" },
        { "user info naming this server", "http://127.0.0.1:" + juce::String (server.port()) + "@127.0.0.2:" + otherPort + "/files/fw.syx" },
        { "redirect", file ("moved") },
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        cloud.latestFirmwareKnown = false;
        publishRelease ({ binary ("fw.syx", c.address, (int) image.getSize(), md5 (image)) });
        run (ACTION_FIRMWARE_DOWNLOAD);
        EXPECT_FALSE (cloud.firmwareDownloadDone);
        EXPECT_EQ (elsewhere.connections(), 0);
    }
}

TEST_F (CloudDownloads, ARedirectOnThisComputerIsFollowed)
{
    server.serveFile ("/files/fw.syx", image);
    server.route ("/files/moved", { 302, "", 0, -1, "/files/fw.syx" });
    publishRelease ({ binary ("fw.syx", file ("moved"), (int) image.getSize(), md5 (image)) });
    run (ACTION_FIRMWARE_DOWNLOAD);
    ASSERT_TRUE (cloud.firmwareDownloadDone);
    EXPECT_EQ (cloud.takeFirmwareItems()[0].data, image);
}

//==============================================================================
TEST_F (CloudDownloads, TheDatabaseIsSavedWholeAndVerifiedOrNotAtAll)
{
    const auto database = bytes ("SQLite format 3\0 pretend");
    const auto folder = PlatformPaths::getApplicationDataFolder().getChildFile ("Voxmaranth/alpha");
    const auto target = folder.getChildFile ("krandavex_alpha.db");
    folder.createDirectory();
    target.replaceWithText ("an older and longer database file");

    struct Case { const char* name; juce::String checksum; int listedSize; int truncateTo; bool saved; };
    const Case cases[] = {
        { "wrong checksum", md5 (bytes ("other")), (int) database.getSize(), -1, false },
        { "truncated", md5 (database), (int) database.getSize(), 5, false },
        { "size other than listed", md5 (database), (int) database.getSize() + 2, -1, false },
        { "no checksum listed, no size listed", "", 0, -1, true },
        { "verified", md5 (database), (int) database.getSize(), -1, true },
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        server.route ("/files/db", { 200, std::string (static_cast<const char*> (database.getData()), database.getSize()), 0, c.truncateTo });
        server.route (latestPath, { 200, ("{\"binaries\":[" + binary ("krandavex_alpha.db", file ("db"), c.listedSize, c.checksum) + "]}").toStdString() });
        cloud.databaseDownloadDone = false;
        run (ACTION_DATABASE_LOOKUP);
        run (ACTION_DATABASE_DOWNLOAD);
        EXPECT_FALSE (cloud.databaseDownloadRunning);
        EXPECT_EQ (cloud.databaseDownloadDone.load(), c.saved);
        juce::MemoryBlock onDisk;
        target.loadFileAsData (onDisk);
        EXPECT_EQ (onDisk == database, c.saved);
        if (c.saved)
        {
            EXPECT_EQ (cloud.copyResults().downloadedDatabasePath, target.getFullPathName());
        }
        // Nothing half-written is left beside it.
        EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFiles), 1);
        target.replaceWithText ("an older and longer database file");
    }
}

//==============================================================================
class CloudAppUpdate : public CloudDownloads
{
protected:
    void publishApplication (const juce::MemoryBlock& diskImage, const juce::String& versionFile)
    {
        server.serveFile ("/files/Voxmaranth-3.4.0.dmg", diskImage);
        server.route ("/files/version.json", { 200, versionFile.toStdString() });
        server.route ("/api/v2/firmware/zandorvik/voxmaranth/voxmaranth/3.4.0/60", { 200, ("{\"s3Url\":\"" + file ("version.json") + "\"}").toStdString() });
        server.route (release ("zandorvik/voxmaranth/voxmaranth"),
                      { 200, ("{\"version\":\"3.4.0\",\"brand\":\"zandorvik\",\"family\":\"voxmaranth\",\"model\":\"voxmaranth\",\"bytes\":"
                              + juce::String ((int) versionFile.getNumBytesAsUTF8()) + "}").toStdString() });
    }

    juce::String versionFileFor (const juce::MemoryBlock& diskImage, const juce::String& checksum) const
    {
        return "{\"downloads\":{\"macos\":{\"url\":\"" + file ("Voxmaranth-3.4.0.dmg") + "\",\"bytes\":"
             + juce::String ((int) diskImage.getSize()) + ",\"checksum\":\"" + checksum + "\"}}}";
    }

    void download()
    {
        cloud.appProgress = 0.0;
        cloud.appDownloadFinished = false;
        cloud.appDownloadSucceeded = false;
        run (ACTION_APP_DOWNLOAD, "voxmaranth", "voxmaranth");
        EXPECT_TRUE (cloud.appDownloadFinished);
    }

    const juce::MemoryBlock dmg = bytes ("pretend disk image of the application");
};

TEST_F (CloudAppUpdate, TheVersionLookupReadsTheVersionFile)
{
    publishApplication (dmg, versionFileFor (dmg, md5 (dmg)));
    run (ACTION_APP_VERSION_CHECK, "voxmaranth", "voxmaranth");
    EXPECT_TRUE (cloud.appVersionReady);
    EXPECT_TRUE (cloud.appDownloadInfoReady);
    EXPECT_EQ (cloud.copyResults().latestAppVersion, "3.4.0");
    EXPECT_EQ (cloud.copyResults().appFileName, "Voxmaranth-3.4.0.dmg");

    download();
    EXPECT_TRUE (cloud.appDownloadSucceeded);
    EXPECT_EQ (cloud.copyAppData(), dmg);
    EXPECT_EQ (cloud.appProgress.load(), 1.0);
}

TEST_F (CloudAppUpdate, AVersionFileWithoutThisSystemsImageEndsWithoutAVersion)
{
    publishApplication (dmg, R"({"downloads":{"windows":{"url":"https://h/x.exe"}}})");
    run (ACTION_APP_VERSION_CHECK, "voxmaranth", "voxmaranth");
    EXPECT_TRUE (cloud.appVersionReady);
    EXPECT_TRUE (cloud.copyResults().latestAppVersion.isEmpty());
    EXPECT_EQ (apiRequests (release ("zandorvik/voxmaranth/voxmaranth")), KelvorinthCloud::maxFailedAttempts);
}

TEST_F (CloudAppUpdate, AnImageThatFailsItsChecksIsDropped)
{
    publishApplication (dmg, versionFileFor (dmg, md5 (bytes ("another image"))));
    run (ACTION_APP_VERSION_CHECK, "voxmaranth", "voxmaranth");
    download();
    EXPECT_FALSE (cloud.appDownloadSucceeded);
    EXPECT_TRUE (cloud.copyAppData().isEmpty());
    // A further download needs a new lookup.
    EXPECT_FALSE (cloud.appDownloadInfoReady);
}

TEST_F (CloudAppUpdate, ALocalImageIsReadInsteadOfDownloaded)
{
    TempFolder temp;
    const auto local = temp.write ("Local.dmg", dmg);
    cloud.setLocalAppImagePath (local.getFullPathName());
    download();
    EXPECT_TRUE (cloud.appDownloadSucceeded);
    EXPECT_EQ (cloud.copyResults().appFileName, "Local.dmg");

    cloud.setLocalAppImagePath (temp.write ("Empty.dmg", juce::MemoryBlock()).getFullPathName());
    download();
    EXPECT_FALSE (cloud.appDownloadSucceeded);
}
