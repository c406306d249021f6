/*
 * Turns names and cell origins, supplied as callbacks, into lists of slot numbers. It keeps no
 * state, so each result reflects the names at the moment of the call.
 */
#include "librarian/LibrarianSlotPicker.h"

bool LibrarianSlotPicker::isBlank (const juce::String& name)
{
    return name.trim().isEmpty();
}

bool LibrarianSlotPicker::isOccupied (const juce::String& name)
{
    return ! isBlank (name) && ! name.trim().equalsIgnoreCase ("Empty");
}

juce::Array<int> LibrarianSlotPicker::bankSlots (int bank, const NameOf& effectiveName)
{
    juce::Array<int> slots;
    // 512 / 128 admits banks 0 to 3; another bank yields an empty list. Bank 2 covers slots 256 to
    // 383.
    if (! juce::isPositiveAndBelow (bank, deviceSlotCount / slotsPerBank))
        return slots;
    for (int position = 0; position < slotsPerBank; ++position)
        if (const int slot = bank * slotsPerBank + position; isOccupied (effectiveName (slot)))
            slots.add (slot);
    return slots;
}

juce::Array<int> LibrarianSlotPicker::occupiedDeviceSlots (const NameOf& controllerName)
{
    juce::Array<int> slots;
    for (int slot = 0; slot < deviceSlotCount; ++slot)
        if (! isBlank (controllerName (slot)))
            slots.add (slot);
    return slots;
}

juce::Array<int> LibrarianSlotPicker::deviceSlotsForCells (const juce::Array<int>& slots, const NameOf& effectiveName,
                                                           const OriginOf& originOf)
{
    juce::Array<int> result;
    for (auto slot : slots)
    {
        // Tested on the grid's name, so a cell emptied by a move is skipped although its device
        // slot still holds a patch.
        if (isBlank (effectiveName (slot)))
            continue;
        const int device = originOf (slot);
        // Drops origins that are no device slot, such as -1.
        if (juce::isPositiveAndBelow (device, deviceSlotCount))
            result.addIfNotAlreadyThere (device);
    }
    return result;
}
