#pragma once

#include "librarian/FileRevealer.h"
#include "librarian/LibrarianFixture.h"
#include "librarian/LibrarianTable.h"
#include "support/RecordingFileChooserSink.h"

/** The librarian grid over a connected instrument, with its file dialogs and boxes recorded. */
class LibrarianTableFileFixture : public LibrarianFixture
{
protected:
    using Slots = std::vector<SimulatedPatchMemory::Slot>;

    void SetUp() override
    {
        FileRevealer::install ([this] (const juce::File& file) { revealed.push_back (file); });
    }

    void TearDown() override
    {
        table.reset();
        FileRevealer::install (nullptr);
        LibrarianFixture::TearDown();
    }

    /** Connects the model, reads its names and builds the grid; only these slots keep their
        names in the grid (all of them when none are given). */
    void open (const juce::String& model, const juce::Array<int>& named = {})
    {
        table.reset();
        connectTo (model);
        readNames();
        keepOnlyNames (named);
        table = std::make_unique<LibrarianTable>();
        dialogs.requests.clear();
        chooser.requests.clear();
    }

    /** Blanks every name the grid shows but these (an import reads all names again). */
    void keepOnlyNames (const juce::Array<int>& named)
    {
        if (named.isEmpty())
            return;
        auto& names = kem27 ? librarian->patchNamesKEM27 : librarian->patchNamesQVLO;
        for (int slot = 0; slot < names.size(); ++slot)
            if (! named.contains (slot))
                names.set (slot, "                ");
    }

    /** The oldest box still open, which a test then answers or drops. */
    const MessageBoxRequest& box (size_t index = 0) const { return dialogs.requests.at (index); }

    void expectBox (const juce::String& title, const juce::String& text, size_t index = 0) const
    {
        ASSERT_GT (dialogs.requests.size(), index) << "no box titled " << title;
        EXPECT_EQ (box (index).title, title);
        EXPECT_EQ (box (index).text, text);
    }

    /** Closes the dialog with this file, then lets the operation it starts run to its end. */
    void choose (const juce::File& file)
    {
        ASSERT_TRUE (chooser.isOpen());
        chooser.answer (file);
        runUntilIdle (2000000.0);
    }

    void press (int button)
    {
        dialogs.answer (button);
        runUntilIdle (2000000.0);
    }

    static Slots withSlots (Slots base, const Slots& from, const juce::Array<int>& slots, int shift = 0)
    {
        for (int slot : slots)
            base[(size_t) (slot + shift)] = from[(size_t) slot];
        return base;
    }

    /** The slots whose contents differ. */
    static juce::Array<int> differences (const Slots& a, const Slots& b)
    {
        juce::Array<int> slots;
        for (size_t i = 0; i < std::min (a.size(), b.size()); ++i)
            if (! (a[i] == b[i]))
                slots.add ((int) i);
        return slots;
    }

    static juce::Array<int> range (int first, int last, int step = 1)
    {
        juce::Array<int> slots;
        for (int slot = first; slot <= last; slot += step)
            slots.add (slot);
        return slots;
    }

    RecordingFileChooserSink chooser;
    std::unique_ptr<LibrarianTable> table;
    std::vector<juce::File> revealed;
};
