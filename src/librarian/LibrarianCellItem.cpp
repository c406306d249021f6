/*
 * Draws one grid cell and turns mouse gestures into callbacks that carry the cell's slot. The
 * setters store what the grid hands over, while the selection stays outside and is asked for
 * through isSlotSelected at each paint. A press selects or opens the context menu; a drag that
 * follows either stretches a selection rectangle, from a blank cell, or carries patches, from a
 * named one. Number cells take no part in any of this beyond painting and hover.
 */
#include "librarian/LibrarianCellItem.h"

#include "librarian/LibrarianTable.h"
#include "widgets/ThemeColours.h"

using namespace Zandorvik;

LibrarianCellItem::LibrarianCellItem()
{
    setSize (120, LibrarianTable::rowHeight);
}

LibrarianCellItem::~LibrarianCellItem() = default;

int LibrarianCellItem::getSlot() const
{
    return LibrarianTable::slotOfCell (column, row);
}

void LibrarianCellItem::setCell (int newRow, int newColumn)
{
    if (row == newRow && column == newColumn)
        return;
    row = newRow;
    column = newColumn;
    repaint();
}

void LibrarianCellItem::setPatchName (const juce::String& newName)
{
    if (name == newName)
        return;
    name = newName;
    repaint();
}

void LibrarianCellItem::setPending (bool newPending)
{
    if (pending == newPending)
        return;
    pending = newPending;
    repaint();
}

void LibrarianCellItem::refreshSelection()
{
    // The selection changes outside the cell, so no setter notices it; comparing with the state
    // last painted finds the cells that are out of date.
    if (selectedNow() != paintedSelected)
        repaint();
}

bool LibrarianCellItem::selectedNow() const
{
    return ! isNumberCell() && isSlotSelected != nullptr && isSlotSelected (getSlot());
}

void LibrarianCellItem::paintNumber (juce::Graphics& g) const
{
    g.fillAll (greyColour900);
    g.setColour (greyColour700);
    g.drawRect (getLocalBounds().toFloat(), 0.5f);
    g.setColour (greyColour500);
    g.setFont (juce::Font (11.0f));
    g.drawText (juce::String (row + 1), juce::Rectangle<int> (6, 0, getWidth() - 12, getHeight()),
                juce::Justification::centredRight, true);
}

void LibrarianCellItem::paint (juce::Graphics& g)
{
    // Recorded before the early return for number cells, so that refreshSelection compares with
    // what this paint really shows.
    paintedSelected = selectedNow();
    if (isNumberCell())
    {
        paintNumber (g);
        return;
    }
    const auto bounds = getLocalBounds().toFloat();
    // A name made of spaces counts as blank too, here and in mouseDrag.
    const bool blank = name.trim().isEmpty();
    juce::Colour textColour;
    if (paintedSelected)
    {
        g.fillAll (themeColour600.withAlpha ((juce::uint8) (hovered ? 0xFF : 0xBF)));
        g.setColour (themeColour800);
        g.drawRect (bounds, 1.5f);
        textColour = greyColour1000;
    }
    else
    {
        // A pending cell has the same fill whether or not it is blank: greyColour800 at rest,
        // greyColour700 when hovered. Without pending, a blank cell at rest is greyColour900 and a
        // named one greyColour800.
        const auto fill = hovered ? (pending || blank ? greyColour700 : themeColour700)
                                  : (pending || ! blank ? greyColour800 : greyColour900);
        g.fillAll (fill);
        if (pending)
        {
            g.setColour (themeColour500);
            g.fillRect (0, 0, 3, getHeight());
        }
        g.setColour (greyColour700);
        g.drawRect (bounds, 0.5f);
        textColour = pending ? themeColour300 : greyColour50;
    }
    if (blank)
        return;
    // Leaves room for the 3 pixel pending bar; a selected pending cell keeps the indent though it
    // shows no bar.
    const int x = pending ? 8 : 6;
    g.setColour (textColour);
    g.setFont (juce::Font (13.0f));
    g.drawText (name, juce::Rectangle<int> (x, 0, getWidth() - x - 2, getHeight()), juce::Justification::centredLeft,
                true);
}

void LibrarianCellItem::mouseDown (const juce::MouseEvent& e)
{
    if (isNumberCell())
        return;
    // Tested before the click callback, so opening the menu does not also report a click. On macOS
    // a Ctrl-click counts as a popup click and ends here.
    if (e.mods.isPopupMenu())
    {
        if (onContextMenu)
            onContextMenu (getSlot(), e.getScreenPosition());
        return;
    }
    if (onCellClick)
        onCellClick (getSlot(), e.mods.isCtrlDown() || e.mods.isCommandDown(), e.mods.isShiftDown());
}

void LibrarianCellItem::mouseDrag (const juce::MouseEvent& e)
{
    if (isNumberCell())
        return;
    if (name.trim().isEmpty())
    {
        // JUCE keeps sending drag events to the cell where the press began, so the pointer may be
        // over another cell; screen coordinates let the grid find it.
        if (onRectDrag)
            onRectDrag (e.getScreenPosition());
        return;
    }
    // Drag events repeat during one gesture; a drag already running must not be started again.
    if (isDragAndDropActive() || getDragDescription == nullptr)
        return;
    const auto description = getDragDescription (getSlot());
    if (description.isVoid())
        return;
    // The cell is its own drag container, so the last argument matters: without it the image would
    // be a child of this small cell and could not leave it.
    startDragging (description, this, juce::ScaledImage (createDragImage (description)), true);
}

void LibrarianCellItem::mouseUp (const juce::MouseEvent&)
{
    // Also runs after a plain click or a patch drag, so the handler must accept an end without a
    // rectangle.
    if (! isNumberCell() && onRectEnd)
        onRectEnd();
}

void LibrarianCellItem::mouseEnter (const juce::MouseEvent&)
{
    hovered = true;
    repaint();
}

void LibrarianCellItem::mouseExit (const juce::MouseEvent&)
{
    hovered = false;
    repaint();
}

bool LibrarianCellItem::isInterestedInDragSource (const SourceDetails&)
{
    return ! isNumberCell();
}

void LibrarianCellItem::itemDropped (const SourceDetails& details)
{
    if (! isNumberCell() && onCellDrop)
        onCellDrop (getSlot(), details.description);
}

juce::Image LibrarianCellItem::createDragImage (const juce::var& description) const
{
    juce::Image image (juce::Image::ARGB, 100, 28, true);
    juce::Graphics g (image);
    g.setColour (themeColour800.withAlpha ((juce::uint8) 0xEB));
    g.fillRoundedRectangle (0.0f, 0.0f, 100.0f, 28.0f, 4.0f);
    // A description that is no array counts as 0 and shows the name, as does an array of one;
    // three entries give "3 patches".
    const int count = description.isArray() ? description.size() : 0;
    g.setColour (greyColour0);
    g.setFont (juce::Font (12.0f));
    g.drawText (count < 2 ? name : juce::String (count) + " patches", juce::Rectangle<int> (6, 0, 88, 28),
                juce::Justification::centredLeft, true);
    return image;
}
