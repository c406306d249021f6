#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "core/FileChooserSink.h"
#include "librarian/LibrarianController.h"

class LibrarianCellItem;

/** The librarian grid: the 512 device slots as four bank columns of 128 rows beside a Scratch
    column of 128 slots (512 to 639) that exist only here. The user selects, drags and drops
    patches; every drop becomes pending cells of the grid and pending moves (with their
    equivalent swaps) in the librarian controller. Nothing is sent from here: the page saves and
    reloads. The column menus and the cell menu start the file operations.

    Cells are components of the owned list box; a refresh repaints only the cells whose name,
    pending flag or selection changed. Message thread only. */
class LibrarianTable : public juce::Component,
                       public juce::TableListBoxModel
{
public:
    using PresetFileFormat = LibrarianController::PresetFileFormat;

    /** A cell coordinate; (-1, -1) is unset. */
    struct RowCol
    {
        int row = -1;
        int column = -1;

        bool isSet() const noexcept { return row >= 0; }
        bool operator== (const RowCol& other) const noexcept { return row == other.row && column == other.column; }
    };

    enum ColumnIds
    {
        numberColumn = 1,
        scratchColumn = 2,
        bankAColumn = 3,
        bankBColumn = 4,
        bankCColumn = 5,
        bankDColumn = 6
    };

    static constexpr int rowCount = 128;
    static constexpr int deviceSlotCount = 512;
    static constexpr int firstScratchSlot = 512;
    static constexpr int slotCount = 640;
    static constexpr int rowHeight = 30;
    static constexpr int tableWidth = 650;
    static constexpr int tableHeight = 3870;

    LibrarianTable();
    ~LibrarianTable() override;

    /** The slot of a cell; -1 for the "#" column or a cell outside the grid. */
    static int slotOfCell (int column, int row);
    static RowCol cellOfSlot (int slot);

    //==============================================================================
    // TableListBoxModel
    int getNumRows() override;
    void paintRowBackground (juce::Graphics&, int rowNumber, int width, int height, bool rowIsSelected) override;
    void paintCell (juce::Graphics&, int rowNumber, int columnId, int width, int height, bool rowIsSelected) override;
    juce::Component* refreshComponentForCell (int rowNumber, int columnId, bool isRowSelected,
                                              juce::Component* existingComponentToUpdate) override;

    void paint (juce::Graphics&) override;
    void resized() override;

    juce::TableListBox& getListBox() noexcept { return *listBox; }
    /** The cell component of a slot while the list box holds one. */
    LibrarianCellItem* getCellForSlot (int slot) const;

    //==============================================================================
    // Pending cells, effective names, selection
    void setPendingCell (int slot, const juce::String& name, bool flag, int origin);
    /** Empties the four pending arrays and the selection, then refreshes the cells. */
    void clearPendingCells();
    /** The position of the slot in pendingSlots, -1 when it has no pending cell. */
    int pendingIndexOf (int slot) const;
    /** The pending name, else blank for Scratch, else the controller's name of the slot. */
    juce::String effectiveName (int slot) const;
    bool isIndexEmpty (int slot) const;
    bool hasScratchContent() const;
    bool isSlotSelected (int slot) const;
    /** The occupied slots of the rectangle spanned by two cells, column by column. */
    juce::Array<int> collectRectSelection (RowCol a, RowCol b) const;
    /** Brings the cells up to date with the names, pending cells and selection. */
    void refreshCells();

    //==============================================================================
    // Cell callbacks
    void handleCellClick (int slot, bool control, bool shift);
    juce::var getDragDescription (int slot);
    void handleRectDrag (juce::Point<int> screenPoint);
    void handleRectEnd();

    //==============================================================================
    // Drops: pending cells, moves and equivalent swaps
    void handleDrop (int targetSlot, const juce::var& description);
    void applyMove (int destination, const juce::String& name, int origin);

    //==============================================================================
    // The cell menu
    /** Opens the cell menu of a device slot; false (and no menu) for Scratch or while busy. */
    bool showPresetContextMenu (int slot, juce::Point<int> screenPosition);
    /** The device slots the cell menu of this slot acts on. */
    juce::Array<int> presetMenuSlots (int slot) const;
    /** The cell menu's items for these device slots. */
    static juce::PopupMenu buildPresetContextMenu (const juce::Array<int>& menuSlots);
    void handlePresetMenuResult (int result, int clickedSlot, const juce::Array<int>& menuSlots);
    /** A submenu holding the two formats: base id for .vmpreset, base id + 100 for .syx. */
    static void addExportSubMenu (juce::PopupMenu& menu, const juce::String& title, int baseId, bool enabled);

    //==============================================================================
    // Export and backup, import and restore, import at a slot.
    bool isSlotOccupied (int slot) const;
    juce::Array<int> collectBankIndices (int bank) const;
    juce::Array<int> collectAllOccupiedIndices() const;
    juce::Array<int> deviceIndicesForCells (const juce::Array<int>& slots) const;
    bool warnIfNothingToExport (const juce::Array<int>& deviceSlots, const juce::String& bankLetter) const;
    /** Shows "Nothing to Export" and returns true when a backup finds no occupied slot. */
    bool warnIfNothingToBackUp (const juce::Array<int>& deviceSlots) const;
    juce::String defaultMultiPresetFileName (const juce::String& label, PresetFileFormat format) const;
    void exportBankSingle (int column, PresetFileFormat format);
    void exportBankIndividual (int column, PresetFileFormat format);
    void backupAllSingle (PresetFileFormat format);
    void backupAllIndividual (PresetFileFormat format);
    void exportPresets (const juce::Array<int>& deviceSlots, const juce::String& proposedFileName,
                        PresetFileFormat format);
    void exportPresetsAsIndividualFiles (const juce::Array<int>& deviceSlots, PresetFileFormat format);
    /** The connection's librarian controller; null after showing "Device Disconnected". */
    LibrarianController* liveController() const;
    void showExportResult (bool success, const juce::String& message, int presetCount, const juce::File& file,
                           bool folderMode);

    bool rejectWhileUnsavedEdits (const juce::String& actionText);
    void confirmOverwrite (const juce::String& title, const juce::String& message, const juce::String& confirmText,
                           std::function<void()> action);
    juce::String slotRange (const juce::Array<int>& targets) const;
    void runImport (const juce::Array<juce::File>& files, const juce::Array<int>& targets, int presetCount);
    void importBank (int bank);
    void restoreAllPatches();
    void importPresets (int start);

    //==============================================================================
    /** Fired after every drop; the page refreshes its sidebar. */
    std::function<void()> onPendingChanged;

    juce::Array<int> pendingSlots;
    juce::StringArray pendingNames;
    juce::Array<bool> pendingFlags;
    juce::Array<int> pendingOrigins;
    /** In the order the cells were selected, which is the order they are dragged in. */
    juce::Array<int> selectedSlots;
    RowCol anchorCell;
    RowCol rectStartCell;
    RowCol rectEndCell;
    juce::Array<int> rectBaseSelection;

private:
    /** The controller of the connection, or null. */
    static LibrarianController* controller();
    juce::Array<PendingMove>* moveList() const;
    void setSelection (const juce::Array<int>& slots);
    void repaintSlots (const juce::Array<int>& slots);
    void rebuildSwaps();

    std::unique_ptr<juce::TableListBox> listBox;
    /** The open file dialog of an export or import; a newer one replaces it. */
    std::unique_ptr<FileChooserSink::Dialog> fileChooser;

    //==============================================================================
    // Export and backup, import and restore, import at a slot: helpers.
    /** The core's last-used folder when it is an absolute path, else none. */
    static juce::File lastUsedFolder();
    static void showExportResultBox (bool success, const juce::String& message, int presetCount, const juce::File& file,
                                     bool folderMode);
    void startSingleFileExport (const juce::Array<int>& deviceSlots, PresetFileFormat format, const juce::File& chosen);
    void startFolderExport (const juce::Array<int>& deviceSlots, PresetFileFormat format, const juce::File& chosen);
    /** An existing file was chosen: keeps its folder, closes the dialog and checks for the device. */
    bool acceptChosenFile (const juce::File& chosen);
    /** Peeks the chosen file and asks before a bank import (bank 0 to 3) or a restore (-1). */
    void confirmImport (int bank, const juce::File& chosen);
    void placeImportedPresets (int start, const juce::Array<juce::File>& chosen);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LibrarianTable)
};
