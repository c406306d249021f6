/*
 * Works out which slots an import would fill and words the question put to the user. The presets
 * can go in a run from the start slot, cut off at the last device slot, or back to their stored
 * slots. message() describes both with the patches each would overwrite, and choiceForButton()
 * turns the pressed button into a choice.
 */
#include "librarian/ImportPlacement.h"

#include "librarian/SlotRangeText.h"

namespace
{
constexpr int deviceSlotCount = 512;
}

ImportPlacement::ImportPlacement (int startSlot, juce::Array<int> storedSlots, IsOccupied isOccupied)
    : start (startSlot), stored (std::move (storedSlots)), occupied (std::move (isOccupied))
{
}

int ImportPlacement::fit() const noexcept
{
    // With start 510 and five presets, 512 - 510 leaves room for 2; a start past the end gives 0.
    return juce::jlimit (0, count(), deviceSlotCount - start);
}

juce::Array<int> ImportPlacement::startingSlots() const
{
    juce::Array<int> slots;
    for (int i = 0; i < fit(); ++i)
        slots.add (start + i);
    return slots;
}

juce::String ImportPlacement::title() const
{
    return "Import " + juce::String (count()) + " Presets";
}

juce::String ImportPlacement::slotLine (const juce::String& heading, const juce::Array<int>& slots) const
{
    juce::Array<int> overwritten;
    // A slot listed twice loses only one patch, so it is counted once.
    for (auto slot : slots)
        if (occupied (slot))
            overwritten.addIfNotAlreadyThere (slot);

    const int n = overwritten.size();
    return heading + ": " + SlotRangeText::describe (slots)
         + (n == 0 ? juce::String (" (free slots)")
                   : " (overwrites " + juce::String (n) + (n == 1 ? " patch)" : " patches)"));
}

juce::String ImportPlacement::message (const juce::String& sourceLabel, int fileCount) const
{
    auto text = (fileCount == 1 ? juce::String ("This file contains ") : sourceLabel + " contain ")
              + juce::String (count()) + " presets. Where should they go?\n\n"
              + slotLine ("Starting here", startingSlots()) + "\n" + slotLine ("Original slots", stored);
    if (fit() < count())
        text << "\n\nOnly " << fit() << " fit when starting here.";
    return text;
}

juce::StringArray ImportPlacement::buttons()
{
    return { "Place Starting Here", "Restore Original Slots", "Cancel" };
}

ImportPlacement::Choice ImportPlacement::choiceForButton (int position)
{
    // The positions follow the order of buttons(), so change both together. Any position other
    // than 0 or 1 cancels.
    switch (position)
    {
        case 0: return placeStartingHere;
        case 1: return restoreOriginalSlots;
        default: return cancel;
    }
}
