/*
 * Presents the device banks and a Scratch column as one grid in which patches are rearranged
 * before anything is sent to the device. Clicks and rectangles build selectedSlots, a drag
 * describes that selection, and handleDrop turns the description into pending cells and, through
 * applyMove, into the controller's move lists. Pending cells override the controller's names
 * wherever the grid shows a name. They live in four parallel arrays that must stay in step, and
 * the swaps are derived again whenever a move is recorded.
 */
#include "librarian/LibrarianTable.h"

#include "core/CoreController.h"
#include "librarian/EquivalentSwaps.h"
#include "librarian/LibrarianCellItem.h"
#include "librarian/LibrarianTableHeader.h"
#include "platform/PlainFileName.h"
#include "widgets/ThemeColours.h"

using namespace Zandorvik;

namespace
{
struct ColumnSpec
{
    const char* title;
    int id;
    int width;
};

const ColumnSpec columns[] = {
    { "#", LibrarianTable::numberColumn, 30 },      { "Scratch", LibrarianTable::scratchColumn, 100 },
    { "Bank A", LibrarianTable::bankAColumn, 130 }, { "Bank B", LibrarianTable::bankBColumn, 130 },
    { "Bank C", LibrarianTable::bankCColumn, 130 }, { "Bank D", LibrarianTable::bankDColumn, 130 },
};
} // namespace

LibrarianTable::LibrarianTable()
{
    listBox = std::make_unique<juce::TableListBox> ("Librarian", this);
    listBox->setBounds (0, 0, tableWidth, tableHeight);

    auto header = std::make_unique<LibrarianTableHeader>();
    header->onExportBankSingle = [this] (int column, PresetFileFormat format) { exportBankSingle (column, format); };
    header->onExportBankIndividual = [this] (int column, PresetFileFormat format)
    { exportBankIndividual (column, format); };
    // The header reports column ids, while importBank expects a bank number counted from 0 for
    // Bank A.
    header->onImportIntoBank = [this] (int column) { importBank (column - bankAColumn); };
    header->onBackupAllSingle = [this] (PresetFileFormat format) { backupAllSingle (format); };
    header->onBackupAllIndividual = [this] (PresetFileFormat format) { backupAllIndividual (format); };
    header->onRestoreAll = [this] { restoreAllPatches(); };
    // The visible flag stands alone, so columns cannot be resized, dragged or sorted; 30 is the
    // minimum width and -1 sets no maximum.
    for (const auto& c : columns)
        header->addColumn (c.title, c.id, c.width, 30, -1, juce::TableHeaderComponent::visible);
    header->setColour (juce::TableHeaderComponent::backgroundColourId, greyColour800);
    header->setColour (juce::TableHeaderComponent::textColourId, greyColour300);
    header->setColour (juce::TableHeaderComponent::outlineColourId, greyColour700);
    header->setColour (juce::TableHeaderComponent::highlightColourId, greyColour700);
    // The list box takes ownership here and leaves the local pointer null, so the callbacks,
    // columns and colours have to be set before.
    listBox->setHeader (std::move (header));
    listBox->setHeaderHeight (rowHeight);
    listBox->setColour (juce::ListBox::backgroundColourId, greyColour900);
    listBox->setRowHeight (rowHeight);
    addAndMakeVisible (*listBox);
    setSize (tableWidth, tableHeight);
}

LibrarianTable::~LibrarianTable()
{
    // The cells call back into the table; they go first.
    listBox.reset();
}

// Returns -1 for the number column and for rows outside the grid, so callers have to test the
// result before using it as a slot.
int LibrarianTable::slotOfCell (int column, int row)
{
    if (row < 0 || row >= rowCount)
        return -1;
    if (column == scratchColumn)
        return firstScratchSlot + row;
    // The 384 has to equal bankAColumn * rowCount, so that Bank A starts at slot 0: with 128 rows,
    // 3 * 128 - 384 + 5 is slot 5. cellOfSlot is the inverse and relies on the same numbering.
    if (column >= bankAColumn && column <= bankDColumn)
        return column * rowCount - 384 + row;
    return -1;
}

