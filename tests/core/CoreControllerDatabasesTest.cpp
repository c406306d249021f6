#include <gtest/gtest.h>

#include <sqlite3.h>

#include "core/CoreController.h"
#include "platform/PlatformPaths.h"
#include "support/ScopedEnvironment.h"
#include "support/SimulatedMidiRig.h"
#include "support/TempFolder.h"

TEST (CoreControllerDatabases, TablesAreWrittenOnlyIntoAFolderNamedByAPlainCloudModel)
{
    TempFolder temp;
    SimulatedMidiRig rig;
    temp.file ("home").createDirectory();
    ScopedEnvironment home ("HOME", temp.file ("home").getFullPathName());
    const juce::String models[] = { "good", "~", "~user", ".", "..", "a/../b", "%2e%2e", "", juce::String::repeatedString ("m", 300) };
    juce::StringArray devices;
    for (int i = 0; i < (int) std::size (models); ++i)
        devices.add (R"({"devicename":"Model )" + juce::String (i) + R"(","cloudmodel":")" + models[i] + R"("})");
    temp.write ("Devices/all/config.json", R"({"devices":[)" + devices.joinIntoString (",") + R"(],"functions":[{"name":"General"}]})");

    const auto database = temp.file ("downloads/generic.db");
    database.getParentDirectory().createDirectory();
    sqlite3* handle = nullptr;
    sqlite3_open (database.getFullPathName().toRawUTF8(), &handle);
    sqlite3_exec (handle, R"(
        CREATE TABLE krandavex_global_settings (name TEXT, def INTEGER);
        CREATE TABLE krandavex_patch_parameters (name TEXT);
        CREATE TABLE krandavex_patch_sequence_parameters (name TEXT);
        CREATE TABLE krandavex_patch_settings (name TEXT);
        CREATE TABLE krandavex_atrophy_settings (name TEXT);
        INSERT INTO krandavex_global_settings VALUES ('Tempo', 120);)",
                  nullptr, nullptr, nullptr);
    sqlite3_close (handle);

    auto* core = CoreController::getInstance();
    core->initialize (temp.file ("Devices"), temp.file ("settings"));
    const auto data = PlatformPaths::getApplicationDataFolder();
    for (int i = 0; i < (int) std::size (models); ++i)
    {
        SCOPED_TRACE (models[i]);
        const auto before = TempFolder::pathsBelow (data);
        core->currentDeviceName = "Model " + juce::String (i);
        const bool converted = core->parseDatabaseQVLO (database.getFullPathName());
        EXPECT_EQ (converted, i == 0);
        if (i == 0)
        {
            EXPECT_TRUE (data.getChildFile ("Voxmaranth/good/krandavex_global_settings.csv").existsAsFile());
        }
        else
        {
            EXPECT_EQ (TempFolder::pathsBelow (data), before);
        }
        EXPECT_EQ (TempFolder::pathsBelow (temp.file ("home")), juce::StringArray());
    }
    CoreController::deleteInstance();
}
