/*
 * Tests the update checker from comparing versions to saving the downloaded package. The first
 * fixture gives the client a service that refuses connections, so its tests move the simulated
 * clock or hand results straight to the checker. The second uses a local server and the real
 * worker thread, so its tests alternate between delivering messages and sleeping until something
 * is recorded. Dialogs and file choosers are recorded and answered by the test. Stored times,
 * environment variables and factories have to be set before the step that reads them, often before
 * the checker is made.
 */
#include "support/SimulatedCoreFixture.h"

#include <optional>
#include <sys/stat.h>

#include <juce_cryptography/juce_cryptography.h>

#include "cloud/KelvorinthCloud.h"
#include "support/LocalCloudServer.h"
#include "support/RecordingFileChooserSink.h"
#include "support/ScopedEnvironment.h"
#include "update/AppUpdateChecker.h"
#include "update/DownloadProgressView.h"

TEST (AppVersion, NewerByMajorMinorAndPatch)
{
    const auto current = AppUpdateChecker::parseVersion ("3.3.4");
    struct Case { const char* latest; bool newer; };
    // Parts compare as numbers, so 3.10.0 is newer than 3.3.4, and a missing part does not stop
    // "4" from winning. Letters after the patch number add nothing: "3.3.4b2" equals 3.3.4 and is
    // not offered.
    const Case cases[] = {
        { "3.3.5", true }, { "4", true }, { "3.4", true }, { " 3.10.0 ", true }, { "3.3.4b2", false },
        { "3.3.4", false }, { "3.2.9", false }, { "", false }, { "beta", false },
    };
    for (auto& c : cases)
        EXPECT_EQ (AppUpdateChecker::isNewer (AppUpdateChecker::parseVersion (c.latest), current), c.newer) << c.latest;
    // Reading ends at the first stray letter, so the 7 behind it does not become part of the
    // version.
    EXPECT_EQ (AppUpdateChecker::parseVersion ("1.10.2x.7"), (AppUpdateChecker::Version { 1, 10, 2 }));
}

TEST (AppVersion, AutomaticCheckAtMostOnceADay)
{
    const juce::int64 now = 1'700'000'000'000;
    EXPECT_TRUE (AppUpdateChecker::isAutoCheckDue (0, now));
    // The day is 86 400 000 ms and its limit is inclusive: exactly that age is due, one
    // millisecond less is not.
    EXPECT_TRUE (AppUpdateChecker::isAutoCheckDue (now - 86400000, now));
    EXPECT_FALSE (AppUpdateChecker::isAutoCheckDue (now - 86399999, now));
}

// A loaded core with one plain device, whose stored check time is the present. Tests of the
// automatic check set that time back to 0 before they make the checker.
class AppUpdateCheckerTest : public SimulatedCoreFixture
{
protected:
    void SetUp() override
    {
        writeModel ("plain", R"({"devices":[{"devicename":"Plain","protocol":3,"modelid":["00","01","52"],"type":0}],
            "functions":[{"name":"General","type":0}]})");
        load();
        // A check happened a moment ago, so no automatic one interferes.
        core->saveStringToAppProperties ("LastAppUpdateAutoCheckTimeMs", juce::String (juce::Time::currentTimeMillis()));
        // A configured service that refuses the connection: a lookup stays under way, pausing
        // between its attempts, until the check's own time-out.
        cloud().setService ({ LocalCloudServer::refusingRootUrl(), LocalCloudServer::clientId, LocalCloudServer::clientSecret });
        // Ten minutes; the fixture with the real server lowers this to 5 ms, because there the
        // attempts are meant to run out.
        cloud().retryPauseMs = 600000;
    }

    KelvorinthCloud& cloud() { return *core->cloudClient; }

    /** Its delay is random, below autoCheckWindowMs. */
    void advanceUntilTheAutomaticCheck (AppUpdateChecker& checker)
    {
        // Small steps stop within 100 ms of the start, so hardly any of the check's own time-out
        // has passed. If no check starts, the loop ends with the window and checkRunning stays
        // false.
        for (int ms = 0; ms < AppUpdateChecker::autoCheckWindowMs && ! checker.checkRunning; ms += 100)
            rig.clock.advance (100);
    }
};

