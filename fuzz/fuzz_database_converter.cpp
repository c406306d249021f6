// Feeds arbitrary bytes to both database conversions as a downloaded device database file.
// Run with -max_len=65536 (a page-aligned SQLite file needs a few pages).
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "devices/DatabaseCsvConverter.h"

namespace
{
struct Workspace
{
    juce::ScopedJuceInitialiser_GUI framework;
    juce::File folder { juce::File::getSpecialLocation (juce::File::tempDirectory)
                            .getNonexistentChildFile ("voxmaranth-fuzz-db", {}, false) };
    UserSettingsStore store;

    Workspace()
    {
        folder.createDirectory();
        store.setStorageParameters (UserSettings::makeStorageOptions (folder.getChildFile ("settings")));
    }
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    // Never destroyed: the framework's own statics go first at exit.
    static auto& workspace = *new Workspace();
    const auto database = workspace.folder.getChildFile ("input.db");
    database.replaceWithData (data, size);

    UserSettings settings (workspace.store);
    DatabaseCsvConverter converter (settings, "fuzz", workspace.folder.getChildFile ("out"));
    converter.setLimits ({ std::chrono::milliseconds (500), 100000, 8 * 1024 * 1024 });

    converter.convertGeneric (database);
    juce::StringArray destinations, sources;
    converter.convertKem27 (database, destinations, sources);
    DatabaseCsvConverter::areArtifactsPresent (settings, "fuzz", true);
    DatabaseCsvConverter::areArtifactsPresent (settings, "fuzz", false);
    return 0;
}
