#pragma once

#include <juce_core/juce_core.h>

/** Which device slots a file operation of the librarian grid acts on, from the names the grid
    shows (its effective names) and the origins of its pending cells. */
class LibrarianSlotPicker
{
public:
    /** The name of a slot: the grid's effective name or the controller's name. */
    using NameOf = std::function<juce::String (int slot)>;
    /** The device slot whose patch a grid slot shows: a pending cell's origin, else the slot. */
    using OriginOf = std::function<int (int slot)>;

    static constexpr int deviceSlotCount = 512;
    static constexpr int slotsPerBank = 128;

    static bool isBlank (const juce::String& name);
    /** Not blank and not "Empty" in any letter case. */
    static bool isOccupied (const juce::String& name);

    /** The occupied slots of a bank (0 to 3), ascending. */
    static juce::Array<int> bankSlots (int bank, const NameOf& effectiveName);
    /** Every device slot whose name is not blank (a slot named "Empty" included), ascending. */
    static juce::Array<int> occupiedDeviceSlots (const NameOf& controllerName);
    /** The device slots whose patches these grid slots show, each once, in the given order. */
    static juce::Array<int> deviceSlotsForCells (const juce::Array<int>& slots, const NameOf& effectiveName,
                                                 const OriginOf& originOf);
};