TEST_F (AppUpdateCheckerTest, AUserCheckWithoutAnswerTimesOutWithItsMessage)
{
    // The shared pointer makes the checker with its first holder and destroys it with its last, so
    // its place in a test decides which settings it starts with.
    juce::SharedResourcePointer<AppUpdateChecker> checker;
    checker->checkNow();
    EXPECT_TRUE (checker->checkRunning);
    EXPECT_FALSE (checker->silentCheck);
    EXPECT_EQ (cloud().getCurrentAction(), ACTION_APP_VERSION_CHECK);

    // One millisecond short of the limit nothing may be shown; the next one must end the check.
    // This pins the time-out exactly.
    rig.clock.advance (AppUpdateChecker::checkTimeoutMs - 1);
    EXPECT_TRUE (dialogs.requests.empty());
    rig.clock.advance (1);
    EXPECT_FALSE (checker->checkRunning);
    ASSERT_EQ (dialogs.requests.size(), 1u);
    EXPECT_EQ (dialogs.requests[0].title, "Check for Updates");
    EXPECT_EQ (dialogs.requests[0].buttons, juce::StringArray ({ "OK" })) << "a report, not a question";
}

TEST_F (AppUpdateCheckerTest, ResultsOfAUserCheck)
{
    juce::SharedResourcePointer<AppUpdateChecker> checker;
    struct Case { const char* latest; const char* text; juce::StringArray buttons; };
    // Only the offer of a newer version is a question with Cancel; the other two results are plain
    // reports.
    const Case cases[] = {
        { "3.3.4", "your Voxmaranth is up to date", { "OK" } },
        { "", "Could not reach the update server. Please check your internet connection and try again.", { "OK" } },
        { "3.3.5", "There is a new available version. Do you want to update?", { "OK", "Cancel" } },
    };
    for (auto& c : cases)
    {
        dialogs.requests.clear();
        // Set by hand to stand for a check under way, so the result can be handed over without a
        // lookup. The handler has to clear it again.
        checker->checkRunning = true;
        checker->handleAppVersionCheckResult (c.latest);
        EXPECT_FALSE (checker->checkRunning);
        ASSERT_EQ (dialogs.requests.size(), 1u) << c.latest;
        EXPECT_EQ (dialogs.requests[0].text, c.text);
        EXPECT_EQ (dialogs.requests[0].buttons, c.buttons) << c.latest;
    }
}

TEST_F (AppUpdateCheckerTest, WithoutAnAddressOrCredentialsTheCheckSaysNoServerIsConfigured)
{
    // Makes an automatic check due, so that its absence below comes from the service and not from
    // a recent check.
    core->saveStringToAppProperties ("LastAppUpdateAutoCheckTimeMs", "0");
    // Three ways of being unconfigured: nothing at all, an address without credentials, and
    // credentials with a plain http address on an outside host.
    const KelvorinthCloud::Service services[] = {
        {},
        { "https://cloud.example.com/api/v2", {}, {} },
        { "http://example.com/api/v2", LocalCloudServer::clientId, LocalCloudServer::clientSecret },
    };
    for (auto& service : services)
    {
        SCOPED_TRACE (service.rootUrl);
        cloud().setService (service);
        dialogs.requests.clear();
        juce::SharedResourcePointer<AppUpdateChecker> checker;
        // The random delay lies below this window, so advancing all of it passes any moment at
        // which the check could start.
        rig.clock.advance (AppUpdateChecker::autoCheckWindowMs);
        EXPECT_FALSE (checker->checkRunning) << "no automatic check";
        EXPECT_TRUE (dialogs.requests.empty());

        checker->checkNow();
        EXPECT_FALSE (checker->checkRunning);
        EXPECT_EQ (cloud().getCurrentAction(), ACTION_NONE) << "nothing asked";
        ASSERT_EQ (dialogs.requests.size(), 1u);
        EXPECT_EQ (dialogs.requests[0].title, "Check for Updates");
        EXPECT_EQ (dialogs.requests[0].text, "No update server is configured for this copy of Voxmaranth.");
        EXPECT_EQ (dialogs.requests[0].buttons, juce::StringArray ({ "OK" }));
    }
}

