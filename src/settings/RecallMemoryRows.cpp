/*
 * Builds a grid of patch lists, stores a changed choice in the general controller's byte block and
 * shows stored choices again. A list's identifier is its byte position plus 1, which is how the
 * read-back finds the value for each list. Storing goes through the list's own onChange, while
 * read-back selects silently, so refreshing the grid does not send the block again.
 */
#include "settings/RecallMemoryRows.h"

#include <optional>

#include "settings/GeneralController.h"
#include "settings/SettingRow.h"
#include "widgets/ThemeColours.h"

using namespace Zandorvik;

namespace
{
constexpr int cellWidth = 100;
constexpr float lineLeftMargin = 20.0f;

void addCell (SettingRow& row, juce::FlexBox& line, juce::Component& cell)
{
    cell.setSize (cellWidth, RecallMemoryRows::cellHeight);
    row.addAndMakeVisible (cell);
    line.items.add (juce::FlexItem (cell)
                        .withMinWidth ((float) cellWidth)
                        .withMinHeight ((float) RecallMemoryRows::cellHeight)
                        .withMargin ((float) RecallMemoryRows::cellMargin));
}

/** The stored choice of list k (byte position k - 1): from the patch table on the patch page,
    else from the recall block; nothing when neither holds it. */
std::optional<int> storedChoice (int k, bool patchPage, const juce::Array<juce::var>& table, const GeneralController* general)
{
    // An identifier that is not a number reads as 0 and gives no choice. The list for memory C,
    // column 2 has position 2 * 8 + 2 * 1 = 18, so k is 19 and entry 18 is read.
    if (k <= 0)
        return {};
    // A table shorter than k falls through to the recall block. An entry that holds no number
    // counts as 0, which shows patch 1.
    if (patchPage && k <= table.size())
        return SettingRow::entryNumber (table[k - 1]);
    if (general != nullptr && k <= general->yf35SectionB.size())
        return (int) general->yf35SectionB[k - 1];
    return {};
}
} // namespace

void RecallMemoryRows::buildFromDefinition (SettingRow& row)
{
    initializeToCSVRecallMemory (row);
}

void RecallMemoryRows::initializeToCSVRecallMemory (SettingRow& row)
{
    // The height comes to 22 * (30 + 4) + 2 = 750. The bounds must be set before the final layout,
    // which reads them.
    row.rowHeight = rowHeight;
    row.setBounds (row.getX(), row.getY(), row.rowWidth, row.rowHeight);
    row.mainBox.flexDirection = juce::FlexBox::Direction::column;
    row.mainBox.justifyContent = juce::FlexBox::JustifyContent::flexStart;
    row.mainBox.alignContent = juce::FlexBox::AlignContent::flexStart;

    auto& columns = addLine (row);
    // The empty label fills the letter column, so the header cells stand above their lists.
    addLabel (row, columns, {});
    for (int c = 0; c < columnCount; ++c)
        addLabel (row, columns, juce::String (c + 1));

    auto& captions = addLine (row);
    addLabel (row, captions, {});
    for (int c = 0; c < columnCount; ++c)
        addLabel (row, captions, "Patch");

    const auto letters = juce::StringArray::fromTokens ("A,B,C,D,E,F,G,H,I,J,K,L,M,N,O,P,Q,R,S,T", ",", {});
    for (int r = 0; r < memoryCount; ++r)
    {
        auto& line = addLine (row);
        addLabel (row, line, letters[r]);
        for (int c = 0; c < columnCount; ++c)
            addPatchList (row, line, bytePosition (r, c));
    }
    row.layOutMainBox();
}

juce::FlexBox& RecallMemoryRows::addLine (SettingRow& row)
{
    // The flex item keeps a pointer to the line, so the line lives on the heap in extraBoxes. It
    // can be filled after being added because layout runs once, at the end.
    auto* line = row.extraBoxes.add (new juce::FlexBox());
    line->flexDirection = juce::FlexBox::Direction::row;
    row.mainBox.items.add (juce::FlexItem (*line)
                               .withMinWidth ((float) row.rowWidth)
                               .withMinHeight ((float) cellHeight)
                               .withMargin (juce::FlexItem::Margin ((float) lineMargin, 0.0f, (float) lineMargin, lineLeftMargin)));
    return *line;
}

void RecallMemoryRows::addLabel (SettingRow& row, juce::FlexBox& line, const juce::String& text)
{
    auto* label = row.recallMemoryLabels.add (new juce::Label ({}, text));
    label->setColour (juce::Label::textColourId, greyColour200);
    addCell (row, line, *label);
}

void RecallMemoryRows::addPatchList (SettingRow& row, juce::FlexBox& line, int position)
{
    auto* list = row.recallMemoryLists.add (new juce::ComboBox());
    // Item ids start at 1 because a combo box uses 0 for no selection; the index, which is what
    // gets stored, is the patch number minus 1.
    for (int patch = 1; patch <= patchCount; ++patch)
        list->addItem (juce::String (patch), patch);
    row.setStyleForComboBox (*list);
    list->setSelectedItemIndex (0, juce::dontSendNotification);
    list->setComponentID (juce::String (position + 1));
    list->onChange = [list, position] { storeChoice (*list, position); };
    addCell (row, line, *list);
}

void RecallMemoryRows::storeChoice (juce::ComboBox& list, int position)
{
    // The controller is looked up now: it is replaced on every connection.
    auto* general = SettingRow::generalController();
    const int n = list.getSelectedItemIndex();
    // An empty selection, or a block too short for this position, stores and sends nothing.
    // Choosing patch 7 for memory B, column 3 sets byte 8 + 4 = 12 to 6.
    if (general == nullptr || n < 0 || ! juce::isPositiveAndBelow (position, general->yf35SectionB.size()))
        return;
    general->yf35SectionB.set (position, (juce::uint8) n);
    general->saveCsvValue();
}

void RecallMemoryRows::updateFromTable (SettingRow& row, juce::Array<juce::var>& table)
{
    const auto* general = SettingRow::generalController();
    const bool patchPage = row.pageType == ROW_PAGE_PATCH && SettingRow::patchController() != nullptr;
    for (auto* list : row.recallMemoryLists)
        if (const auto v = storedChoice (list->getComponentID().getIntValue(), patchPage, table, general))
            list->setSelectedItemIndex (*v, juce::dontSendNotification);
}
