/*
 * Builds the right-click menus of the grid's column titles and turns the chosen item id back into
 * a callback. The ids are the contract between the two methods: an id added in one must be handled
 * in the other.
 */
#include "librarian/LibrarianTableHeader.h"

#include "librarian/LibrarianTable.h"

namespace
{
juce::String bankLetter (int column)
{
    // Column 3 gives 65, which is "A", and column 6 gives 68, "D"; the sum relies on the bank
    // columns staying consecutive.
    return juce::String::charToString ((juce::juce_wchar) (column + 62));
}

// An unset callback is skipped, since calling an empty std::function throws.
template <typename Callback, typename... Args>
void fire (const Callback& callback, Args... args)
{
    if (callback)
        callback (args...);
}
} // namespace

LibrarianTableHeader::LibrarianTableHeader() = default;
LibrarianTableHeader::~LibrarianTableHeader() = default;

void LibrarianTableHeader::addMenuItems (juce::PopupMenu& menu, int columnIdClicked)
{
    if (columnIdClicked == LibrarianTable::numberColumn)
    {
        LibrarianTable::addExportSubMenu (menu, "Backup All Patches as Single File", 10, true);
        LibrarianTable::addExportSubMenu (menu, "Backup All Patches as Individual Files", 13, true);
        menu.addItem (11, "Restore All Patches...");
        return;
    }
    if (columnIdClicked < LibrarianTable::bankAColumn || columnIdClicked > LibrarianTable::bankDColumn)
        return;
    const auto letter = bankLetter (columnIdClicked);
    LibrarianTable::addExportSubMenu (menu, "Export Bank " + letter + " as Single File", 1, true);
    LibrarianTable::addExportSubMenu (menu, "Export Bank " + letter + " as Individual Files", 12, true);
    menu.addItem (2, "Import into Bank " + letter + "...");
}

void LibrarianTableHeader::reactToMenuItem (int menuReturnId, int columnIdClicked)
{
    // The .syx entry has its base id plus 100, so 112 means .syx and 112 % 100 selects case 12.
    // Base ids must therefore stay below 100.
    const auto format = menuReturnId > 100 ? LibrarianController::syxFile : LibrarianController::vmpresetFile;
    switch (menuReturnId % 100)
    {
        case 1: fire (onExportBankSingle, columnIdClicked, format); break;
        case 2: fire (onImportIntoBank, columnIdClicked); break;
        case 10: fire (onBackupAllSingle, format); break;
        case 11: fire (onRestoreAll); break;
        case 12: fire (onExportBankIndividual, columnIdClicked, format); break;
        case 13: fire (onBackupAllIndividual, format); break;
        default: break;
    }
}