TEST_F (AppUpdateCheckerTest, ACheckWhileTheClientIsBusyWithAnotherRequestSaysWhy)
{
    struct Case { KelvorinthCloud::Service service; const char* text; };
    // Both cases meet a busy client. The second shows which reason wins: without a service the
    // missing server is reported, not the other request.
    const Case cases[] = {
        { { LocalCloudServer::refusingRootUrl(), LocalCloudServer::clientId, LocalCloudServer::clientSecret },
          "The update server is still busy with another request. Please try again in a moment." },
        { {}, "No update server is configured for this copy of Voxmaranth." },
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.text);
        cloud().setService (c.service);
        // A detail card's lookup that stays under way, pausing between its attempts.
        cloud().setActionTypeAndInfo (ACTION_WELCOME_FIRMWARE_VERSION, "zandorvik", "synth", "alpha");
        dialogs.requests.clear();
        juce::SharedResourcePointer<AppUpdateChecker> checker;
        checker->checkNow();
        EXPECT_FALSE (checker->checkRunning);
        EXPECT_TRUE (cloud().getQueuedTasks().isEmpty()) << "nothing queued behind it";
        ASSERT_EQ (dialogs.requests.size(), 1u);
        EXPECT_EQ (dialogs.requests[0].title, "Check for Updates");
        EXPECT_EQ (dialogs.requests[0].text, c.text);
        // Leaves the client idle, so that the next case starts its own lookup under its own
        // service.
        cloud().withdrawAction (ACTION_WELCOME_FIRMWARE_VERSION);
    }
}

TEST_F (AppUpdateCheckerTest, TheAutomaticCheckIsSilentUntilTheUserAsks)
{
    core->saveStringToAppProperties ("LastAppUpdateAutoCheckTimeMs", "0");
    juce::SharedResourcePointer<AppUpdateChecker> checker;
    advanceUntilTheAutomaticCheck (*checker);
    ASSERT_TRUE (checker->checkRunning);
    EXPECT_TRUE (checker->silentCheck);
    // The time is stored when the check starts, before any result, so even an unanswered check
    // counts for the day.
    EXPECT_GT (core->getStringFromAppProperties ("LastAppUpdateAutoCheckTimeMs").getLargeIntValue(), 0);

    checker->handleAppVersionCheckResult ("3.3.4");
    EXPECT_TRUE (dialogs.requests.empty()) << "a silent check says nothing when up to date";
}

TEST_F (AppUpdateCheckerTest, PressingDuringTheAutomaticCheckShowsItsResult)
{
    core->saveStringToAppProperties ("LastAppUpdateAutoCheckTimeMs", "0");
    juce::SharedResourcePointer<AppUpdateChecker> checker;
    advanceUntilTheAutomaticCheck (*checker);
    // No second check starts; the running one turns into the user's, and its outcome is then
    // shown.
    checker->checkNow();
    EXPECT_FALSE (checker->silentCheck);
    // A whole time-out covers the check whether it is counted from its automatic start or from the
    // press. One report must come, not two.
    rig.clock.advance (AppUpdateChecker::checkTimeoutMs);
    ASSERT_EQ (dialogs.requests.size(), 1u);
    EXPECT_EQ (dialogs.requests[0].title, "Check for Updates");
}

