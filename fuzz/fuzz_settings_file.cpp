// Feeds arbitrary bytes to the user settings as the content of their file, then reads, writes
// and reads again. Run with -max_len=300000 -dict=fuzz/dict/xml.dict.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "devices/ModMatrixTitles.h"
#include "devices/UserSettings.h"

namespace
{
struct Workspace
{
    juce::ScopedJuceInitialiser_GUI framework;
    juce::File folder { juce::File::getSpecialLocation (juce::File::tempDirectory)
                            .getNonexistentChildFile ("voxmaranth-fuzz-settings", {}, false) };

    Workspace() { folder.createDirectory(); }
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    // Never destroyed: the framework's own statics go first at exit.
    static auto& workspace = *new Workspace();
    workspace.folder.getChildFile ("Voxmaranth.settings").replaceWithData (data, size);

    UserSettingsStore store;
    store.setStorageParameters (UserSettings::makeStorageOptions (workspace.folder));
    UserSettings settings (store);
    for (const auto* key : { "lastPath", "kem27_modSourceTitles", "kem27_krandavex_global_settings",
                             "sequencer_type7_song_card_collapsed" })
    {
        ModMatrixTitles::decode (settings.getString (key));
        settings.getBool (key, false);
    }

    settings.saveString ("fuzz_written", "a \"quoted\" <value> & more");
    if (settings.getString ("fuzz_written") != "a \"quoted\" <value> & more")
        std::abort();
    return 0;
}
