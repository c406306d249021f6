#pragma once

#include <juce_core/juce_core.h>

/** Where several imported presets can go: consecutively from a clicked slot, or back into the
    slots stored in their files; with the placement box's title, text and answers. */
class ImportPlacement
{
public:
    /** Whether a device slot holds a patch now (pending cells by their pending names). */
    using IsOccupied = std::function<bool (int slot)>;

    /** The answers of the placement box, by the position of its buttons. */
    enum Choice
    {
        cancel = 0,
        placeStartingHere = 1,
        restoreOriginalSlots = 2
    };

    ImportPlacement (int start, juce::Array<int> storedSlots, IsOccupied isOccupied);

    int count() const noexcept { return stored.size(); }
    /** How many presets fit from the start slot before the end of bank D. */
    int fit() const noexcept;
    juce::Array<int> startingSlots() const;

    juce::String title() const;
    /** The question; sourceLabel names the file in quotes, or the number of files. */
    juce::String message (const juce::String& sourceLabel, int fileCount) const;
    static juce::StringArray buttons();
    /** The choice for the position of the pressed button. */
    static Choice choiceForButton (int position);

    /** heading + ": " + the slots' range + " (free slots)" or " (overwrites n patch(es))". */
    juce::String slotLine (const juce::String& heading, const juce::Array<int>& slots) const;

private:
    int start;
    juce::Array<int> stored;
    IsOccupied occupied;
};
