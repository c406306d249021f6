/*
 * Checks how the core keeps small preferences, the last used folder and the paths of converted CSV
 * tables. Values go in through the core and are read back from the settings file by a separate
 * reader, so a value held only in memory would not pass. The CSV test builds on the same storage:
 * a table's path is saved under a key made of the device's cloudmodel and the table name, then
 * looked up again.
 */
#include "support/CoreFixture.h"

#include "devices/UserSettings.h"
#include "support/SettingsOnDisk.h"

namespace
{
// Alpha's cloudmodel supplies the "alpha_" prefix of the table keys below. Bare has no cloudmodel,
// so it has no such key and gets the fallback.
const char* const model = R"({"devices":[{"devicename":"Alpha","cloudmodel":"alpha"},{"devicename":"Bare"}],
                              "functions":[{"name":"General"}]})";
}

class CorePropertiesTest : public CoreFixture
{
protected:
    void SetUp() override
    {
        writeModel ("m1", model);
        load();
    }

    juce::File settingsFile() const { return settingsFolder().getChildFile ("Voxmaranth.settings"); }

    /** The value as a second reader finds it on disk. */
    juce::String onDisk (const juce::String& key) const { return settingOnDisk (settingsFile(), key); }
};

TEST_F (CorePropertiesTest, StringsAndBooleansAreOnDiskAtOnce)
{
    // An absent key reads as "no value", while a key stored with empty text reads back empty, so
    // callers can tell the two apart.
    EXPECT_EQ (core->getStringFromAppProperties ("never"), "no value");

    core->saveStringToAppProperties ("alpha_database", "krandavex_alpha.db");
    EXPECT_EQ (onDisk ("alpha_database"), "krandavex_alpha.db");
    core->saveStringToAppProperties ("empty", "");
    EXPECT_EQ (core->getStringFromAppProperties ("empty"), "");

    core->saveBoolToAppProperties ("sequencer_type7_song_card_collapsed", true);
    core->saveBoolToAppProperties ("sequencer_type8_song_card_collapsed", false);
    EXPECT_EQ (onDisk ("sequencer_type7_song_card_collapsed"), "1");
    EXPECT_EQ (onDisk ("sequencer_type8_song_card_collapsed"), "0");

    // Keys are case-sensitive.
    EXPECT_EQ (core->getStringFromAppProperties ("ALPHA_database"), "no value");

    // Another writer's change is seen by the next read: nothing is cached.
    {
        juce::ApplicationProperties other;
        other.setStorageParameters (UserSettings::makeStorageOptions (settingsFolder()));
        // closeFiles() writes the change out, so it is on disk before the core reads the key
        // again.
        other.getUserSettings()->setValue ("alpha_database", "newer.db");
        other.closeFiles();
    }
    EXPECT_EQ (core->getStringFromAppProperties ("alpha_database"), "newer.db");
}

TEST_F (CorePropertiesTest, SetLastPathOnlyTakesNewExistingFolders)
{
    auto folder = temp.file ("Exports");
    folder.createDirectory();
    auto file = temp.write ("Exports/bank.sqs", "x");

    // A file, a folder that does not exist and an empty path are each turned down. None of them
    // even creates the settings file, hence "<no file>".
    core->setLastPath (file.getFullPathName());
    core->setLastPath (temp.file ("Gone").getFullPathName());
    core->setLastPath ({});
    EXPECT_EQ (onDisk ("lastPath"), "<no file>");

    core->setLastPath (folder.getFullPathName());
    EXPECT_EQ (core->lastPath, folder.getFullPathName());
    EXPECT_EQ (onDisk ("lastPath"), folder.getFullPathName());

    // The same folder again writes nothing.
    settingsFile().deleteFile();
    // With the file deleted, any write would bring it back.
    core->setLastPath (folder.getFullPathName());
    EXPECT_FALSE (settingsFile().exists());
}

TEST_F (CorePropertiesTest, ResolveCsvFilePath)
{
    auto converted = temp.write ("data/alpha/krandavex_global_settings.csv", "h\n");
    auto shipped = temp.write ("Devices/m1/krandavex_global_settings.csv", "h\n");
    // A folder with a CSV name exists on disk but is no file, so a stored path to it must lead to
    // the fallback.
    temp.file ("data/alpha/folder_table.csv").createDirectory();
    core->saveStringToAppProperties ("alpha_krandavex_global_settings", converted.getFullPathName());
    core->saveStringToAppProperties ("alpha_deleted_table", temp.file ("data/alpha/deleted_table.csv").getFullPathName());
    core->saveStringToAppProperties ("alpha_folder_table", temp.file ("data/alpha/folder_table.csv").getFullPathName());

    struct Case { const char* device; const char* table; juce::String fallback; juce::String expected; };
    // In the second row the blanks and the extension are stripped, whatever its case, which leaves
    // the key "alpha_krandavex_global_settings" and so the converted file. A stored path whose
    // file is gone gives the fallback, even when that is empty.
    const Case cases[] = {
        { "Alpha", "krandavex_global_settings", shipped.getFullPathName(), converted.getFullPathName() },
        { "Alpha", "  krandavex_global_settings.CSV ", shipped.getFullPathName(), converted.getFullPathName() },
        { "Alpha", "deleted_table.csv", shipped.getFullPathName(), shipped.getFullPathName() },
        { "Alpha", "folder_table", shipped.getFullPathName(), shipped.getFullPathName() },
        { "Alpha", "deleted_table", {}, {} },
        { "Bare", "krandavex_global_settings", shipped.getFullPathName(), shipped.getFullPathName() },
        { "", "krandavex_global_settings", shipped.getFullPathName(), shipped.getFullPathName() },
    };
    for (auto& c : cases)
    {
        // The lookup starts from the current device's name; an empty name matches no device and
        // ends at the fallback.
        core->currentDeviceName = c.device;
        EXPECT_EQ (core->resolveCsvFilePath (c.table, c.fallback), c.expected) << c.device << " / " << c.table;
    }
}
