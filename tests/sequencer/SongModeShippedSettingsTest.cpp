/*
 * Loads the registry files from the build folder and checks the song-mode sequencer settings in
 * them against the C++ models, in both directions: a defined setting must be known to its model,
 * and each key on the panel's cards must be defined. The function type links the two sides, as it
 * picks both the panel traits and the model to ask. The final count keeps the test from passing
 * when no model was visited.
 */
#include <gtest/gtest.h>

#include <map>

#include "devices/RegistryLoader.h"
#include "sequencer/SequencerData04.h"
#include "sequencer/SequencerData05.h"
#include "sequencer/SequencerData07.h"
#include "sequencer/SequencerData08.h"
#include "sequencer/SequencerData10.h"
#include "sequencer/SequencerData12.h"
#include "sequencer/SongModeEdits.h"
#include "sequencer/SongModePanelTraits.h"

namespace
{
// Asks a fresh model whether it knows the key; the values shown are thrown away, as only the
// return value matters here.
template <class Model>
bool holds (const juce::String& key)
{
    Model model;
    SongModeEdits::Shown shown;
    return SongModeEdits::shown (model, key, shown);
}

using Holds = bool (*) (const juce::String&);

// Turns a runtime type into the matching template instance; null for a type without an entry,
// which the test catches by its assertion.
Holds modelOf (int type)
{
    const std::map<int, Holds> models = { { 4, holds<SequencerData04> },  { 5, holds<SequencerData05> },
                                          { 7, holds<SequencerData07> },  { 8, holds<SequencerData08> },
                                          { 10, holds<SequencerData10> }, { 12, holds<SequencerData12> } };
    const auto found = models.find (type);
    return found != models.end() ? found->second : nullptr;
}

/** The items of a setting's first list: the copies it chooses among, or the filter steps. */
juce::String expectedFirstList (const juce::String& key)
{
    juce::StringArray items;
    // Joined with bare commas, since the result is compared with the registry's labels text as a
    // whole: the filter steps give 1,2,3 and so on to 64.
    if (key == "filterstepvalues")
        for (int step = 1; step <= 64; ++step)
            items.add (juce::String (step));
    else if (key == "autoscroll")
        items.addArray ({ "Global", "Pattern" });
    else if (key == "autoadvance")
        items.addArray ({ "Song", "Global" });
    else
        items.addArray ({ "Song", "Global", "Pattern" });
    return items.joinIntoString (",");
}
} // namespace

// Each shipped song-mode model defines every setting its pattern model holds, so that no settings
// card stays empty, and each setting's first list names the copies that the model keeps.
TEST (SongModeShippedSettings, EverySettingTheModelHoldsIsDefined)
{
    RegistryContents contents;
    ASSERT_TRUE (RegistryLoader::loadRegistryFolder (juce::File (VOXMARANTH_BUILD_DIR).getChildFile ("Devices"), contents));
    int songModeModels = 0;
    for (const auto& device : contents.devices)
        for (const auto& function : device.functions)
        {
            const auto* traits = SongModePanelTraits::forType (function.type);
            if (function.name != "Sequencer" || traits == nullptr)
                continue;
            SCOPED_TRACE (device.devicename);
            ++songModeModels;
            const auto modelHolds = modelOf (function.type);
            ASSERT_NE (modelHolds, nullptr);

            std::map<juce::String, const Zandorvik::Setting*> defined;
            for (const auto& setting : function.settings)
            {
                EXPECT_TRUE (modelHolds (setting.type)) << setting.type << ": the model has no such setting";
                // The pointers refer into contents, which must stay unchanged while they are in
                // use. If a type is defined twice, the later one is kept.
                defined[setting.type] = &setting;
            }
            std::vector<int> settingsPerCard ((size_t) traits->numCards, 0);
            for (int i = 0; i < traits->numCardKeys; ++i)
            {
                const juce::String key (traits->cardKeys[i].key);
                ASSERT_TRUE (modelHolds (key)) << key;
                const auto found = defined.find (key);
                // Recording the failure and moving on lists all undefined keys in one run; such a
                // key does not count for its card.
                if (found == defined.end())
                {
                    ADD_FAILURE() << key << " is not defined";
                    continue;
                }
                ++settingsPerCard[(size_t) traits->cardKeys[i].card];
                EXPECT_EQ (found->second->properties["labels"].toString(), expectedFirstList (key)) << key;
                EXPECT_TRUE (juce::isPositiveAndBelow (found->second->subtype, 3)) << key;
            }
            for (int card = 0; card < traits->numCards; ++card)
                EXPECT_GT (settingsPerCard[(size_t) card], 0) << traits->cardTitles[card] << " is empty";
        }
    // Counts functions, so shipping another song-mode model means raising this number as well.
    EXPECT_EQ (songModeModels, 6);
}