LibrarianTable::RowCol LibrarianTable::cellOfSlot (int slot)
{
    if (slot < 0 || slot >= slotCount)
        return {};
    if (slot >= firstScratchSlot)
        return { slot - firstScratchSlot, scratchColumn };
    return { slot % rowCount, slot / rowCount + bankAColumn };
}

//==============================================================================
int LibrarianTable::getNumRows()
{
    return rowCount;
}

// Both stay empty because every cell is a component that draws itself.
void LibrarianTable::paintRowBackground (juce::Graphics&, int, int, int, bool) {}
void LibrarianTable::paintCell (juce::Graphics&, int, int, int, int, bool) {}

// The list box recycles cell components while it scrolls. The callbacks are therefore attached
// once, at creation, and receive the slot as an argument instead of capturing it.
juce::Component* LibrarianTable::refreshComponentForCell (int rowNumber, int columnId, bool,
                                                          juce::Component* existingComponentToUpdate)
{
    auto* cell = dynamic_cast<LibrarianCellItem*> (existingComponentToUpdate);
    if (cell == nullptr)
    {
        // JUCE leaves a component that is not returned for this method to delete; deleting null
        // does nothing.
        delete existingComponentToUpdate;
        cell = new LibrarianCellItem();
        cell->onCellClick = [this] (int slot, bool control, bool shift) { handleCellClick (slot, control, shift); };
        cell->getDragDescription = [this] (int slot) { return getDragDescription (slot); };
        cell->onCellDrop = [this] (int slot, const juce::var& description) { handleDrop (slot, description); };
        cell->isSlotSelected = [this] (int slot) { return isSlotSelected (slot); };
        cell->onRectDrag = [this] (juce::Point<int> point) { handleRectDrag (point); };
        cell->onRectEnd = [this] { handleRectEnd(); };
        cell->onContextMenu = [this] (int slot, juce::Point<int> point) { showPresetContextMenu (slot, point); };
    }
    cell->setCell (rowNumber, columnId);
    const int slot = slotOfCell (columnId, rowNumber);
    const int at = pendingIndexOf (slot);
    cell->setPatchName (slot < 0 ? juce::String() : effectiveName (slot));
    // An entry alone does not mark a cell: one that was vacated, or whose patch came back home,
    // has an entry with its flag false.
    cell->setPending (at >= 0 && pendingFlags[at]);
    cell->refreshSelection();
    return cell;
}

void LibrarianTable::paint (juce::Graphics& g)
{
    g.fillAll (greyColour900);
}

void LibrarianTable::resized()
{
    listBox->setBounds (getLocalBounds());
}

LibrarianCellItem* LibrarianTable::getCellForSlot (int slot) const
{
    const auto cell = cellOfSlot (slot);
    if (! cell.isSet())
        return nullptr;
    // Null for a row that is scrolled out of view, which repaintSlots passes over.
    return dynamic_cast<LibrarianCellItem*> (listBox->getCellComponent (cell.column, cell.row));
}

//==============================================================================
LibrarianController* LibrarianTable::controller()
{
    // Looked up on each call and not stored, so the table follows a replaced controller; the
    // result can be null.
    return CoreController::getInstance()->librarianController.get();
}

juce::Array<PendingMove>* LibrarianTable::moveList() const
{
    auto* c = controller();
    if (c == nullptr)
        return nullptr;
    return LibrarianController::isKem27Device() ? &c->movesKEM27 : &c->movesQVLO;
}

void LibrarianTable::setPendingCell (int slot, const juce::String& name, bool flag, int origin)
{
    const int at = pendingSlots.indexOf (slot);
    if (at < 0)
    {
        pendingSlots.add (slot);
        pendingNames.add (name);
        pendingFlags.add (flag);
        pendingOrigins.add (origin);
        return;
    }
    // Array::set appends when the index lies past the end, which would put the value at the wrong
    // position; the padding makes sure index at exists in each array.
    while (pendingNames.size() <= at)
        pendingNames.add ({});
    while (pendingFlags.size() <= at)
        pendingFlags.add (false);
    while (pendingOrigins.size() <= at)
        pendingOrigins.add (-1);
    pendingNames.set (at, name);
    pendingFlags.set (at, flag);
    pendingOrigins.set (at, origin);
}