TEST_F (AppUpdateCheckerTest, ASimulatedUpdateIsOfferedAndOnlyReportedOnThisSystem)
{
    juce::SharedResourcePointer<AppUpdateChecker> checker;
    {
        // An empty relative path gives the test's folder itself. A folder is no package, so the
        // checker reports that and does not fall back to a real lookup.
        ScopedEnvironment variable ("VOXMARANTH_SIMULATE_UPDATE_PATH", temp.file ("").getFullPathName());
        checker->checkNow();
        ASSERT_EQ (dialogs.requests.size(), 1u);
        EXPECT_EQ (dialogs.requests[0].title, "Simulate Update");
        EXPECT_EQ (dialogs.requests[0].buttons, juce::StringArray ({ "OK" }));
        EXPECT_EQ (cloud().getCurrentAction(), ACTION_NONE) << "no lookup";
    }

    dialogs.requests.clear();
    const auto image = temp.write ("Voxmaranth-3.4.0.dmg", "image");
    ScopedEnvironment variable ("VOXMARANTH_SIMULATE_UPDATE_PATH", image.getFullPathName());
    checker->checkNow();
    ASSERT_EQ (dialogs.requests.size(), 1u);
    EXPECT_EQ (dialogs.requests[0].text, "There is a new available version (simulated update: Voxmaranth-3.4.0.dmg). Do you want to update?");

    // The sink has to exist before the answer, because accepting the simulated update asks for a
    // destination at once.
    RecordingFileChooserSink files;
    // Button 0 is OK. Answering also takes the request off the list, which is why the list can be
    // expected empty below.
    dialogs.answer (0);
    EXPECT_EQ (cloud().getCurrentAction(), ACTION_NONE) << "nothing to download";
    // This system installs no disk image: the verified package is saved where the user says.
    ASSERT_EQ (files.requests.size(), 1u);
    EXPECT_TRUE (files.requests[0].saving);
    EXPECT_EQ (files.requests[0].startFolder.getFileName(), "Voxmaranth-3.4.0.dmg");
    ASSERT_TRUE (dialogs.requests.empty());

    const auto destination = temp.file ("kept/Voxmaranth-3.4.0.dmg");
    // The destination's folder must exist beforehand: saving does not create it, as the failing
    // case at the end shows.
    destination.getParentDirectory().createDirectory();
    files.answer (destination);
    ASSERT_EQ (dialogs.requests.size(), 1u);
    EXPECT_EQ (dialogs.requests[0].title, "Voxmaranth");
    EXPECT_EQ (dialogs.requests[0].buttons, juce::StringArray ({ "OK" }));
    EXPECT_TRUE (dialogs.requests[0].text.contains (destination.getFullPathName())) << dialogs.requests[0].text;
    EXPECT_EQ (destination.loadFileAsString(), "image");
    // The folder is remembered, not the file.
    EXPECT_EQ (core->lastPath, destination.getParentDirectory().getFullPathName());

    // A place that cannot be written says so, and leaves nothing behind.
    dialogs.requests.clear();
    checker->placePackage (image, temp.file ("no such folder/Voxmaranth-3.4.0.dmg"));
    ASSERT_EQ (dialogs.requests.size(), 1u);
    EXPECT_TRUE (dialogs.requests[0].text.startsWith ("Could not save the update")) << dialogs.requests[0].text;
    EXPECT_FALSE (temp.file ("no such folder").exists());
}

//==============================================================================
/** The checker against the local cloud server, with the real worker. */
class AppUpdateAgainstTheServer : public AppUpdateCheckerTest
{
protected:
    void SetUp() override
    {
        // Comes first because it loads the core that cloud() reaches; the refusing service it sets
        // is then replaced.
        AppUpdateCheckerTest::SetUp();
        // Each test process downloads into its own folder: the tests run in parallel.
        tempFolder.emplace ("TMPDIR", temp.file ("tmp").getFullPathName());
        // The variable only names the folder; it must exist before the checker downloads into it.
        temp.file ("tmp").createDirectory();
        cloud().setService ({ server.rootUrl(), LocalCloudServer::clientId, LocalCloudServer::clientSecret });
        cloud().retryPauseMs = 5;
        server.serveFile ("/files/Voxmaranth-3.4.0.dmg", image);
        // The middle link of a chain: the latest release leads to this route, this to
        // version.json, and that to the image with its size and checksum.
        server.route ("/api/v2/firmware/zandorvik/voxmaranth/voxmaranth/3.4.0/60",
                      { 200, ("{\"s3Url\":\"" + server.baseUrl() + "/files/version.json\"}").toStdString() });
        publishImageAt (server.baseUrl() + "/files/Voxmaranth-3.4.0.dmg");
    }

    /** A version file that names the image at this address, and the release that lists it. */
    void publishImageAt (const juce::String& url)
    {
        // Size and MD5 come from the real image, so verification passes whatever the address. The
        // address goes into the JSON unescaped and must hold no quote or backslash.
        const auto versionFile = "{\"downloads\":{\"macos\":{\"url\":\"" + url + "\",\"bytes\":"
                               + juce::String ((int) image.getSize()) + ",\"checksum\":\"" + juce::MD5 (image).toHexString() + "\"}}}";
        server.route ("/files/version.json", { 200, versionFile.toStdString() });
        // The release states the length of the version file, which changes with the address, so
        // the two are always published together.
        server.route ("/api/v2/firmware/zandorvik/voxmaranth/voxmaranth/latest",
                      { 200, ("{\"version\":\"3.4.0\",\"brand\":\"zandorvik\",\"family\":\"voxmaranth\",\"model\":\"voxmaranth\",\"bytes\":"
                              + juce::String ((int) versionFile.getNumBytesAsUTF8()) + "}").toStdString() });
    }

