#pragma once

#include "sequencer/SongModeGridTraits.h"

#include <juce_events/juce_events.h>

class SequencerController;

/** The step cells of a song-mode grid on the model of its type, in place: where a cell lives in
    the per-step arrays, whether it shows, is on and in which colour, what a click writes, and how
    many columns the grid has. Every array access is bounds-checked. */
class SongModeGridCells
{
public:
    using Bytes = juce::Array<juce::uint8>;

    /** The per-type fields the grid reads and writes; null where a type has none. */
    struct Fields
    {
        juce::ChangeBroadcaster* model = nullptr;
        juce::Array<int>* states = nullptr;
        juce::Array<int>* levels = nullptr;
        juce::Array<int>* accents = nullptr;
        juce::Array<int>* pitches = nullptr;
        int* patternLength = nullptr;
        int* polymeterScope = nullptr;
        int* polymeterSong = nullptr;
        int* polymeterGlobal = nullptr;
        int* polymeterPattern = nullptr;
        Bytes* lengths = nullptr;
    };

    /** The grid of the controller's model of this type; invalid for a type without a grid. */
    SongModeGridCells (SequencerController& controller, int sequencerType);

    bool isValid() const noexcept { return traits != nullptr && fields.states != nullptr; }
    const SongModeGridTraits& getTraits() const noexcept { return *traits; }
    const Fields& getFields() const noexcept { return fields; }

    /** The per-step index of a cell (row from 0, column from 1); -1 outside the grid. */
    int cellIndex (int row, int column) const;
    /** The row's track on the device (type 10 shares tracks between two rows); -1 outside. */
    int trackOf (int row) const;

    /** The pattern length as the grid reads it: 64 for 0 or less. */
    int patternLength() const;
    /** The polymeter value in the copy its scope selects (0 for another scope). */
    int polymeterValue() const;
    /** The steps this row plays; columns past it are hidden and take no clicks. */
    int rowLength (int row) const;
    bool isVisible (int row, int column) const;

    bool isOn (int row, int column) const;
    /** The fill of an on cell; none for an off cell (the row background shows). */
    SongModeGridTraits::Shade onShade (int row, int column) const;

    /** What a click on an off cell writes: the state and, for types with levels, the level. */
    int clickState (int row) const;
    int clickLevel (int row) const;
    /** Switches a visible cell on or off, posting the model's change message; false, writing
        nothing, for a hidden or unknown cell. */
    bool toggle (int row, int column);
    /** The grid's column count for the model: the longest row with polymeter on (types 5, 8), else
        the pattern length; current when that falls outside 1 to 64. */
    int columnCount (int current) const;

    /** The step's pitch (types with a keyboard); 0 outside. */
    int pitchAt (int cellIndex) const;
    /** Writes a pitch, bounds-checked, posting the model's change message when it changed;
        false when nothing was written. */
    bool setPitchAt (int cellIndex, int pitch);

    /** The stored value at an index of an array; 0 for a missing array or index. */
    static int valueAt (const juce::Array<int>* values, int index);
    /** Writes a value within the bounds of one of the model's arrays, posting the model's change
        message when it changed; false when nothing was written. */
    bool write (juce::Array<int>* values, int index, int value) const;

private:
    std::pair<int, int> onRange (int row) const;
    bool isOnAt (int row, int cellIndex) const;
    int lengthEntry (int index) const;

    const SongModeGridTraits* traits = nullptr;
    Fields fields;
};
