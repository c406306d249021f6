#pragma once

#include "sequencer/PatternEdits.h"
#include "sequencer/PatternLayout.h"
#include "sequencer/SongModeFamilyAFields.h"
#include "sequencer/SongModeFamilyBFields.h"
#include "sequencer/SongModeScopes.h"

/* The scoped settings of the two song-mode families by editor id, and the block reading they share. */
namespace SongModeSettings
{
using SongModeScopes::Setting;

/** The scoped settings that both families carry under the same field names. */
template <class Model>
const Setting<Model>* sharedSetting (const juce::String& id)
{
    using M = Model;
    static const Setting<M> settings[] = {
        { "tempo", &M::tempoScope, &M::tempoSong, &M::tempoGlobal, &M::tempoPattern },
        { "swing", &M::swingScope, &M::swingSong, &M::swingGlobal, &M::swingPattern },
        { "probability", &M::probabilityScope, &M::probabilitySong, &M::probabilityGlobal, &M::probabilityPattern },
        { "flam", &M::flamScope, &M::flamSong, &M::flamGlobal, &M::flamPattern },
        { "stepsize", &M::stepSizeScope, &M::stepSizeSong, &M::stepSizeGlobal, &M::stepSizePattern },
        { "filterenable", &M::filterEnableScope, &M::filterEnableSong, &M::filterEnableGlobal, &M::filterEnablePattern },
        { "filtermode", &M::filterModeScope, &M::filterModeSong, &M::filterModeGlobal, &M::filterModePattern },
        { "filterautomation", &M::filterAutomationScope, &M::filterAutomationSong, &M::filterAutomationGlobal,
          &M::filterAutomationPattern },
        { "polymeterenable", &M::polymeterEnableScope, &M::polymeterEnableSong, &M::polymeterEnableGlobal,
          &M::polymeterEnablePattern },
        { "autoscroll", &M::autoScrollScope, nullptr, &M::autoScrollGlobal, &M::autoScrollPattern },
    };
    return SongModeScopes::find (settings, id);
}

template <class Model>
const Setting<Model>* familyASetting (const juce::String& id)
{
    using M = Model;
    static const Setting<M> settings[] = {
        { "autoadvance", &M::autoAdvanceScope, &M::autoAdvanceSong, &M::autoAdvanceGlobal, nullptr },
    };
    auto* setting = SongModeScopes::find (settings, id);
    return setting != nullptr ? setting : sharedSetting<Model> (id);
}

template <class Model>
const Setting<Model>* familyBSetting (const juce::String& id)
{
    using M = Model;
    static const Setting<M> settings[] = {
        { "metronome", &M::metronomeScope, &M::metronomeSong, &M::metronomeGlobal, &M::metronomePattern },
        { "banknumber", &M::bankNumberScope, &M::bankNumberSong, &M::bankNumberGlobal, &M::bankNumberPattern },
    };
    auto* setting = SongModeScopes::find (settings, id);
    return setting != nullptr ? setting : sharedSetting<Model> (id);
}

/** What a song-mode model needs to know of its family: its scoped settings and its filter-step copies. */
struct FamilyA
{
    using Fields = SongModeFamilyAFields;

    template <class Model>
    static const Setting<Model>* setting (const juce::String& id) { return familyASetting<Model> (id); }

    /** The filter-step copy the "filterautomation" selector names, or null; Model may be const. */
    template <class Model>
    static auto* filterSteps (Model& model)
    {
        return SongModeScopes::pick (model.filterAutomationScope, &model.filterStepsSong, &model.filterStepsGlobal,
                                     &model.filterStepsPattern);
    }
};

struct FamilyB
{
    using Fields = SongModeFamilyBFields;

    template <class Model>
    static const Setting<Model>* setting (const juce::String& id) { return familyBSetting<Model> (id); }

    template <class Model>
    static auto* filterSteps (Model& model)
    {
        return SongModeScopes::pick (model.filterAutomationScope, &model.filterStepValuesSong,
                                     &model.filterStepValuesGlobal, &model.filterStepValuesPattern);
    }
};

/** Stores value in the copy of a setting that its selector names (nothing when it names none). */
template <class Model>
void storeInForce (Model& model, const Setting<Model>* setting, int value)
{
    if (auto* copy = SongModeScopes::copyInForce (model, setting))
        *copy = value;
}

/** A device setting of the global settings page and the model field it writes. */
template <class Model>
struct DeviceSetting
{
    const char* key;
    int Model::* field;
};

/** Applies a device setting's value bytes: the first byte to its field, or for the voice-channel
    map key the channel (second byte) to the voice (first byte) when the voice is in the map; a
    change posts the model's change message. True when the key is one of the model's. */
template <class Model, size_t count>
bool applyDeviceSetting (Model& model, const DeviceSetting<Model> (&settings)[count], const char* mapKey,
                         const juce::String& key, const juce::Array<juce::uint8>& value)
{
    const int first = value[0];
    if (key == mapKey)
    {
        PatternEdits::setAt (model, model.voicechanmap, first, value[1]);
        return true;
    }
    for (const auto& setting : settings)
    {
        if (key != setting.key)
            continue;
        PatternEdits::assign (model, model.*(setting.field), first);
        return true;
    }
    return false;
}

/** Writes a block and returns its length. */
template <class Model>
int writeBlock (const PatternLayout::Block<Model>& block, const Model& model, juce::uint8* out)
{
    PatternLayout::write (block, model, out);
    return block.length;
}

/** Reads a whole block and posts the model's change message; false, changing nothing, when short. */
template <class Model>
bool readBlock (const PatternLayout::Block<Model>& block, Model& model, const juce::uint8* in, int size)
{
    if (in == nullptr || size < block.length)
        return false;
    PatternLayout::read (block, model, in, block.length);
    model.sendChangeMessage();
    return true;
}
} // namespace SongModeSettings