    void TearDown() override
    {
        // The worker must have stopped before the base fixture takes down what it uses; it gets up
        // to 20 seconds.
        cloud().stopThread (20000);
        AppUpdateCheckerTest::TearDown();
    }

    /** Lets the worker's change messages arrive until a message box is shown. */
    bool aMessageArrives (size_t count)
    {
        // At 5 ms a round this gives up after 20 seconds or a little more. The count is the length
        // of the list, so earlier requests must be answered or cleared first.
        for (int i = 0; i < 4000 && dialogs.requests.size() < count; ++i)
        {
            rig.settle();
            juce::Thread::sleep (5);
        }
        return dialogs.requests.size() >= count;
    }

    // Optional because the path is known only in SetUp.
    std::optional<ScopedEnvironment> tempFolder;
    LocalCloudServer server;
    // 18 is the length of the text without its closing zero.
    const juce::MemoryBlock image { "pretend disk image", 18 };
};

TEST_F (AppUpdateAgainstTheServer, ANewerVersionIsOfferedDownloadedVerifiedAndSaved)
{
    juce::SharedResourcePointer<AppUpdateChecker> checker;
    checker->checkNow();
    ASSERT_TRUE (aMessageArrives (1));
    EXPECT_EQ (dialogs.requests[0].text, "There is a new available version. Do you want to update?");
    EXPECT_FALSE (checker->checkRunning);

    RecordingFileChooserSink files;
    dialogs.answer (0);
    // A good download ends in a file chooser and not in a message box, so aMessageArrives would
    // wait in vain here.
    for (int i = 0; i < 4000 && files.requests.empty(); ++i)
    {
        rig.settle();
        juce::Thread::sleep (5);
    }
    ASSERT_EQ (files.requests.size(), 1u) << "the verified download is offered for saving";
    // The temporary folder is the one TMPDIR names, inside this test's own folder.
    const auto saved = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("VoxmaranthUpdate/Voxmaranth-3.4.0.dmg");
    juce::MemoryBlock onDisk;
    saved.loadFileAsData (onDisk);
    EXPECT_EQ (onDisk, image);
    saved.deleteFile();
}

