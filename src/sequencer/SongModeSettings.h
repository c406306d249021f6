#pragma once

#include "sequencer/PatternLayout.h"
#include "sequencer/SongModeScopes.h"

/* The scoped settings of the two song-mode families by editor id, and the block reading they share. */
namespace SongModeSettings
{
using SongModeScopes::Setting;

template <class Model>
const Setting<Model>* familyASetting (const juce::String& id)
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
        { "autoadvance", &M::autoAdvanceScope, &M::autoAdvanceSong, &M::autoAdvanceGlobal, nullptr },
        { "autoscroll", &M::autoScrollScope, nullptr, &M::autoScrollGlobal, &M::autoScrollPattern },
    };
    return SongModeScopes::find (settings, id);
}

template <class Model>
const Setting<Model>* familyBSetting (const juce::String& id)
{
    using M = Model;
    static const Setting<M> settings[] = {
        { "tempo", &M::tempoScope, &M::tempoSong, &M::tempoGlobal, &M::tempoPattern },
        { "swing", &M::swingScope, &M::swingSong, &M::swingGlobal, &M::swingPattern },
        { "probability", &M::probabilityScope, &M::probabilitySong, &M::probabilityGlobal, &M::probabilityPattern },
        { "flam", &M::flamScope, &M::flamSong, &M::flamGlobal, &M::flamPattern },
        { "stepsize", &M::stepSizeScope, &M::stepSizeSong, &M::stepSizeGlobal, &M::stepSizePattern },
        { "metronome", &M::metronomeScope, &M::metronomeSong, &M::metronomeGlobal, &M::metronomePattern },
        { "filterenable", &M::filterEnableScope, &M::filterEnableSong, &M::filterEnableGlobal, &M::filterEnablePattern },
        { "filtermode", &M::filterModeScope, &M::filterModeSong, &M::filterModeGlobal, &M::filterModePattern },
        { "filterautomation", &M::filterAutomationScope, &M::filterAutomationSong, &M::filterAutomationGlobal,
          &M::filterAutomationPattern },
        { "polymeterenable", &M::polymeterEnableScope, &M::polymeterEnableSong, &M::polymeterEnableGlobal,
          &M::polymeterEnablePattern },
        { "autoscroll", &M::autoScrollScope, nullptr, &M::autoScrollGlobal, &M::autoScrollPattern },
        { "banknumber", &M::bankNumberScope, &M::bankNumberSong, &M::bankNumberGlobal, &M::bankNumberPattern },
    };
    return SongModeScopes::find (settings, id);
}

/** Stores value in the copy of a setting that its selector names (nothing when it names none). */
template <class Model>
void storeInForce (Model& model, const Setting<Model>* setting, int value)
{
    if (auto* copy = SongModeScopes::copyInForce (model, setting))
        *copy = value;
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
