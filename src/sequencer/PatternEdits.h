#pragma once

#include <juce_events/juce_events.h>

/* The writes into a pattern model that its views must see: the editors' edits, and what writing
   an image puts back into the model. Each stores a value and, when that changed the model, posts
   the model's change message, so that every view of the model (grid, cards, step editor,
   keyboard) redraws from it. A write that changes nothing posts nothing, so a view that sets its
   controls from the model never starts another round. */
namespace PatternEdits
{
/** Stores value into field; true when the field changed (and the change was posted). */
template <class Field, class Value>
bool assign (juce::ChangeBroadcaster& model, Field& field, Value value)
{
    const auto stored = static_cast<Field> (value);
    if (field == stored)
        return false;
    field = stored;
    model.sendChangeMessage();
    return true;
}

/** Stores value at index when the index lies inside the array, posting when that changed it.
    True when the index lies inside (the array then holds the value), false, writing nothing,
    otherwise. */
template <class Element>
bool setAt (juce::ChangeBroadcaster& model, juce::Array<Element>& array, int index, int value)
{
    if (! juce::isPositiveAndBelow (index, array.size()))
        return false;
    assign (model, array.getReference (index), value);
    return true;
}

/** As setAt, growing the array with zeros up to index first; a negative index writes nothing. */
template <class Element>
bool setOrGrowAt (juce::ChangeBroadcaster& model, juce::Array<Element>& array, int index, int value)
{
    if (index < 0)
        return false;
    if (array.size() <= index)
    {
        array.insertMultiple (array.size(), Element(), index + 1 - array.size());
        model.sendChangeMessage();
    }
    return setAt (model, array, index, value);
}
} // namespace PatternEdits
