#pragma once

#include <juce_events/juce_events.h>

#include <functional>

class SequencerController;

/* What the step editors of the note types (0, 1, 2) and the compact drum types (3, 6, 11) show
   and edit, one table row per type: the grid's lanes over the steps, the pattern selectors, the
   single settings and the controller operations of the type's buttons. */
namespace SequencerStepLayouts
{
/** One grid row: a value per step. Notes are pitches counted up from the lowest key, -1 none. */
struct Lane
{
    enum class Kind
    {
        toggle,
        number,
        note
    };

    juce::String name;
    Kind kind;
    int minimum, maximum;
    std::function<int (SequencerController&, int step)> get;
    /** Writes the step's value; a change posts the model's change message. */
    std::function<void (SequencerController&, int step, int value)> set;
    /** The cell text of a value; empty for toggles. */
    std::function<juce::String (SequencerController&, int value)> text;
};

/** A single setting of the pattern or one of its selectors: a list (value = item index) or a
    number kept within [minimum, maximum]. */
struct Field
{
    juce::String id, title;
    juce::StringArray items;
    int minimum, maximum;
    std::function<int (SequencerController&)> get;
    /** Writes the value; a change posts the model's change message. */
    std::function<void (SequencerController&, int value)> set;

    bool isList() const { return ! items.isEmpty(); }
};

using Operation = void (SequencerController::*)();

struct Layout
{
    int type;
    int steps;
    int cellSize;
    std::function<juce::Array<Lane> (SequencerController&)> lanes;
    juce::Array<Field> selectors;
    juce::Array<Field> settings;
    /** Steps the pattern plays; the others are shown dimmed. */
    std::function<int (SequencerController&)> stepsInUse;
    std::function<juce::ChangeBroadcaster& (SequencerController&)> model;
    Operation recall, exportPattern, importPattern;
    /** Null for a type without a bank file. */
    Operation dump, merge;
};

/** The layout of the type; null for a type these editors do not serve. */
const Layout* of (int sequencerType);

/** The value a click (delta +1) or a right click (delta -1) gives a cell: a toggle flips, a number
    steps within its range, a note steps by a semitone, starts in the middle of the keys from none
    and goes to none below the lowest key. */
int stepped (const Lane& lane, int value, int delta);

/** "C-2" for code 0 to "G8" for code 127; empty outside. */
juce::String noteName (int code);
} // namespace SequencerStepLayouts