// Drops only the grid's own state. The controller's moves are untouched, so this belongs after an
// operation that has already dropped them.
void LibrarianTable::clearPendingCells()
{
    pendingSlots.clear();
    pendingNames.clear();
    pendingFlags.clear();
    pendingOrigins.clear();
    selectedSlots.clear();
    refreshCells();
}

int LibrarianTable::pendingIndexOf (int slot) const
{
    return pendingSlots.indexOf (slot);
}

juce::String LibrarianTable::effectiveName (int slot) const
{
    const int at = pendingIndexOf (slot);
    // The entry wins even when its name is empty: that is how a vacated cell looks blank while the
    // controller still knows the patch there.
    if (at >= 0)
        return pendingNames[at];
    // Scratch exists only in the pending cells, so without an entry there is no name to ask the
    // controller for.
    if (slot >= firstScratchSlot)
        return {};
    auto* c = controller();
    return c != nullptr ? c->getPatchNameByIndex (slot) : juce::String();
}

bool LibrarianTable::isIndexEmpty (int slot) const
{
    return effectiveName (slot).trim().isEmpty();
}

bool LibrarianTable::hasScratchContent() const
{
    for (int i = 0; i < pendingSlots.size(); ++i)
        if (pendingSlots[i] >= firstScratchSlot && pendingNames[i].trim().isNotEmpty())
            return true;
    return false;
}

bool LibrarianTable::isSlotSelected (int slot) const
{
    return selectedSlots.contains (slot);
}

juce::Array<int> LibrarianTable::collectRectSelection (RowCol a, RowCol b) const
{
    juce::Array<int> slots;
    // The corners may come in either order. Slots are gathered column by column from the top, and
    // blank cells are left out, so a selection made this way holds only patches.
    for (int column = juce::jmin (a.column, b.column); column <= juce::jmax (a.column, b.column); ++column)
        for (int row = juce::jmin (a.row, b.row); row <= juce::jmax (a.row, b.row); ++row)
            if (const int slot = slotOfCell (column, row); slot >= 0 && ! isIndexEmpty (slot))
                slots.add (slot);
    return slots;
}

void LibrarianTable::refreshCells()
{
    listBox->updateContent();
}

// Repaints only the slots whose state differs between the old and the new selection. From {1, 2}
// to {2, 3} that is 1 and 3.
void LibrarianTable::setSelection (const juce::Array<int>& slots)
{
    juce::Array<int> changed;
    for (int slot : selectedSlots)
        if (! slots.contains (slot))
            changed.add (slot);
    for (int slot : slots)
        if (! selectedSlots.contains (slot))
            changed.add (slot);
    // Stored before the repaint, because the cells ask for their state through isSlotSelected.
    selectedSlots = slots;
    repaintSlots (changed);
}

void LibrarianTable::repaintSlots (const juce::Array<int>& slots)
{
    for (int slot : slots)
        if (auto* cell = getCellForSlot (slot))
            cell->refreshSelection();
}

//==============================================================================
void LibrarianTable::handleCellClick (int slot, bool control, bool shift)
{
    const auto cell = cellOfSlot (slot);
    if (isIndexEmpty (slot))
    {
        // A click on a blank cell begins a rectangle. Without control the old selection goes
        // first, so the base saved below is empty; with control the rectangle adds to what was
        // selected.
        if (! control)
            setSelection ({});
        rectStartCell = cell;
        rectEndCell = cell;
        rectBaseSelection = selectedSlots;
        return;
    }
    // The anchor stays where it is, so repeated shift clicks stretch the range from the same cell.
    // Control adds the range to the selection instead of replacing it.
    if (shift && anchorCell.row >= 0)
    {
        const auto range = collectRectSelection (anchorCell, cell);
        auto selection = control ? selectedSlots : juce::Array<int>();
        for (int s : range)
            selection.addIfNotAlreadyThere (s);
        setSelection (selection);
        return;
    }
    auto selection = selectedSlots;
    if (! control)
    {
        // A plain click on a selected cell keeps the whole selection; otherwise pressing the mouse
        // to drag several patches would reduce them to one.
        if (! selection.contains (slot))
            selection = { slot };
    }
    else if (selection.contains (slot))
        selection.removeFirstMatchingValue (slot);
    else
        selection.add (slot);
    anchorCell = cell;
    setSelection (selection);
}