TEST_F (AppUpdateAgainstTheServer, TheImageIsSavedUnderAPlainNameInsideItsFolderOnly)
{
    // A name read as the home folder would replace this one.
    const auto home = temp.file ("home");
    ASSERT_TRUE (home.createDirectory());
    ScopedEnvironment homeVariable ("HOME", home.getFullPathName());
    const auto tmp = temp.file ("tmp");
    const auto folder = tmp.getChildFile ("VoxmaranthUpdate");
    // The target of the planted link: a download written through the link would change this text.
    const auto victim = temp.write ("victim.txt", "keep");
    const auto elsewhere = temp.file ("elsewhere");
    ASSERT_TRUE (elsewhere.createDirectory());
    // Odd addresses still deliver the image, so a case depends on the name that is chosen and not
    // on a missing file.
    server.serveFileAtEveryOtherPath (image);

    // What already lies at the download's place when the case begins.
    enum class InTheWay { nothing, aFolder, aLink, aLinkedUpdateFolder, anUpdateFolderOpenToAll };
    struct Case { juce::String segment; InTheWay inTheWay; const char* saved; };
    // The name is the last part of the address without its query, then decoded. "a/../b" gives
    // "b", but "a%2f..%2fb" decodes to a name with slashes and falls back to the default, as do
    // "..", a home shorthand, a zero byte and 300 letters. A taken name gets "-2". A null entry
    // means that saving must fail.
    const Case cases[] = {
        { "~", InTheWay::nothing, "Voxmaranth.dmg" },
        { "~user", InTheWay::nothing, "Voxmaranth.dmg" },
        { ".", InTheWay::nothing, "Voxmaranth.dmg" },
        { "..", InTheWay::nothing, "Voxmaranth.dmg" },
        { "%2e%2e", InTheWay::nothing, "Voxmaranth.dmg" },
        { "a/../b", InTheWay::nothing, "b" },
        { "a%2f..%2fb", InTheWay::nothing, "Voxmaranth.dmg" },
        { "x%00y.dmg", InTheWay::nothing, "Voxmaranth.dmg" },
        { juce::String::repeatedString ("v", 300), InTheWay::nothing, "Voxmaranth.dmg" },
        { "Voxmaranth-3.4.0.dmg?signature=a/b.dmg", InTheWay::nothing, "Voxmaranth-3.4.0.dmg" },
        { "Voxmaranth-3.4.0.dmg", InTheWay::aFolder, "Voxmaranth-3.4.0-2.dmg" },
        { "Voxmaranth-3.4.0.dmg", InTheWay::aLink, "Voxmaranth-3.4.0-2.dmg" },
        { "Voxmaranth-3.4.0.dmg", InTheWay::aLinkedUpdateFolder, nullptr },
        { "Voxmaranth-3.4.0.dmg", InTheWay::anUpdateFolderOpenToAll, "Voxmaranth-3.4.0.dmg" },
    };
    juce::SharedResourcePointer<AppUpdateChecker> checker;
    RecordingFileChooserSink files;
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.segment);
        // Removes what the case before left, so each begins without an update folder.
        folder.deleteRecursively();
        const auto inTheWay = folder.getChildFile ("Voxmaranth-3.4.0.dmg");
        switch (c.inTheWay)
        {
            case InTheWay::aFolder: ASSERT_TRUE (inTheWay.createDirectory()); break;
            // The call is made on the link's target; its argument is the place where the link
            // appears.
            case InTheWay::aLink: ASSERT_TRUE (folder.createDirectory() && victim.createSymbolicLink (inTheWay, false)); break;
            case InTheWay::aLinkedUpdateFolder: ASSERT_TRUE (elsewhere.createSymbolicLink (folder, false)); break;
            case InTheWay::anUpdateFolderOpenToAll:
                ASSERT_TRUE (folder.createDirectory());
                // Everybody may write here at first; the mode check after the download expects
                // that to be gone.
                ASSERT_EQ (::chmod (folder.getFullPathName().toRawUTF8(), 0777), 0);
                break;
            case InTheWay::nothing: break;
        }
        publishImageAt (server.baseUrl() + "/files/" + c.segment);
        dialogs.requests.clear();
        files.requests.clear();

        checker->checkNow();
        ASSERT_TRUE (aMessageArrives (1));
        ASSERT_EQ (dialogs.requests[0].text, "There is a new available version. Do you want to update?");
        dialogs.answer (0);
        // With the update folder replaced by a link the download must end in an error, and the
        // link's target must stay empty.
        if (c.saved == nullptr)
        {
            ASSERT_TRUE (aMessageArrives (1));
            EXPECT_EQ (dialogs.requests[0].text, "Could not save the downloaded update to disk. Please try again.");
            EXPECT_EQ (elsewhere.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 0);
        }
        else
        {
            // Also stops at a message box, so a failed save shows at once instead of after the
            // full wait.
            for (int i = 0; i < 4000 && files.requests.empty() && dialogs.requests.empty(); ++i)
            {
                rig.settle();
                juce::Thread::sleep (5);
            }
            ASSERT_EQ (files.requests.size(), 1u);
            EXPECT_EQ (files.requests[0].startFolder.getFileName(), c.saved);
            juce::MemoryBlock onDisk;
            EXPECT_TRUE (folder.getChildFile (c.saved).loadFileAsData (onDisk));
            EXPECT_EQ (onDisk, image);
            struct stat info {};
            // lstat describes the entry itself and would not follow a link to another folder's
            // mode.
            ASSERT_EQ (::lstat (folder.getFullPathName().toRawUTF8(), &info), 0);
            // 022 are the write bits of group and others: 0777 would leave 022, while 0755 or 0700
            // leaves 0.
            EXPECT_EQ (info.st_mode & 022, 0u) << "only this user may change the image before it is opened";

            // The application says where the verified update now lies.
            const auto kept = temp.file ("kept").getChildFile (c.saved);
            kept.getParentDirectory().createDirectory();
            kept.deleteFile(); // an earlier case's, which would be asked about
            files.answer (kept);
            ASSERT_EQ (dialogs.requests.size(), 1u);
            EXPECT_TRUE (dialogs.requests[0].text.contains (kept.getFullPathName())) << dialogs.requests[0].text;
        }

        EXPECT_TRUE (home.isDirectory() && ! home.isSymbolicLink());
        EXPECT_EQ (home.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 0);
        EXPECT_EQ (victim.loadFileAsString(), "keep");
        EXPECT_EQ (tmp.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 1) << "nothing beside the update folder";
        // This follows links, so it holds for the linked update folder too.
        EXPECT_TRUE (folder.isDirectory());
        // Whatever lay in the way must still be there and of the same kind; in the other cases
        // neither a folder nor a link may have appeared.
        EXPECT_EQ (inTheWay.isDirectory() && ! inTheWay.isSymbolicLink(), c.inTheWay == InTheWay::aFolder);
        EXPECT_EQ (inTheWay.isSymbolicLink(), c.inTheWay == InTheWay::aLink);
    }
    folder.deleteRecursively();
}

