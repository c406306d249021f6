/*
 * Answers a grid's questions about its cells straight from the model's own arrays. The constructor
 * collects pointers to them once; no step data is copied, so the answers follow the model, which
 * has to outlive this object. A row and column become a track, then an index into the per-step
 * arrays, and visibility, state and colour are read at that index. Edits take the same route and
 * end in write(), which hands them to PatternEdits with the model.
 */
#include "sequencer/SongModeGridCells.h"

#include "sequencer/PatternEdits.h"
#include "sequencer/SequencerController.h"
#include "sequencer/SequencerModels.h"
#include "sequencer/StepArrays.h"

#include <algorithm>
#include <limits>
#include <type_traits>

namespace
{
using Fields = SongModeGridCells::Fields;
constexpr int stepsPerRow = 64;

// Type 7: the level a click gives each row, which also names the row's level class
// (2: two levels, 1: three levels, 3: a single level).
constexpr int type7Levels[] = { 2, 1, 3, 2, 3, 3, 3, 3, 2, 3, 2, 2, 3, 3, 3, 3 };

// Takes the addresses of the model's members, not their values, so later changes of length or
// scope are seen without collecting the fields again.
template <class Model>
Fields sharedFields (Model& m)
{
    Fields f;
    f.model = &m;
    f.patternLength = &m.patternLength;
    f.polymeterScope = &m.polymeterEnableScope;
    f.polymeterSong = &m.polymeterEnableSong;
    f.polymeterGlobal = &m.polymeterEnableGlobal;
    f.polymeterPattern = &m.polymeterEnablePattern;
    return f;
}

/** The pitches and the per-row lengths; the step arrays come from StepArrays. */
template <class Model>
Fields fieldsOf (Model& m)
{
    auto f = sharedFields (m);
    // The two families name their length arrays differently, so the branch is chosen at compile
    // time. Family A leaves pitches null, which makes pitchAt() return 0 and setPitchAt() return
    // false.
    if constexpr (std::is_base_of_v<SongModeSettings::FamilyA::Fields, Model>)
    {
        f.lengths = &m.polymeterLengths;
    }
    else
    {
        f.pitches = &m.stepPitch;
        f.lengths = &m.trackPolymeterLength;
    }
    return f;
}

// A row outside the table counts as class 3, a single level.
int type7Level (int row) { return juce::isPositiveAndBelow (row, (int) std::size (type7Levels)) ? type7Levels[row] : 3; }

using Shade = SongModeGridTraits::Shade;

// The same level can give different shades: level 3 is theme800 on row 1 (class 1), theme600 on
// row 0 (class 2) and theme400 on row 2 (class 3).
Shade levelClassShade (int row, int level)
{
    switch (type7Level (row))
    {
        case 2: return level == 3 ? Shade::theme600 : Shade::theme400;
        case 1: return level == 3 ? Shade::theme800 : level == 2 ? Shade::theme600 : Shade::theme400;
        default: return Shade::theme400;
    }
}

Shade levelShade (int level)
{
    switch (level)
    {
        case 1: return Shade::theme400;
        case 2: return Shade::theme600;
        case 3: return Shade::theme800;
        default: return Shade::none;
    }
}
} // namespace

SongModeGridCells::SongModeGridCells (SequencerController& controller, int sequencerType)
    : traits (SongModeGridTraits::forType (sequencerType))
{
    // For a type without traits the fields stay null, and isValid() is then false.
    if (traits != nullptr)
    {
        SequencerModels::withModel<SequencerModels::Kind::songMode> (controller, sequencerType,
                                                                     [this] (auto& model) { fields = fieldsOf (model); });
        const auto arrays = StepArrays::of (controller, sequencerType);
        fields.states = arrays.on;
        fields.levels = arrays.level;
        fields.accents = arrays.accent;
    }
}

int SongModeGridCells::valueAt (const juce::Array<int>* values, int index)
{
    return values != nullptr && juce::isPositiveAndBelow (index, values->size()) ? values->getUnchecked (index) : 0;
}

bool SongModeGridCells::write (juce::Array<int>* values, int index, int value) const
{
    return values != nullptr && fields.model != nullptr && PatternEdits::setAt (*fields.model, *values, index, value);
}

int SongModeGridCells::trackOf (int row) const
{
    if (! isValid() || ! juce::isPositiveAndBelow (row, traits->rows))
        return -1;
    // With 12 rows, grid row 0 maps to track 11, row 1 to track 0 and row 11 to track 10.
    if (traits->accentRowLast)
        return row == 0 ? traits->rows - 1 : row - 1;
    return traits->lengthRule == SongModeGridTraits::LengthRule::trackEntry ? SequencerData10::trackOfRow (row) : row;
}

int SongModeGridCells::cellIndex (int row, int column) const
{
    const auto track = trackOf (row);
    // A column outside 1 to 64 has to be refused here, since the index would otherwise fall into a
    // neighbouring track's steps.
    if (track < 0 || column < 1 || column > stepsPerRow)
        return -1;
    // Each track takes 64 consecutive entries: track 2, column 5 is 2 * 64 + 5 - 1 = 132.
    return track * stepsPerRow + column - 1;
}

int SongModeGridCells::patternLength() const
{
    const auto length = fields.patternLength != nullptr ? *fields.patternLength : 0;
    return length > 0 ? length : stepsPerRow;
}

int SongModeGridCells::polymeterValue() const
{
    if (fields.polymeterScope == nullptr)
        return 0;
    // The scope codes are 0 for song, 1 for global and 2 for pattern.
    switch (*fields.polymeterScope)
    {
        case 0: return *fields.polymeterSong;
        case 1: return *fields.polymeterGlobal;
        case 2: return *fields.polymeterPattern;
        default: return 0;
    }
}