juce::var LibrarianTable::getDragDescription (int slot)
{
    if (isIndexEmpty (slot))
        return {};
    // Dragging a patch outside the selection makes it the selection, so the description covers
    // what is shown as selected.
    if (! isSlotSelected (slot))
        setSelection ({ slot });
    juce::Array<juce::var> items;
    for (int s : selectedSlots)
    {
        const auto name = effectiveName (s);
        if (name.trim().isEmpty())
            continue;
        const int at = pendingIndexOf (s);
        auto* item = new juce::DynamicObject();
        item->setProperty ("name", name);
        // origIndex is the device slot the patch came from and displayIndex the cell it is in now.
        // A patch of slot 5 that was already moved to cell 200 travels as 5 and 200.
        item->setProperty ("origIndex", at >= 0 ? pendingOrigins[at] : s);
        item->setProperty ("displayIndex", s);
        items.add (juce::var (item));
    }
    return items;
}

void LibrarianTable::handleRectDrag (juce::Point<int> screenPoint)
{
    const auto local = listBox->getLocalPoint (nullptr, screenPoint);
    // Off the grid's cells, or over the number column, the rectangle keeps its last valid corner.
    if (auto* cell = dynamic_cast<LibrarianCellItem*> (listBox->getComponentAt (local));
        cell != nullptr && cell->column >= scratchColumn)
        rectEndCell = { cell->row, cell->column };
    // The start is set only by a click on a blank cell, so other drags select nothing.
    if (! rectStartCell.isSet())
        return;
    // Each step begins again from the saved base, so that shrinking the rectangle releases cells
    // it no longer covers.
    auto selection = rectBaseSelection;
    for (int slot : collectRectSelection (rectStartCell, rectEndCell))
        selection.addIfNotAlreadyThere (slot);
    setSelection (selection);
}

void LibrarianTable::handleRectEnd()
{
    rectStartCell = {};
    rectEndCell = {};
    rectBaseSelection.clear();
}

//==============================================================================
namespace
{
/** A dragged patch as the grid describes it; others (from elsewhere) are not moved. */
bool isPatchItem (const juce::var& item)
{
    if (! item.isObject())
        return false;
    const auto& origin = item["origIndex"];
    const auto& shown = item["displayIndex"];
    // A missing property reads as a void value and fails the type test, so the later casts to int
    // see numbers within range.
    return (origin.isInt() || origin.isInt64()) && (int) origin >= 0 && (int) origin < LibrarianTable::deviceSlotCount
        && (shown.isInt() || shown.isInt64()) && (int) shown >= 0 && (int) shown < LibrarianTable::slotCount;
}
} // namespace

