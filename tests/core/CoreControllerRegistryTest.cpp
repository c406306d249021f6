/*
 * Checks how the core builds its device registry from a folder of model files and how lookups by
 * name behave on it. Most tests write one or two models, load them and query the resulting list,
 * tree and services. Others start from a missing folder or unreadable files and look at the
 * dialogs that were recorded. The last two store a folder in the preferences before loading,
 * because the core picks its starting folder while it initializes.
 */
#include "support/CoreFixture.h"

#include "devices/UserSettings.h"

#include "cloud/KelvorinthCloud.h"
#include "core/InternalFileLoader.h"
#include "core/UARTMonitor.h"
#include "platform/PlatformPaths.h"
#include "support/ScopedEnvironment.h"

namespace
{
// The names overlap on purpose: "Shared" is an alias of both devices, and "Alpha" is one device's
// own name and the other's alias. Only Alpha has a picture, and the two differ in type.
const char* const twoModels = R"({
    "devices": [
        {"devicename":"Alpha","aliasname":["Alpha Update","Shared"],"cloudmodel":"alpha","introimg":"intro.png","type":2,"listpid":["0x0100","0x0101"]},
        {"devicename":"Beta","aliasname":["Shared","Alpha"],"type":0,"listpid":["0x0102"]}
    ],
    "functions": [
        {"name":"General","type":1,"settings":[{"type":"channel","default":3,"indexin":0}]},
        {"name":"Update"}
    ]})";

// Gamma has the only Sequencer, and its alias "Alpha" makes that function reachable under Alpha's
// name.
const char* const gammaModel = R"({"devices":[{"devicename":"Gamma","aliasname":["Alpha"]}],
    "functions":[{"name":"Sequencer","type":7},{"name":"General"}]})";
} // namespace

class CoreRegistryTest : public CoreFixture
{
protected:
    /** Writes the folder the user's preferences hold, as an earlier run would have. */
    void storeLastPath (const juce::String& text)
    {
        juce::ApplicationProperties props;
        props.setStorageParameters (UserSettings::makeStorageOptions (settingsFolder()));
        props.getUserSettings()->setValue ("lastPath", text);
        props.closeFiles();
    }
};

TEST_F (CoreRegistryTest, LoadsDevicesPortNamesTreeAndServices)
{
    writeModel ("m1", twoModels);
    auto& c = load();

    EXPECT_TRUE (c.registryLoaded);
    EXPECT_TRUE (dialogs.requests.empty());
    ASSERT_EQ (c.deviceList.size(), 2);
    // Each device contributes its own name and then its aliases, and a name already listed is not
    // added again. Both of Beta's aliases are there by then, so it adds just "Beta".
    EXPECT_EQ (c.knownPortNames, (juce::StringArray { "Alpha", "Alpha Update", "Shared", "Beta" }));

    EXPECT_EQ (c.masterData.getType().toString(), "MasterData");
    ASSERT_EQ (c.masterData.getNumChildren(), 2);
    EXPECT_EQ (c.masterData.getChild (0).getType().toString(), "ID_Alpha");

    ASSERT_NE (c.uartMonitor, nullptr);
    // The ids are hexadecimal text in the model and numbers here. Beta's 0x0102 is not among them.
    EXPECT_EQ (c.uartMonitor->getProductIds(), (juce::Array<int> { 0x100, 0x101 }));
    // Loading creates the monitor and the cloud client but starts neither thread.
    EXPECT_FALSE (c.uartMonitor->isThreadRunning());
    ASSERT_NE (c.cloudClient, nullptr);
    EXPECT_EQ (c.cloudClient->getCurrentAction(), ACTION_NONE);
    EXPECT_FALSE (c.cloudClient->isThreadRunning());
    ASSERT_NE (c.internalFileLoader, nullptr);
    EXPECT_EQ (c.internalFileLoader->getVersion(), "0.0.0");
}

TEST_F (CoreRegistryTest, MissingFolderWarnsAndCreatesNothing)
{
    // Built by hand with a path that does not exist, so that initialize() stops before it creates
    // the services.
    core = std::make_unique<CoreController>();
    core->initialize (temp.file ("NoSuchFolder"), settingsFolder());

    EXPECT_FALSE (core->registryLoaded);
    EXPECT_EQ (core->uartMonitor, nullptr);
    EXPECT_EQ (core->cloudClient, nullptr);
    ASSERT_EQ (dialogs.requests.size(), 1u);
    EXPECT_EQ (dialogs.requests[0].title, "Missing Device Files");
    EXPECT_EQ (dialogs.requests[0].icon, MessageBoxIconType::WarningIcon);
    // No settings storage either.
    EXPECT_EQ (core->getStringFromAppProperties ("lastPath"), "no value");
}

TEST_F (CoreRegistryTest, OnlyBrokenFilesWarnOnceButStillLoad)
{
    writeModel ("bad", "{ not json");
    // A model folder without a configuration file is passed over. Together with the unreadable one
    // it causes a single warning, and unlike a missing folder it still leaves the registry marked
    // as loaded.
    temp.file ("Devices/nofile").createDirectory();
    auto& c = load();

    EXPECT_TRUE (c.registryLoaded);
    EXPECT_TRUE (c.deviceList.isEmpty());
    ASSERT_EQ (dialogs.requests.size(), 1u);
    EXPECT_EQ (dialogs.requests[0].text, "Voxmaranth could not find or load its device configuration files, so no devices "
                                         "can be recognized. Please reinstall Voxmaranth to restore them.");
    EXPECT_TRUE (c.getSupportedDevicesImagePath().isEmpty());
}