namespace
{
/** A progress window that records its use and is closed by the test. */
struct FakeProgressView : DownloadProgressView
{
    bool showDialog() override
    {
        ++shown;
        return true;
    }
    // Static, because the checker obtains its view through the factory and the test has no other
    // way to reach it. The pointer below owns nothing and is valid only while the view lives.
    static inline int shown = 0;
    static inline FakeProgressView* last = nullptr;
};

struct ScopedProgressViews
{
    ScopedProgressViews()
    {
        FakeProgressView::shown = 0;
        // The factory is asked while the checker is being made, so this has to be in place before
        // that.
        DownloadProgressView::setFactory ([]
                                          {
                                              auto view = std::make_unique<FakeProgressView>();
                                              FakeProgressView::last = view.get();
                                              return view;
                                          });
    }
    ~ScopedProgressViews() { DownloadProgressView::setFactory (nullptr); }
};
} // namespace

TEST_F (AppUpdateAgainstTheServer, WithTheProgressWindowOpenItsClosingEndsTheDownloadAndCancelAsksTheClient)
{
    // Declared before the checker and so destroyed after it: the factory is removed only once this
    // test's hold on the checker has ended.
    ScopedProgressViews views;
    juce::SharedResourcePointer<AppUpdateChecker> checker;
    auto* view = FakeProgressView::last;
    ASSERT_NE (view, nullptr);
    checker->checkNow();
    ASSERT_TRUE (aMessageArrives (1));

    RecordingFileChooserSink files;
    dialogs.answer (0);
    EXPECT_EQ (FakeProgressView::shown, 1);
    // The worker sets this flag from its own thread, hence the atomic load.
    for (int i = 0; i < 4000 && ! cloud().appDownloadFinished.load(); ++i)
    {
        rig.settle();
        juce::Thread::sleep (5);
    }
    ASSERT_TRUE (cloud().appDownloadFinished.load());
    // Delivers what the worker posted last, so the empty list below is not just a message still on
    // its way.
    rig.settle();
    EXPECT_TRUE (files.requests.empty()) << "the window announces the end";
    // The test plays the window's part here; a repeated call must not ask for a destination again.
    view->onFinished();
    ASSERT_EQ (files.requests.size(), 1u);
    view->onFinished();
    EXPECT_EQ (files.requests.size(), 1u) << "once";

    view->onCancelled();
    EXPECT_TRUE (cloud().appDownloadCancel.load());
    juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("VoxmaranthUpdate/Voxmaranth-3.4.0.dmg").deleteFile();
}

TEST_F (AppUpdateAgainstTheServer, AServiceThatCannotBeReachedIsReportedSo)
{
    // Replaces the local server after SetUp. With 5 ms between attempts the refusals soon run out,
    // and the user reads the same text as for an empty result.
    cloud().setService ({ LocalCloudServer::refusingRootUrl(), LocalCloudServer::clientId, LocalCloudServer::clientSecret });
    juce::SharedResourcePointer<AppUpdateChecker> checker;
    checker->checkNow();
    ASSERT_TRUE (aMessageArrives (1));
    EXPECT_FALSE (checker->checkRunning);
    EXPECT_EQ (dialogs.requests[0].title, "Check for Updates");
    EXPECT_EQ (dialogs.requests[0].text, "Could not reach the update server. Please check your internet connection and try again.");
}