// Places the items on consecutive slots from the target and hands the patches they push out to the
// cells left behind. Dragging 0 and 1 onto 1 fills 1 and 2; cell 1 is itself a source, so only the
// patch of 2 is displaced, and it goes to 0, the one vacated cell.
void LibrarianTable::handleDrop (int targetSlot, const juce::var& description)
{
    struct Displaced
    {
        juce::String name;
        int origin = -1;
    };

    juce::Array<juce::var> items;
    if (auto* array = description.getArray())
    {
        for (const auto& item : *array)
            if (isPatchItem (item))
                items.add (item);
    }
    else if (isPatchItem (description))
        items.add (description);
    if (items.isEmpty() || targetSlot < 0 || targetSlot >= slotCount)
        return;

    // Items that would run past the last slot are not placed: 5 items dropped 2 slots before the
    // end place 2.
    const int m = juce::jmin (items.size(), slotCount - targetSlot);
    juce::Array<int> sources, targets;
    for (const auto& item : items)
        sources.add ((int) item["displayIndex"]);
    for (int i = 0; i < m; ++i)
        targets.add (targetSlot + i);

    // Names and origins are collected before the first applyMove, which overwrites the target
    // cells they are read from.
    juce::Array<Displaced> displaced;
    for (int target : targets)
    {
        // A target that is also being dragged is not displaced, as its patch gets a new place as
        // an item.
        if (isIndexEmpty (target) || sources.contains (target))
            continue;
        const int at = pendingIndexOf (target);
        displaced.add ({ effectiveName (target), at >= 0 ? pendingOrigins[at] : target });
    }

    for (int i = 0; i < m; ++i)
        applyMove (targets[i], items[i]["name"].toString(), (int) items[i]["origIndex"]);

    juce::Array<int> vacated;
    for (int i = 0; i < m; ++i)
        if (! targets.contains (sources[i]))
            vacated.add (sources[i]);
    for (int l = 0; l < vacated.size(); ++l)
    {
        // Displaced patches fill the vacated cells in order. Cells left over get an empty entry
        // with origin -1, which hides the controller's name and records no move.
        if (l < displaced.size())
            applyMove (vacated[l], displaced[l].name, displaced[l].origin);
        else
            setPendingCell (vacated[l], {}, false, -1);
    }

    selectedSlots.clear();
    refreshCells();
    // Called once after the whole drop, when the moves and swaps are final.
    if (onPendingChanged)
        onPendingChanged();
}

// Records one patch in the grid and in the controller's lists. Each origin has at most one move: 5
// to 200 adds {5, 200}, going on to 300 changes it to {5, 300}, and a return to 5 removes it.
void LibrarianTable::applyMove (int destination, const juce::String& name, int origin)
{
    const bool parkedOrHome = destination >= firstScratchSlot || destination == origin;
    // The flag comes out false only for a patch back in its own slot; parked and moved patches are
    // marked.
    setPendingCell (destination, name, parkedOrHome ? destination >= firstScratchSlot : true, origin);

    auto* c = controller();
    // The cell is already set by now, so the grid shows the change even when there is no
    // controller to record it.
    if (c == nullptr || origin < 0 || origin >= deviceSlotCount)
        return;
    const bool kem27 = LibrarianController::isKem27Device();
    auto& origins = kem27 ? c->movedOriginsKEM27 : c->movedOriginsQVLO;
    auto& moves = kem27 ? c->movesKEM27 : c->movesQVLO;
    if (parkedOrHome)
        origins.removeFirstMatchingValue (origin);
    else
        origins.addIfNotAlreadyThere (origin);

    // A parked patch counts as not moved: its destination becomes its origin, and the branch below
    // removes an earlier move.
    const int effective = destination < firstScratchSlot ? destination : origin;
    int at = -1;
    for (int i = 0; i < moves.size() && at < 0; ++i)
        if (moves.getReference (i).origin == origin)
            at = i;
    if (origin == effective)
    {
        if (at >= 0)
            moves.remove (at);
    }
    else if (at >= 0)
        moves.getReference (at).destination = effective;
    else
        moves.add ({ origin, effective });
    // The swaps depend on the complete move list, so they are derived again from it rather than
    // adjusted.
    rebuildSwaps();
}

void LibrarianTable::rebuildSwaps()
{
    auto* c = controller();
    if (c == nullptr)
        return;
    // Blank slots are judged by the controller's names and not by effectiveName, which would
    // already include the pending moves.
    const bool kem27 = LibrarianController::isKem27Device();
    (kem27 ? c->swapsKEM27 : c->swapsQVLO) = EquivalentSwaps::fromMoves (
        kem27 ? c->movesKEM27 : c->movesQVLO, [c] (int slot) { return c->getPatchNameByIndex (slot).trim().isEmpty(); });
}

