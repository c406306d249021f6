#include "cloud/CloudFixture.h"

#include "cloud/CloudReplyParser.h"
#include "platform/PlatformPaths.h"
#include "support/ScopedEnvironment.h"
#include "support/TempFolder.h"

namespace
{
const juce::String latestPath ("/api/v2/firmware/zandorvik/synth/alpha/latest");
const juce::String longName = juce::String::repeatedString ("d", 300);
} // namespace

/** Names from a hostile service: the image's name, database names and the model folder. */
class CloudFileNames : public CloudFixture
{
protected:
    CloudFileNames() { outside.file ("home").createDirectory(); }

    juce::String file (const juce::String& name) const { return server.baseUrl() + "/files/" + name; }

    void publishImageAt (const juce::String& url)
    {
        const auto versionFile = "{\"downloads\":{\"macos\":{\"url\":\"" + url + "\",\"bytes\":" + juce::String ((int) dmg.getSize())
                               + ",\"checksum\":\"" + md5 (dmg) + "\"}}}";
        server.route ("/files/version.json", { 200, versionFile.toStdString() });
        server.route ("/api/v2/firmware/zandorvik/voxmaranth/voxmaranth/3.4.0/60", { 200, ("{\"s3Url\":\"" + file ("version.json") + "\"}").toStdString() });
        server.route (release ("zandorvik/voxmaranth/voxmaranth"),
                      { 200, ("{\"version\":\"3.4.0\",\"brand\":\"zandorvik\",\"family\":\"voxmaranth\",\"model\":\"voxmaranth\",\"bytes\":"
                              + juce::String ((int) versionFile.getNumBytesAsUTF8()) + "}").toStdString() });
    }

    void listDatabase (const juce::String& name)
    {
        server.route (latestPath, { 200, ("{\"binaries\":[{\"filename\":\"" + name + "\",\"downloadUrl\":\"" + file ("db")
                                          + "\",\"bytes\":" + juce::String ((int) database.getSize()) + ",\"checksum\":\"" + md5 (database) + "\"}]}")
                                             .toStdString() });
        run (ACTION_DATABASE_LOOKUP);
    }

    TempFolder outside;
    ScopedEnvironment home { "HOME", outside.file ("home").getFullPathName() };
    const juce::MemoryBlock dmg = bytes ("pretend disk image");
    const juce::MemoryBlock database = bytes ("SQLite format 3 pretend");
};

TEST_F (CloudFileNames, TheImageIsNamedByTheLastSegmentOfItsPathDecodedOnce)
{
    server.serveFileAtEveryOtherPath (dmg);
    struct Case { juce::String url; juce::String name; };
    const Case cases[] = {
        { file ("Voxmaranth-3.4.0.dmg"), "Voxmaranth-3.4.0.dmg" },
        { file ("Voxmaranth-3.4.0.dmg?signature=a/b.dmg"), "Voxmaranth-3.4.0.dmg" },
        { file ("Voxmaranth-3.4.0.dmg#part/x.dmg"), "Voxmaranth-3.4.0.dmg" },
        { file ("Voxmaranth%203.4.dmg"), "Voxmaranth 3.4.dmg" },
        { file ("%2e%2e"), ".." },
        { file ("%252e%252e"), "%2e%2e" },
        { file ("a%2f..%2fb"), "a/../b" },
        { file ("%7Euser"), "~user" },
        { file ("x%00y.dmg"), "" },
        { file ("x%0Ay.dmg"), "" },
        { server.baseUrl(), "" },
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.url);
        publishImageAt (c.url);
        run (ACTION_APP_VERSION_CHECK, "voxmaranth", "voxmaranth");
        ASSERT_TRUE (cloud.appDownloadInfoReady);
        EXPECT_EQ (cloud.copyResults().appFileName, c.name);

        cloud.appDownloadFinished = false;
        run (ACTION_APP_DOWNLOAD, "voxmaranth", "voxmaranth");
        ASSERT_TRUE (cloud.appDownloadSucceeded);
        EXPECT_EQ (cloud.copyResults().appFileName, c.name);
    }
}

TEST_F (CloudFileNames, OnlyPlainDatabaseNamesAreListed)
{
    for (auto* name : { "~x.db", "~user.db", ".x.db", "..db", "a%2f..%2fb.db", "a/../b.db", "x y.db", "x\x01.db" })
    {
        CloudReplyParser::Release release;
        release.binaries.add ({ name, "https://h/db", "", 1 });
        EXPECT_FALSE (CloudReplyParser::findDatabase (release).has_value()) << name;
    }
    CloudReplyParser::Release release;
    release.binaries.add ({ longName + ".db", "https://h/db", "", 1 });
    EXPECT_FALSE (CloudReplyParser::findDatabase (release).has_value());
}

TEST_F (CloudFileNames, ADatabaseIsSavedOnlyInItsModelFolder)
{
    server.serveFile ("/files/db", database);
    const auto data = PlatformPaths::getApplicationDataFolder();
    const auto before = TempFolder::pathsBelow (data);
    for (const auto& model : { juce::String ("~"), juce::String ("~user"), juce::String ("."), juce::String (".."),
                               juce::String ("a/../b"), juce::String ("%2e%2e"), juce::String ("a\\b"), longName })
    {
        SCOPED_TRACE (model);
        listDatabase ("krandavex_alpha.db");
        cloud.databaseDownloadDone = false;
        run (ACTION_DATABASE_DOWNLOAD, "synth", model);
        EXPECT_FALSE (cloud.databaseDownloadDone);
        EXPECT_EQ (TempFolder::pathsBelow (data), before);
        EXPECT_EQ (TempFolder::pathsBelow (outside.get()), juce::StringArray ({ "home" }));
    }
}

TEST_F (CloudFileNames, WhatStandsWhereTheDatabaseGoesIsLeftAsItIs)
{
    server.serveFile ("/files/db", database);
    const auto folder = PlatformPaths::getApplicationDataFolder().getChildFile ("Voxmaranth/alpha");
    const auto inTheWay = folder.getChildFile ("krandavex_alpha.db");
    const auto victim = outside.write ("victim.db", "keep");
    for (bool link : { false, true })
    {
        SCOPED_TRACE (link ? "a link" : "a folder");
        folder.deleteRecursively();
        ASSERT_TRUE (folder.createDirectory());
        ASSERT_TRUE (link ? victim.createSymbolicLink (inTheWay, false) : inTheWay.createDirectory().wasOk());
        listDatabase ("krandavex_alpha.db");
        cloud.databaseDownloadDone = false;
        run (ACTION_DATABASE_DOWNLOAD);
        ASSERT_TRUE (cloud.databaseDownloadDone);
        const auto saved = folder.getChildFile ("krandavex_alpha-2.db");
        EXPECT_EQ (cloud.copyResults().downloadedDatabasePath, saved.getFullPathName());
        juce::MemoryBlock onDisk;
        saved.loadFileAsData (onDisk);
        EXPECT_EQ (onDisk, database);
        EXPECT_EQ (link ? inTheWay.isSymbolicLink() : inTheWay.isDirectory(), true);
        EXPECT_EQ (victim.loadFileAsString(), "keep");
    }
    folder.deleteRecursively();
}
