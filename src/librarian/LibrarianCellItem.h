#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** One cell of the librarian grid: a row number in the "#" column, else the patch shown in a
    slot. It selects, drags and accepts drops through the callbacks the grid gives it, and keeps
    nothing of its own beyond what the grid sets at each refresh, except whether it is hovered.
    Its setters repaint only on a change. */
class LibrarianCellItem : public juce::Component,
                          public juce::DragAndDropContainer,
                          public juce::DragAndDropTarget
{
public:
    LibrarianCellItem();
    ~LibrarianCellItem() override;

    /** The cell's slot in the grid; -1 for the "#" column. */
    int getSlot() const;
    bool isNumberCell() const noexcept { return column <= 1; }

    void setCell (int newRow, int newColumn);
    void setPatchName (const juce::String& newName);
    void setPending (bool newPending);
    /** Repaints when the selection of the cell's slot is not what was painted last. */
    void refreshSelection();

    void paint (juce::Graphics&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;

    bool isInterestedInDragSource (const SourceDetails&) override;
    void itemDropped (const SourceDetails&) override;

    /** The image dragged: this cell's name, or the count followed by " patches". */
    juce::Image createDragImage (const juce::var& description) const;

    std::function<void (int slot, bool control, bool shift)> onCellClick;
    std::function<juce::var (int slot)> getDragDescription;
    std::function<void (int slot, const juce::var& description)> onCellDrop;
    std::function<bool (int slot)> isSlotSelected;
    std::function<void (juce::Point<int> screenPoint)> onRectDrag;
    std::function<void()> onRectEnd;
    std::function<void (int slot, juce::Point<int> screenPoint)> onContextMenu;

    juce::String name;
    bool pending = false;
    bool hovered = false;
    int column = -1;
    int row = -1;

private:
    bool selectedNow() const;
    void paintNumber (juce::Graphics&) const;

    /** The selection state last painted, so a refresh repaints only cells that changed. */
    bool paintedSelected = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LibrarianCellItem)
};