//==============================================================================
juce::Array<int> LibrarianTable::presetMenuSlots (int slot) const
{
    // A click inside the selection acts on all of it, a click outside only on the clicked slot;
    // the selection itself is left alone.
    const auto cells = isSlotSelected (slot) ? selectedSlots : juce::Array<int> { slot };
    juce::Array<int> deviceCells;
    // Scratch cells are dropped, so a menu opened on a mixed selection counts only the patches in
    // the banks.
    for (int s : cells)
        if (s >= 0 && s < deviceSlotCount)
            deviceCells.add (s);
    return deviceIndicesForCells (deviceCells);
}

void LibrarianTable::addExportSubMenu (juce::PopupMenu& menu, const juce::String& title, int baseId, bool enabled)
{
    juce::PopupMenu formats;
    formats.addItem (baseId, "Voxmaranth Preset (.vmpreset)...");
    // The ids are a contract with handlePresetMenuResult: adding 100 selects SysEx, so 1 and 101
    // are the same action in two formats. A base id must therefore stay below 100.
    formats.addItem (baseId + 100, "SysEx (.syx)...");
    menu.addSubMenu (title, formats, enabled);
}

juce::PopupMenu LibrarianTable::buildPresetContextMenu (const juce::Array<int>& menuSlots)
{
    juce::PopupMenu menu;
    const int n = menuSlots.size();
    // With no slot to export the submenu stays visible but disabled, while importing remains
    // possible.
    if (n < 2)
        addExportSubMenu (menu, "Export Preset", 1, n == 1);
    else
    {
        addExportSubMenu (menu, "Export " + juce::String (n) + " Presets as Single File", 1, true);
        addExportSubMenu (menu, "Export " + juce::String (n) + " Presets as Individual Files", 3, true);
    }
    menu.addItem (2, "Import Preset(s)...");
    return menu;
}

bool LibrarianTable::showPresetContextMenu (int slot, juce::Point<int> screenPosition)
{
    auto* c = controller();
    // Refuses Scratch cells, and also any cell while the controller is busy, since its entries
    // start file operations.
    if (slot < 0 || slot >= deviceSlotCount || (c != nullptr && c->busy))
        return false;
    const auto menuSlots = presetMenuSlots (slot);
    // The menu returns at once and answers later. It keeps its own copy of the slots, so a
    // selection changed in the meantime does not alter the export, and the safe pointer covers a
    // deleted table.
    buildPresetContextMenu (menuSlots).showMenuAsync (
        juce::PopupMenu::Options().withTargetScreenArea ({ screenPosition.x, screenPosition.y, 1, 1 }),
        [safe = juce::Component::SafePointer<LibrarianTable> (this), slot, menuSlots] (int result)
        {
            if (safe != nullptr)
                safe->handlePresetMenuResult (result, slot, menuSlots);
        });
    return true;
}

void LibrarianTable::handlePresetMenuResult (int result, int clickedSlot, const juce::Array<int>& menuSlots)
{
    // Ids above 100 are the SysEx variants.
    const auto format = result > 100 ? LibrarianController::syxFile : LibrarianController::vmpresetFile;
    switch (result)
    {
        case 1:
        case 101:
        {
            // Several presets get a name made from their number, such as "3-Presets"; a single one
            // is named after the preset.
            if (menuSlots.size() != 1)
            {
                exportPresets (menuSlots,
                               defaultMultiPresetFileName (juce::String (menuSlots.size()) + "-Presets", format),
                               format);
                return;
            }
            auto* c = controller();
            // menuSlots holds device indices, so the name is the controller's for that slot and
            // not the one a pending cell shows.
            const auto name = c != nullptr ? c->getPatchNameByIndex (menuSlots[0]) : juce::String();
            exportPresets (menuSlots,
                           PlainFileName::fromText (LibrarianController::sanitizeForFilename (name), "Untitled")
                               + (format == LibrarianController::syxFile ? ".syx" : ".vmpreset"),
                           format);
            return;
        }
        case 3:
        case 103: exportPresetsAsIndividualFiles (menuSlots, format); return;
        // Importing starts at the clicked cell and ignores the rest of the selection.
        case 2: importPresets (clickedSlot); return;
        // Includes 0, which JUCE reports when the menu is dismissed without a choice.
        default: return;
    }
}
