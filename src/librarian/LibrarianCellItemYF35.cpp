/*
 * Shows one name of a shared list, or a row number, and moves names between cells by drag and
 * drop. The list belongs to whoever supplies the name source; the cell keeps a copy of its text
 * for drawing and drag checks, refreshed at each paint. A drop changes the list first and then
 * repaints both cells.
 */
#include "librarian/LibrarianCellItemYF35.h"

#include "widgets/ThemeColours.h"

LibrarianCellItemYF35::LibrarianCellItemYF35 (NameSource nameSource) : names (std::move (nameSource))
{
    setSize (30, 30);
}

void LibrarianCellItemYF35::setCell (int newRow, int newColumn)
{
    const auto shown = text;
    row = newRow;
    column = newColumn;
    refreshText();
    if (text != shown)
        repaint();
}

juce::StringArray* LibrarianCellItemYF35::nameList() const
{
    return names != nullptr ? names() : nullptr;
}

bool LibrarianCellItemYF35::holdsName() const noexcept
{
    // A row of -1 must be refused here: column 3 would otherwise give index 19, which belongs to
    // column 2. The upper end is checked against the list's size by the callers.
    return column >= firstNameColumn && column <= lastNameColumn && row >= 0;
}

void LibrarianCellItemYF35::refreshText()
{
    if (column == 1)
        text = juce::String (row + 1);
    else if (auto* list = nameList(); list != nullptr && holdsName() && juce::isPositiveAndBelow (nameIndex(), list->size()))
        text = (*list)[nameIndex()];
    else
        text.clear();
}

void LibrarianCellItemYF35::paint (juce::Graphics& g)
{
    // The list can change without a call to setCell, so the text is fetched again before drawing.
    refreshText();
    g.fillAll (hovered ? Zandorvik::themeColour500 : Zandorvik::greyColour500);
    g.setColour (juce::Colours::black);
    g.drawRect (getLocalBounds().toFloat(), 0.2f);
    g.setColour (juce::Colours::white);
    g.setFont (15.0f);
    // Narrow columns squeeze a long name before it loses letters.
    g.drawFittedText (text, getLocalBounds().reduced (2, 0), juce::Justification::centred, 1, 0.5f);
}

void LibrarianCellItemYF35::mouseEnter (const juce::MouseEvent&)
{
    hovered = true;
    repaint();
}

void LibrarianCellItemYF35::mouseExit (const juce::MouseEvent&)
{
    hovered = false;
    repaint();
}

void LibrarianCellItemYF35::mouseDrag (const juce::MouseEvent&)
{
    if (column < firstNameColumn || text.isEmpty() || isDragAndDropActive())
        return;
    startDragging (text, this, juce::ScaledImage(), true);
}

LibrarianCellItemYF35* LibrarianCellItemYF35::sourceCellOf (const SourceDetails& details) const
{
    auto* source = dynamic_cast<LibrarianCellItemYF35*> (details.sourceComponent.get());
    if (source == nullptr)
        return nullptr;
    auto* table = findParentComponentOfClass<juce::TableListBox>();
    // Cells of another table may show a different list, so their drags are refused.
    return table != nullptr && source->findParentComponentOfClass<juce::TableListBox>() == table ? source : nullptr;
}

bool LibrarianCellItemYF35::isInterestedInDragSource (const SourceDetails& details)
{
    auto* list = nameList();
    // Filled cells refuse drops, so a move cannot overwrite a name.
    return text.isEmpty() && list != nullptr && holdsName() && juce::isPositiveAndBelow (nameIndex(), list->size())
        && sourceCellOf (details) != nullptr;
}

void LibrarianCellItemYF35::itemDropped (const SourceDetails& details)
{
    auto* source = sourceCellOf (details);
    auto* list = nameList();
    if (source == nullptr || list == nullptr || ! isInterestedInDragSource (details))
        return;

    const auto moved = details.description.toString();
    // The source entry is emptied and the target filled: from column 2, row 3 to column 4, row 0,
    // entry 3 is cleared and entry 40 set. The index checks matter because StringArray::set
    // appends when the index is past the end.
    if (source->holdsName() && juce::isPositiveAndBelow (source->nameIndex(), list->size()))
        list->set (source->nameIndex(), {});
    list->set (nameIndex(), moved);
    text = moved;
    repaint();
    // The source's text is still the old name; its paint fetches the emptied entry.
    source->repaint();
}
