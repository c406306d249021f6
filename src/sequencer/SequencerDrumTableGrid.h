#pragma once

#include "sequencer/SequencerDrumTable.h"
#include "sequencer/SongModeGridCells.h"

#include <optional>

class SequencerController;
class SequencerItemGrid;
class SequencerStepEditor;
class SequencerTableHeader;

/** The step table of a song-mode grid: one row per drum row, one square cell component per step.
    A model change refreshes the cells in place; the columns are rebuilt only when their count
    changes. Right clicks open the type's step editor (one call-out, moved to the next step while
    it is open) or its step menu. */
class SequencerDrumTableGrid : public SequencerDrumTable,
                               private juce::ComponentListener
{
public:
    SequencerDrumTableGrid (int sequencerType, int cellSize);
    ~SequencerDrumTableGrid() override;

    const SongModeGridTraits& getTraits() const noexcept { return traits; }
    /** The model's cells; null without a sequencer controller. */
    SongModeGridCells* getCells() { return cells ? &*cells : nullptr; }

    int getCellSize() const noexcept { return cellSize; }
    int getNumColumns() const noexcept { return numColumns; }
    int getHoverRow() const noexcept { return hoverRow; }
    int getHoverColumn() const noexcept { return hoverColumn; }
    juce::TableListBox& getListBox() noexcept { return listBox; }
    SequencerTableHeader* getHeader() const;
    /** The cell component of a row and 1-based column; null when the list has none. */
    SequencerItemGrid* cellAt (int row, int column) const;

    /** The cell under the mouse (-1, -1 for none): repaints the rows and columns that changed,
        highlights the header column and tells onRowHover. */
    void setHover (int row, int column);
    /** A right click: places the keyboard (types with one) and opens the step editor or menu. */
    void openStepEditor (int row, int column);
    /** The open step editor, while its call-out is open. */
    SequencerStepEditor* getOpenStepEditor() const;

    /** Re-reads every cell and the column count from the model. */
    void refreshFromModel();
    /** Keeps the step header this far down the table, over the rows scrolled under it, so that
        the step numbers stay in view while the rows scroll. */
    void pinHeader (int top);

    /** The viewport that shows the table, for the wheel and the scroll to the first step. */
    juce::Viewport* viewport = nullptr;
    /** The next model change scrolls the view back to the first step. */
    bool scrollToStartPending = false;
    /** The next change of the column count scrolls the view to the last step. */
    bool scrollToEndPending = false;
    std::function<void (int row)> onRowHover;
    /** Places the floating keyboard next to a cell (types 7, 10, 12). */
    std::function<void (juce::Component& cell, int cellIndex)> onPlaceKeyboard;
    /** Called after each refresh from the model. */
    std::function<void()> onModelRefreshed;
    /** Opens the type's step menu (type 5: SequencerStepMenu05) for a cell. */
    std::function<void (int row, int column)> onStepMenu;

    void changeListenerCallback (juce::ChangeBroadcaster*) override;
    juce::Component* refreshComponentForCell (int row, int columnId, bool, juce::Component* existing) override;
    int getNumRows() override { return traits.rows; }

    void paint (juce::Graphics& g) override;
    void resized() override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails& wheel) override;

private:
    /** The list puts its header back at its top whenever it lays itself out. */
    void componentMovedOrResized (juce::Component& header, bool moved, bool resized) override;
    void setColumns (int count);
    int tableWidthFor (int columns) const;
    void repaintColumn (int column);
    void repaintRow (int row);
    juce::ChangeBroadcaster* listenedModel() const;
    /** Moves the view across; x below 0 means the far end. */
    void scrollViewTo (int x);

    const SongModeGridTraits& traits;
    const int cellSize;
    SequencerController* controller = nullptr;
    std::optional<SongModeGridCells> cells;
    juce::TableListBox listBox;
    int numColumns = 64;
    int hoverRow = -1, hoverColumn = -1;
    int headerTop = 0;
    juce::Component::SafePointer<juce::CallOutBox> openCallOut;
    SequencerStepEditor* openEditor = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SequencerDrumTableGrid)
};
