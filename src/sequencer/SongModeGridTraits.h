#pragma once

#include <juce_core/juce_core.h>

/** What tells the song-mode step grids (types 5, 7, 8, 10, 12) apart: one row per type. */
struct SongModeGridTraits
{
    /** How a row's visible length is found while polymeter is on. */
    enum class LengthRule
    {
        /** Row r >= 1 uses length entry r - 1, row 0 the longest entry (types 5, 8). */
        previousEntryFirstLongest,
        /** Row r uses entry r (types 7, 12). */
        ownEntry,
        /** The row uses the entry of its track (type 10). */
        trackEntry
    };

    /** Which stored values show a cell as on. */
    enum class OnRule
    {
        exactlyOne,
        positive,
        /** The value range the row owns on its (shared) track (type 10). */
        rowRange
    };

    /** How an on cell is coloured. */
    enum class ColourRule
    {
        plain,
        /** By the step's level: 1, 2, 3 (type 10). */
        level,
        /** By the row's level class and the step's level (type 7). */
        levelClass,
        /** Accented steps stand out (type 12). */
        accent
    };

    /** The theme shade an on cell is filled with. */
    enum class Shade
    {
        none,
        theme400,
        theme600,
        theme800
    };

    enum class Wheel
    {
        none,
        horizontal,
        vertical
    };

    enum class StepEditor
    {
        callOut,
        menu
    };

    int type;
    int rows;
    LengthRule lengthRule;
    OnRule onRule;
    ColourRule colourRule;
    /** Columns follow the longest row while polymeter is on (else the pattern length). */
    bool columnsFollowLongestRow;
    /** The first row (the accent row of types 4, 5 and 8) has no step attributes to edit. */
    bool firstRowWithoutStepEditor;
    StepEditor stepEditor;
    /** Right clicks also place the floating pitch keyboard. */
    bool hasKeyboard;
    /** A click fades the cell to its new colour. */
    bool fades;
    /** Columns 1, 5, 9, ... carry a beat marker. */
    bool beatMarkers;
    Wheel wheel;
    juce::uint8 hoverAlpha;
    float hoverThickness;
    /** The grey of the cell outline: 700 or 600 of the palette. */
    int outlineGrey;
    float outlineThickness;
    /** The first grid row is the model's last row (type 4 keeps its accent row there); the
        others are the model's rows 0, 1, ... */
    bool accentRowLast;

    /** The row of a grid type; null for a type without a song-mode grid. */
    static const SongModeGridTraits* forType (int sequencerType);
};