TEST_F (CoreRegistryTest, QueriesPreferDeviceNamesOverAliases)
{
    writeModel ("m1", twoModels);
    writeModel ("m2", gammaModel);
    auto& c = load();
    ASSERT_EQ (c.deviceList.size(), 3);

    // "Alpha" is Alpha's devicename and an alias of Beta and Gamma, whatever the listing order.
    EXPECT_EQ (c.getDeviceByName ("Alpha").devicename, "Alpha");
    // Both devices claim this alias; Alpha comes first in the model file and wins.
    EXPECT_EQ (c.getDeviceByName ("Shared").devicename, "Alpha");
    EXPECT_EQ (c.getDeviceByName ("Alpha Update").devicename, "Alpha");
    // Names compare case-sensitively. A miss gives back an empty record, so callers must look at
    // devicename to notice it.
    EXPECT_TRUE (c.getDeviceByName ("alpha").devicename.isEmpty());
    EXPECT_TRUE (c.getDeviceByName ({}).functions.isEmpty());

    EXPECT_EQ (c.getFunctionNamesByDeviceName ("Beta"), (juce::StringArray { "General", "Update" }));
    EXPECT_TRUE (c.getFunctionNamesByDeviceName ("Nobody").isEmpty());

    auto* general = c.findFunction ("Alpha", "General");
    ASSERT_NE (general, nullptr);
    EXPECT_EQ (general->type, 1);
    // Alpha is searched for by name because its place in the list depends on the order in which
    // the model folders were read. Equal addresses show that findFunction() points into
    // deviceList, so the pointer is good only as long as the list is left alone.
    for (auto& device : c.deviceList)
    {
        if (device.devicename == "Alpha")
        {
            EXPECT_EQ (general, &device.functions.getReference (0)); // refers into the registry
        }
    }

    // Alpha has no Sequencer; the alias search finds Gamma's.
    EXPECT_EQ (c.findFunction ("Alpha", "Sequencer")->type, 7);
    EXPECT_EQ (c.getOneFunctionByDeviceName ("Alpha", "Sequencer")->type, 7);

    // Nothing is handed out for a missing function: no shared record a caller could change.
    EXPECT_EQ (c.findFunction ("Alpha", "Sample"), nullptr);
    EXPECT_FALSE (c.getOneFunctionByDeviceName ("Alpha", "Sample").has_value());
    EXPECT_FALSE (c.getOneFunctionByDeviceName ("Nobody", "General").has_value());

    // The optional holds a copy, so renaming it leaves the record behind the earlier pointer as it
    // was.
    auto copied = c.getOneFunctionByDeviceName ("Alpha", "General");
    copied->name = "Changed";
    EXPECT_EQ (general->name, "General");

    // A copy never changes the registry.
    auto copy = c.getDeviceByName ("Beta");
    copy.functions.getReference (0).name = "Changed";
    EXPECT_EQ (c.getDeviceByName ("Beta").functions[0].name, "General");
}

TEST_F (CoreRegistryTest, SupportedImagePathsSkipDevicesWithoutPicture)
{
    writeModel ("m1", twoModels);
    auto& c = load();
    // The path is the model's own folder plus the introimg name; Beta has none, so two devices
    // give one path.
    EXPECT_EQ (c.getSupportedDevicesImagePath(),
               (juce::StringArray { temp.file ("Devices/m1").getFullPathName() + "/intro.png" }));

    // Clears the list and the tree together, so later lookups miss instead of finding old devices.
    c.cleanupData();
    EXPECT_TRUE (c.getSupportedDevicesImagePath().isEmpty());
    EXPECT_TRUE (c.getDeviceByName ("Alpha").devicename.isEmpty());
    EXPECT_FALSE (c.masterData.isValid());
}

TEST_F (CoreRegistryTest, LastPathRestoredOnlyForExistingAbsoluteFolders)
{
    writeModel ("m1", twoModels);
    auto stored = temp.file ("Chosen");
    stored.createDirectory();

    struct Case { juce::String storedText; bool restored; };
    const Case cases[] = {
        { stored.getFullPathName(), true },
        { temp.file ("Gone").getFullPathName(), false },
        { "relative/path", false },
        { temp.write ("afile.txt", "x").getFullPathName(), false },
    };
    for (auto& c : cases)
    {
        storeLastPath (c.storedText);
        auto& core2 = load();
        // Compares two booleans: a usable folder must become lastPath, and a rejected text must
        // not.
        EXPECT_EQ (core2.lastPath == c.storedText, c.restored) << c.storedText;
        if (! c.restored)
        {
            // A rejected path is replaced by the desktop folder, not left empty.
            EXPECT_EQ (core2.lastPath, PlatformPaths::getDesktopFolder().getFullPathName());
        }
    }
}

TEST_F (CoreRegistryTest, FirstFolderIsTheDesktopOrElseHomeAndAStoredFolderStays)
{
    writeModel ("m1", twoModels);
    const auto stored = temp.file ("Chosen");
    stored.createDirectory();

    struct Case { bool hasDesktop; juce::String storedText; juce::File expected; };
    const TempFolder home;
    const Case cases[] = {
        { false, {}, home.get() },
        { true, {}, home.file ("Desktop") },
        { false, stored.getFullPathName(), stored },
    };
    // Points the home folder at a temporary one, so the test decides whether a desktop exists.
    const ScopedEnvironment homeVariable ("HOME", home.get().getFullPathName());
    for (const auto& c : cases)
    {
        // The second case leaves a Desktop folder behind, which would otherwise still be there for
        // the third.
        home.file ("Desktop").deleteRecursively();
        if (c.hasDesktop)
            home.file ("Desktop").createDirectory();
        storeLastPath (c.storedText);
        // In the third case there is no desktop, yet the result is the stored folder and not home:
        // a valid stored folder comes first.
        EXPECT_EQ (load().lastPath, c.expected.getFullPathName()) << c.expected.getFullPathName();
    }
}