int SongModeGridCells::lengthEntry (int index) const
{
    return fields.lengths != nullptr && juce::isPositiveAndBelow (index, fields.lengths->size())
               ? (int) fields.lengths->getUnchecked (index)
               : 0;
}

int SongModeGridCells::rowLength (int row) const
{
    if (! isValid() || ! juce::isPositiveAndBelow (row, traits->rows))
        return 0;
    // Only the value 1 turns polymeter on; with another value the rows share the pattern length.
    if (polymeterValue() != 1)
        return patternLength();
    switch (traits->lengthRule)
    {
        case SongModeGridTraits::LengthRule::previousEntryFirstLongest:
            // With entries 16, 12 and 20, row 2 gets entry 1, so 12, while row 0 gets the longest,
            // 20.
            if (row > 0)
                return lengthEntry (row - 1);
            return fields.lengths->isEmpty() ? 0 : (int) *std::max_element (fields.lengths->begin(), fields.lengths->end());
        case SongModeGridTraits::LengthRule::trackEntry: return lengthEntry (trackOf (row));
        case SongModeGridTraits::LengthRule::ownEntry: return lengthEntry (row);
    }
    return 0;
}

bool SongModeGridCells::isVisible (int row, int column) const
{
    // cellIndex() also caps the column at 64, so a longer stored length does not show further
    // columns.
    return cellIndex (row, column) >= 0 && column <= rowLength (row);
}

// The lowest and highest stored value that light a cell in this row, both included. A stored 2 is
// thus off under exactlyOne and on under positive.
std::pair<int, int> SongModeGridCells::onRange (int row) const
{
    switch (traits->onRule)
    {
        case SongModeGridTraits::OnRule::exactlyOne: return { 1, 1 };
        case SongModeGridTraits::OnRule::positive: return { 1, std::numeric_limits<int>::max() };
        case SongModeGridTraits::OnRule::rowRange: break;
    }
    // A shared track: the first row owns 1 and 2, the second 3; a track of its own 1 to 3.
    if (SequencerData10::cellValueOfRow (row) == 2)
        return { 1, 2 };
    const bool sharesWithRowAbove = row > 0 && trackOf (row - 1) == trackOf (row);
    return { sharesWithRowAbove ? 3 : 1, 3 };
}

bool SongModeGridCells::isOnAt (int row, int index) const
{
    if (! isValid() || ! juce::isPositiveAndBelow (row, traits->rows)
        || ! juce::isPositiveAndBelow (index, fields.states->size()))
        return false;
    const auto [low, high] = onRange (row);
    const auto value = fields.states->getUnchecked (index);
    return value >= low && value <= high;
}

bool SongModeGridCells::isOn (int row, int column) const
{
    return isOnAt (row, cellIndex (row, column));
}

Shade SongModeGridCells::onShade (int row, int column) const
{
    // An on cell has a valid index, so the index needs no test of its own below.
    if (! isOn (row, column))
        return Shade::none;
    const auto index = cellIndex (row, column);
    switch (traits->colourRule)
    {
        case SongModeGridTraits::ColourRule::plain: return Shade::theme600;
        case SongModeGridTraits::ColourRule::level: return levelShade (valueAt (fields.levels, index));
        case SongModeGridTraits::ColourRule::levelClass: return levelClassShade (row, valueAt (fields.levels, index));
        case SongModeGridTraits::ColourRule::accent:
            return valueAt (fields.accents, index) == 1 ? Shade::theme800 : Shade::theme600;
    }
    return Shade::theme600;
}

int SongModeGridCells::clickLevel (int row) const
{
    // Types without a level array get 0, and toggle() then has no level to store.
    if (! isValid() || fields.levels == nullptr)
        return 0;
    return traits->type == 7 ? type7Level (row) : SequencerData10::cellValueOfRow (row);
}

int SongModeGridCells::clickState (int row) const
{
    if (! isValid())
        return 0;
    switch (traits->type)
    {
        // The device takes bit 0 of the state as a level bit too, so the state carries the level.
        case 7:
        case 10: return clickLevel (row);
        case 12: return 3;
        default: return 1;
    }
}

bool SongModeGridCells::toggle (int row, int column)
{
    if (! isVisible (row, column))
        return false;
    const auto index = cellIndex (row, column);
    // Read before the writes below, which change what isOn() returns. Two rows that share a track
    // also share this index, so switching one on overwrites the value that lit the other.
    const bool on = ! isOn (row, column);
    const bool written = write (fields.states, index, on ? clickState (row) : 0);
    // The result is ignored because write() returns false for types without levels; the state
    // write alone decides what toggle() reports.
    write (fields.levels, index, on ? clickLevel (row) : 0);
    return written;
}

int SongModeGridCells::columnCount (int current) const
{
    if (! isValid())
        return current;
    int count = patternLength();
    if (traits->columnsFollowLongestRow && polymeterValue() == 1)
    {
        // max_element returns the end iterator for an empty array, which must not be dereferenced.
        if (fields.lengths->isEmpty())
            return current;
        // With lengths 16, 24 and 12 the grid gets 24 columns, even if the pattern length is 16.
        count = *std::max_element (fields.lengths->begin(), fields.lengths->end());
    }
    return count >= 1 && count <= stepsPerRow ? count : current;
}

int SongModeGridCells::pitchAt (int cellIndex) const
{
    return valueAt (fields.pitches, cellIndex);
}

bool SongModeGridCells::setPitchAt (int cellIndex, int pitch)
{
    return write (fields.pitches, cellIndex, pitch);
}
