#pragma once

#include <juce_core/juce_core.h>

/* The scoped settings of the song-mode drum models (types 4, 5, 7, 8, 10, 12): a selector in the
   global block names the copy in force, 0 the song copy, 1 the global copy, 2 the pattern copy;
   any other selector names none. */
namespace SongModeScopes
{
enum Scope
{
    songScope = 0,
    globalScope = 1,
    patternScope = 2
};

/** One scoped setting by its editor id; a copy that a block does not carry is null. */
template <class Model>
struct Setting
{
    const char* id;
    int Model::* selector;
    int Model::* songCopy;
    int Model::* globalCopy;
    int Model::* patternCopy;
};

/** The copy a selector value names, or null. */
template <class Copy>
Copy* pick (int scope, Copy* songCopy, Copy* globalCopy, Copy* patternCopy)
{
    switch (scope)
    {
        case songScope: return songCopy;
        case globalScope: return globalCopy;
        case patternScope: return patternCopy;
        default: return nullptr;
    }
}

template <class Model, size_t count>
const Setting<Model>* find (const Setting<Model> (&settings)[count], const juce::String& id)
{
    for (const auto& setting : settings)
        if (id == setting.id)
            return &setting;
    return nullptr;
}

/** The copy of a setting that its selector puts in force, or null. */
template <class Model>
int* copyInForce (Model& model, const Setting<Model>* setting)
{
    if (setting == nullptr)
        return nullptr;
    auto copy = pick (model.*(setting->selector), &setting->songCopy, &setting->globalCopy, &setting->patternCopy);
    return copy != nullptr && *copy != nullptr ? &(model.*(*copy)) : nullptr;
}

/** Stores the value's low byte at step of a filter-step copy; a step past the end appends it;
    a negative step or no copy stores nothing. */
void setStepValue (juce::Array<juce::uint8>* copy, int step, int value);

/** The byte at step of a filter-step copy; 0 outside the copy or without one. */
int stepValue (const juce::Array<juce::uint8>* copy, int step);
} // namespace SongModeScopes
