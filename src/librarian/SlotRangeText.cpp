#include "librarian/SlotRangeText.h"

#include "librarian/LibrarianController.h"

namespace
{
constexpr int listedTags = 4;
}

bool SlotRangeText::isConsecutive (const juce::Array<int>& slots)
{
    for (int i = 1; i < slots.size(); ++i)
        if (slots[i] != slots[i - 1] + 1)
            return false;
    return true;
}

juce::String SlotRangeText::describe (const juce::Array<int>& slots)
{
    if (slots.isEmpty())
        return {};
    if (isConsecutive (slots))
        return LibrarianController::formatSlotTag (slots.getFirst())
             + (slots.size() > 1 ? " - " + LibrarianController::formatSlotTag (slots.getLast()) : juce::String());

    juce::StringArray tags;
    for (int i = 0; i < juce::jmin (listedTags, slots.size()); ++i)
        tags.add (LibrarianController::formatSlotTag (slots[i]));
    return tags.joinIntoString (", ") + (slots.size() > listedTags ? ", ..." : "");
}
