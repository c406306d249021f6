#pragma once

#include "librarian/LibrarianFixture.h"
#include "librarian/LibrarianTable.h"

/** A connected model with its names read, and the grid over it. Drags go through the grid's own
    drag description, as a drag from its cells does. */
class LibrarianTableFixture : public LibrarianFixture
{
protected:
    void open (const juce::String& model, std::array<int, 3> firmware = { 1, 0, 0 })
    {
        connectTo (model, firmware);
        for (int slot : blankSlots)
            blank (slot);
        readNames();
        table = std::make_unique<LibrarianTable>();
    }

    void TearDown() override
    {
        table.reset();
        LibrarianFixture::TearDown();
    }

    /** Gives a slot of the instrument a blank name: an empty slot. */
    void blank (int slot)
    {
        auto contents = memory->slot (slot);
        for (int c = 0; c < 16 && c < contents.patch.size(); ++c)
            contents.patch.set (c, ' ');
        memory->setSlot (slot, contents);
    }

    /** Selects the cells in this order and drops them on the target. */
    void drag (const juce::Array<int>& cells, int target)
    {
        table->selectedSlots = cells;
        table->handleDrop (target, table->getDragDescription (cells[0]));
    }

    juce::Array<PendingMove>& moves() { return kem27 ? librarian->movesKEM27 : librarian->movesQVLO; }
    juce::Array<SwapOperation>& swaps() { return kem27 ? librarian->swapsKEM27 : librarian->swapsQVLO; }
    juce::Array<int>& origins() { return kem27 ? librarian->movedOriginsKEM27 : librarian->movedOriginsQVLO; }

    std::vector<std::pair<int, int>> moveList()
    {
        std::vector<std::pair<int, int>> list;
        for (auto& m : moves())
            list.emplace_back (m.origin, m.destination);
        return list;
    }

    std::vector<std::pair<int, int>> swapList()
    {
        std::vector<std::pair<int, int>> list;
        for (auto& s : swaps())
            list.emplace_back (s.from, s.to);
        return list;
    }

    juce::String nameAt (int slot) const { return table->effectiveName (slot).trim(); }
    juce::String originalName (int slot) const { return librarian->getPatchNameByIndex (slot).trim(); }

    std::vector<int> blankSlots;
    std::unique_ptr<LibrarianTable> table;
};
