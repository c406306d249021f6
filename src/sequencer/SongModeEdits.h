#pragma once

#include <type_traits>

#include "sequencer/PatternEdits.h"
#include "sequencer/SongModeFamilyBFields.h"
#include "sequencer/SongModeScopes.h"

/* The model writes and reads of the song-mode panels' settings lists and song structure, by
   control id, on any song-mode model (family A: types 4, 5, 8; family B: types 7, 10, 12). Every
   write that changes the model posts its change message (PatternEdits). */
namespace SongModeEdits
{
using Bytes = juce::Array<juce::uint8>;

template <class Model>
constexpr bool isFamilyB = std::is_base_of_v<SongModeFamilyBFields, Model>;

/** Entry k of a list; 0 outside it. */
int entryOf (const Bytes& list, int k);

/** What a settings list shows: its main index and, when it has one, its second value. */
struct Shown
{
    int main = 0;
    bool hasValue = false;
    int value = 0;
};

/** Whether a change of a settings list reached the model. */
enum class Result
{
    unknownId,
    written
};

//==============================================================================
/** The filter-step cursor of the copy the "filterautomation" selector names; null for none. */
template <class Model>
int* filterCursor (Model& m)
{
    if constexpr (isFamilyB<Model>)
        return SongModeScopes::pick (m.filterAutomationScope, &m.filterStepIndexSong, &m.filterStepIndexGlobal,
                                     &m.filterStepIndexPattern);
    else
        return SongModeScopes::pick (m.filterAutomationScope, &m.filterStepSelectionSong,
                                     &m.filterStepSelectionGlobal, &m.filterStepSelectionPattern);
}

/** The filter-step list of the copy the "filterautomation" selector names; null for none. */
template <class Model>
Bytes* filterSteps (Model& m)
{
    if constexpr (isFamilyB<Model>)
        return SongModeScopes::pick (m.filterAutomationScope, &m.filterStepValuesSong, &m.filterStepValuesGlobal,
                                     &m.filterStepValuesPattern);
    else
        return SongModeScopes::pick (m.filterAutomationScope, &m.filterStepsSong, &m.filterStepsGlobal,
                                     &m.filterStepsPattern);
}

/** The plain selectors without copies in force: the list's index is the field. */
template <class Model>
int* plainField (Model& m, const juce::String& id)
{
    if (id == "fxbussends") return &m.fxBusSendsScope;
    if (id == "mutetracks") return &m.muteTracksScope;
    if (id == "solotracks") return &m.soloTracksScope;
    return nullptr;
}

/** The main index a scoped selector shows; autoscroll keeps 1 global and 2 pattern in its index 0 and 1. */
inline int indexOfSelector (const juce::String& id, int selector) { return id == "autoscroll" ? selector - 1 : selector; }
inline int selectorOfIndex (const juce::String& id, int index) { return id == "autoscroll" ? index + 1 : index; }

/** The value a scoped setting shows: its copy in force (banknumber as the bank, one more), 0 for none. */
template <class Model>
int shownCopy (Model& m, const juce::String& id)
{
    const auto* copy = m.findScopedCopy (id);
    if (copy == nullptr)
        return 0;
    return id == "banknumber" ? *copy + 1 : *copy;
}

/** What the control of this id shows; false for an id the model has no value for. */
template <class Model>
bool shown (Model& m, const juce::String& id, Shown& out)
{
    out = {};
    if (id == "song") { out.main = m.song; return true; }
    if (id == "pattern") { out.main = m.pattern; return true; }
    if (id == "next_song") { out.main = m.nextSong; return true; }
    if (id == "zoom") { out.main = m.zoom; return true; }
    if (auto* field = plainField (m, id)) { out.main = *field; return true; }
    out.hasValue = true;
    if (id == "filterstepvalues")
    {
        const auto* cursor = filterCursor (m);
        out.main = cursor != nullptr ? *cursor : 0;
        out.value = SongModeScopes::stepValue (filterSteps (m), out.main);
        return true;
    }
    if (const auto* selector = m.findScopeSelector (id))
    {
        out.main = indexOfSelector (id, *selector);
        out.value = shownCopy (m, id);
        return true;
    }
    return false;
}

/** A new main index of the list of this id. */
template <class Model>
Result mainChanged (Model& m, const juce::String& id, int index)
{
    using PatternEdits::assign;
    if (id == "song") { assign (m, m.song, index); return Result::written; }
    if (id == "pattern") { assign (m, m.pattern, index); return Result::written; }
    if (auto* field = plainField (m, id)) { assign (m, *field, index); return Result::written; }
    if (id == "filterstepvalues")
    {
        if (auto* cursor = filterCursor (m))
            assign (m, *cursor, index);
        return Result::written;
    }
    if (auto* selector = m.findScopeSelector (id))
    {
        assign (m, *selector, selectorOfIndex (id, index));
        return Result::written;
    }
    return Result::unknownId;
}

/** A new second value of the list of this id. */
template <class Model>
Result valueChanged (Model& m, const juce::String& id, int value, bool valuesThroughSetters)
{
    using Setter = void (Model::*) (int);
    struct Through
    {
        const char* id;
        Setter setter;
    };
    const Through setters[] = { { "tempo", &Model::setTempo }, { "swing", &Model::setSwing },
                                { "probability", &Model::setProbability }, { "flam", &Model::setFlam },
                                { "stepsize", &Model::setStepSize } };
    if (id == "polymeterenable")
    {
        m.setPolymeterEnable (value);
        return Result::written;
    }
    if constexpr (isFamilyB<Model>)
        if (id == "banknumber")
        {
            m.setBankNumber (value);
            return Result::written;
        }
    if (id == "filterstepvalues")
    {
        const auto* cursor = filterCursor (m);
        if (auto* steps = filterSteps (m))
            PatternEdits::setOrGrowAt (m, *steps, cursor != nullptr ? *cursor : 0, value);
        return Result::written;
    }
    if (valuesThroughSetters)
        for (const auto& s : setters)
            if (id == s.id)
            {
                (m.*(s.setter)) (value);
                return Result::written;
            }
    if (m.findScopeSelector (id) == nullptr)
        return Result::unknownId;
    if (auto* copy = m.findScopedCopy (id))
        PatternEdits::assign (m, *copy, value);
    return Result::written;
}

//==============================================================================
// Song structure

/** The list of pattern or song numbers that the section boxes show. */
template <class Model>
Bytes& sectionList (Model& m)
{
    if constexpr (isFamilyB<Model>)
        return m.songMode ? m.songSections : m.setlistSections;
    else
        return m.songSections;
}

template <class Model>
Bytes& repeatList (Model& m)
{
    if constexpr (isFamilyB<Model>)
        return m.songMode ? m.songRepeats : m.setlistRepeats;
    else
        return m.sectionRepeats;
}

template <class Model>
bool songModeOf (const Model& m)
{
    if constexpr (isFamilyB<Model>)
        return m.songMode;
    else
        return true;
}

/** The item section box k selects among itemCount items; -1 (none) when its entry is past them. */
template <class Model>
int shownSection (Model& m, int k, int itemCount)
{
    const int entry = entryOf (sectionList (m), k);
    return entry < itemCount ? entry : -1;
}

/** The user chose item index in section box k: a real item is stored, "no selection" never. */
template <class Model>
void sectionChosen (Model& m, int k, int index)
{
    if (index >= 0)
        PatternEdits::setOrGrowAt (m, sectionList (m), k, index);
}

template <class Model>
void repeatChanged (Model& m, int k, int value)
{
    PatternEdits::setOrGrowAt (m, repeatList (m), k, juce::jlimit (0, 255, value));
}

/** The number at the end of an id such as "songsection3"; 0 without digits. */
int numberAfter (const juce::String& id, const juce::String& prefix);
} // namespace SongModeEdits
