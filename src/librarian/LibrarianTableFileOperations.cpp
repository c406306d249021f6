/*
 * Works out from names and pending cells which slots are occupied and which device slots a set of
 * cells stands for. Those two answers are computed from the grid's state; the collecting methods
 * return empty lists, and the export and import calls have no effect.
 */
#include "librarian/LibrarianTable.h"

// Placeholders until the file operations land.

bool LibrarianTable::isSlotOccupied (int slot) const
{
    // Trimming makes a name of blanks count as unoccupied, and the comparison ignores case, so "
    // empty " is unoccupied too.
    const auto name = effectiveName (slot).trim();
    return name.isNotEmpty() && ! name.equalsIgnoreCase ("Empty");
}

juce::Array<int> LibrarianTable::collectBankIndices (int) const { return {}; }
juce::Array<int> LibrarianTable::collectAllOccupiedIndices() const { return {}; }

juce::Array<int> LibrarianTable::deviceIndicesForCells (const juce::Array<int>& slots) const
{
    juce::Array<int> result;
    for (int slot : slots)
    {
        if (isIndexEmpty (slot))
            continue;
        const int at = pendingIndexOf (slot);
        const int device = at >= 0 ? pendingOrigins[at] : slot;
        // Keeps only 0 to 511, which drops Scratch slots such as 512 and negative origins. Two
        // cells with origin 130 yield 130 once, at the position of the first, so the result can be
        // shorter than the input but keeps its order.
        if (device >= 0 && device < deviceSlotCount)
            result.addIfNotAlreadyThere (device);
    }
    return result;
}

bool LibrarianTable::warnIfNothingToExport (const juce::Array<int>& deviceSlots, const juce::String&) const
{
    return deviceSlots.isEmpty();
}

juce::String LibrarianTable::defaultMultiPresetFileName (const juce::String& label, PresetFileFormat) const
{
    return label;
}

void LibrarianTable::exportBankSingle (int, PresetFileFormat) {}
void LibrarianTable::exportBankIndividual (int, PresetFileFormat) {}
void LibrarianTable::backupAllSingle (PresetFileFormat) {}
void LibrarianTable::backupAllIndividual (PresetFileFormat) {}
void LibrarianTable::exportPresets (const juce::Array<int>&, const juce::String&, PresetFileFormat) {}
void LibrarianTable::exportPresetsAsIndividualFiles (const juce::Array<int>&, PresetFileFormat) {}
LibrarianController* LibrarianTable::liveController() const { return controller(); }
void LibrarianTable::showExportResult (bool, const juce::String&, int, const juce::File&, bool) {}
bool LibrarianTable::rejectWhileUnsavedEdits (const juce::String&) { return false; }
void LibrarianTable::confirmOverwrite (const juce::String&, const juce::String&, const juce::String&, std::function<void()>) {}
juce::String LibrarianTable::slotRange (const juce::Array<int>&) const { return {}; }
void LibrarianTable::runImport (const juce::Array<juce::File>&, const juce::Array<int>&, int) {}
void LibrarianTable::importBank (int) {}
void LibrarianTable::restoreAllPatches() {}
void LibrarianTable::importPresets (int) {}
